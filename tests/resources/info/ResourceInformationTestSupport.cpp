#include "tests/resources/info/ResourceInformationTestSupport.h"

#include "core/engine/NameTables.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CFontAndListUser, 0)
KELVO_REGISTER_CLASS(CScriptedObject, 0)

bool CFontAndListUser::DeclareClass(CClassDeclaration<CFontAndListUser>& c)
{
    using C = CFontAndListUser;
    c.Field<&C::m_FontName>("Font Name").EditAs(FIELD_FLAG_FONT_NAME);
    c.Field<&C::m_Caption>("Caption").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_Title>("Title").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_Files>("Files").EditAs(FIELD_FLAG_FILE_NAME);
    return true;
}

bool CScriptedObject::DeclareClass(CClassDeclaration<CScriptedObject>&)
{
    return true;
}

void CListingFileSystem::ListAllFiles(std::vector<std::string>& out)
{
    const std::string prefix = std::string(kDataFolder) + "/";
    for (const auto& [path, bytes] : m_Files)
        if (path.rfind(prefix, 0) == 0)
            out.push_back(path.substr(prefix.size()));
}

void ResourceInformationTest::SetUp()
{
    ResourceInfoTest::SetUp();
    m_SavedFactories = MeskFactories();
    MeskFactories().m_CreateHierarchy = [](bool forEditor) { return CHierarchy::Create(forEditor); };
    m_SavedConfig = MeskServices().m_Config;
    // A configuration file that is never there.
    m_Config = std::make_shared<CConfig>("/nonexistent/kelvo-resource-information-test");
    MeskServices().m_Config = m_Config;
    MeskServices().m_FileSystem = m_Disk;
    m_Manager = std::make_shared<CNewResourceInformationManager>();
}

void ResourceInformationTest::TearDown()
{
    m_Manager.reset();
    MeskServices().m_Config = m_SavedConfig;
    MeskFactories() = m_SavedFactories;
    ResourceInfoTest::TearDown();
}

void ResourceInformationTest::WriteScene(
    const std::string& file,
    const std::function<void(IHierarchy& map, const std::shared_ptr<CHierarchyObject>& root)>& fill)
{
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
    std::shared_ptr<CHierarchyObject> root = map->CreateObject("Scene", CHierarchyRoot::GetStaticTypeInfo(), nullptr);
    ASSERT_TRUE(root);
    fill(*map, root);
    EXPECT_TRUE(map->SaveXmlFile(file, CMemoryFileSystem::kDataFolder, root, true)) << file;
    map->Clear();
}

void ResourceInformationTest::WriteTextureScene(const std::string& file, const std::vector<std::string>& textures)
{
    WriteScene(file, [&](IHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
        for (size_t i = 0; i < textures.size(); ++i) {
            auto user = map.CreateObject("u" + std::to_string(i), CResourceUser::GetStaticTypeInfo(), root);
            ASSERT_TRUE(user);
            Property(*user, "Texture")->SetString(textures[i]);
        }
    });
}

KeyStates ResourceInformationTest::RecordStates() const
{
    KeyStates states;
    for (const auto& [key, record] : m_Manager->GetResourceInfos())
        states.emplace_back(record->GetKey(), ResourceUsageName(record->GetState()));
    return states;
}

TreeLines ResourceInformationTest::DescribeTree(IHierarchy& tree)
{
    TreeLines lines;
    std::vector<std::shared_ptr<CHierarchyObject>> objects;
    tree.CollectObjects(objects);
    for (const auto& object : objects) {
        std::string path = object->GetName();
        for (auto parent = object->GetParent(); parent; parent = parent->GetParent())
            path = parent->GetName() + "|" + path;
        lines.push_back(path + ": " + object->GetClassName());
    }
    return lines;
}

TreeLines ResourceInformationTest::SavedTree()
{
    if (!m_Disk->Has(kTreeFile))
        return {"(no tree file)"};
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
    map->LoadMapEx(kTreeFile, true);
    TreeLines lines = DescribeTree(*map);
    map->Clear();
    return lines;
}

} // namespace Kelvo::Test
