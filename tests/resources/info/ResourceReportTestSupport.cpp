#include "tests/resources/info/ResourceReportTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "tests/support/MapForms.h"
#include "tests/support/StandInClass.h"

namespace Kelvo::Test {

namespace {

constexpr const char* kReportPrefix = "dumps/";

void SetText(CHierarchyObject& object, const std::string& field, const std::string& value,
             const std::string& group = "")
{
    const std::shared_ptr<IProperty> property = object.FindProperty(field, group);
    ASSERT_TRUE(property) << field;
    property->SetString(value);
}

void SetBool(CHierarchyObject& object, const std::string& field, const std::string& group, bool value)
{
    const std::shared_ptr<IProperty> property = object.FindProperty(field, group);
    ASSERT_TRUE(property) << field;
    property->SetBool(value);
}

void AddUsers(CHierarchy& map, const std::shared_ptr<CHierarchyObject>& parent,
              const std::vector<std::pair<std::string, std::string>>& keysAndFiles)
{
    int index = 0;
    for (const auto& [key, file] : keysAndFiles) {
        auto user = std::dynamic_pointer_cast<CResourceUser>(
            map.CreateObject("User" + std::to_string(index++), CResourceUser::GetStaticTypeInfo(), parent));
        ASSERT_TRUE(user);
        user->m_Text = key;
        user->m_Texture = file;
    }
}

} // namespace

std::vector<uint8_t> SceneFile(const SScene& scene)
{
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
    std::shared_ptr<CHierarchyObject> root = map->CreateObject("Map", CHierarchyRoot::GetStaticTypeInfo(), nullptr);
    EXPECT_TRUE(root);
    if (!root)
        return {};
    AddUsers(*map, root, scene.m_KeysAndFiles);
    int index = 0;
    for (const auto& [name, texture] : scene.m_Items) {
        std::shared_ptr<CHierarchyObject> item = map->CreateObjectEx("Item" + std::to_string(index++), "CHOItem", root);
        EXPECT_TRUE(item);
        if (!item)
            continue;
        SetText(*item, "HO Item name", name);
        SetText(*item, "Texture Name", texture, "Graphics");
    }
    std::vector<uint8_t> bytes = WriteMapForm(*map, EMapForm::Source);
    // Its objects leave the registry, so loading the file can take their ids.
    map->Clear();
    return bytes;
}

std::vector<uint8_t> ProjectFile(const std::vector<std::string>& sceneFiles, const std::vector<SSong>& songs,
                                 bool collectorsEdition, const SScene& own)
{
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
    std::shared_ptr<CHierarchyObject> project = map->CreateObjectEx("Game", "CProject", nullptr);
    EXPECT_TRUE(project);
    if (!project)
        return {};
    SetBool(*project, "is_ce", "", collectorsEdition);
    std::shared_ptr<CHierarchyObject> parent = project;
    int index = 0;
    for (const std::string& file : sceneFiles) {
        std::shared_ptr<CHierarchyObject> node =
            map->CreateObjectEx("Scene" + std::to_string(index++), "CProject_Hierarchy", parent);
        EXPECT_TRUE(node);
        if (!node)
            break;
        SetText(*node, "Filename", file);
        parent = node;
    }
    index = 0;
    for (const SSong& song : songs) {
        std::shared_ptr<CHierarchyObject> node =
            map->CreateObjectEx("Song" + std::to_string(index++), "CProject_Song", project);
        EXPECT_TRUE(node);
        if (!node)
            break;
        SetText(*node, "Filename", song.m_File);
        SetBool(*node, "CE_Only", "Editor Only", song.m_CEOnly);
    }
    AddUsers(*map, project, own.m_KeysAndFiles);
    std::vector<uint8_t> bytes = WriteMapForm(*map, EMapForm::Source);
    map->Clear();
    return bytes;
}

void ResourceReportTest::SetUp()
{
    TextureInformationTest::SetUp();
    m_SavedLocale = MeskServices().m_LocaleSystem;
    MeskServices().m_LocaleSystem = m_Locale;
}

void ResourceReportTest::TearDown()
{
    MeskServices().m_LocaleSystem = m_SavedLocale;
    TextureInformationTest::TearDown();
}

void ResourceReportTest::WriteScene(const std::string& path, const SScene& scene)
{
    m_DataFiles->File(path) = SceneFile(scene);
}

void ResourceReportTest::WriteProject(const std::vector<std::string>& sceneFiles, const std::vector<SSong>& songs,
                                      bool collectorsEdition, const SScene& own)
{
    m_DataFiles->File(kProject) = ProjectFile(sceneFiles, songs, collectorsEdition, own);
}

void ResourceReportTest::Data(const std::string& name, const std::string& text)
{
    m_DataFiles->File(name).assign(text.begin(), text.end());
}

void ResourceReportTest::Script(const std::string& name, const std::vector<std::string>& samples)
{
    Data(name, "<CSoundContainer/>");
    m_Sounds->m_Scripts[name] = samples;
}

std::string ResourceReportTest::Report(const std::string& name) const
{
    auto found = m_DataFiles->m_Files.find(kReportPrefix + name);
    if (found == m_DataFiles->m_Files.end())
        return "<none>";
    return std::string(found->second.begin(), found->second.end());
}

std::vector<std::string> ResourceReportTest::Reports() const
{
    std::vector<std::string> names;
    const std::string prefix = kReportPrefix;
    for (const auto& [path, bytes] : m_DataFiles->m_Files)
        if (path.rfind(prefix, 0) == 0)
            names.push_back(path.substr(prefix.size()));
    return names;
}

} // namespace Kelvo::Test
