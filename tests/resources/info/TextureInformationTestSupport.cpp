#include "tests/resources/info/TextureInformationTestSupport.h"

#include "core/base/TextConversions.h"
#include "core/engine/XMLNodeEx.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "tests/support/MapForms.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CTextureUser, 0)

bool CTextureUser::DeclareClass(CClassDeclaration<CTextureUser>& c)
{
    using C = CTextureUser;
    c.Field<&C::m_Image>("Image").EditAs(FIELD_FLAG_FILE_NAME).Flags(FIELD_FLAG_TEXTURE);
    c.Field<&C::m_OtherFile>("Other file").EditAs(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_Hitmap>("Hitmap file").EditAs(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_Frames>("Frames").EditAs(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_Caption>("Caption");
    return true;
}

void CTextureFileSystem::FindFilesByExtension(const std::vector<std::string>& extensions,
                                              std::vector<SFileSearchResult>& out, bool clear)
{
    if (clear)
        out.clear();
    const std::string prefix = std::string(kDataFolder) + "/";
    for (const auto& [path, bytes] : m_Files) {
        if (path.rfind(prefix, 0) != 0)
            continue;
        const std::string name = path.substr(prefix.size());
        const size_t dot = name.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
        for (const std::string& wanted : extensions)
            if (StringIEquals(extension, wanted)) {
                std::string lower = name;
                ToLowerAscii(lower);
                out.push_back({lower, static_cast<uint32_t>(bytes.size())});
                break;
            }
    }
}

std::string CTextureFileSystem::GetSourceFolder(const std::string& name)
{
    const std::string prefix = std::string(kDataFolder) + "/";
    for (const auto& entry : m_Files)
        if (entry.first.rfind(prefix, 0) == 0 && StringIEquals(entry.first.substr(prefix.size()), name))
            return kDataFolder;
    return {};
}

std::string CTextureFileSystem::GetFileLocation(const std::string& name)
{
    auto found = m_Locations.find(name);
    if (found == m_Locations.end())
        return CLocatingFileSystem::GetFileLocation(name);
    return found->second;
}

bool CResolvingCore::ResolveResourcePath(const std::string& name, std::vector<std::string>& files)
{
    m_Asked.push_back(name);
    auto found = m_Resources.find(name);
    if (found == m_Resources.end())
        return false;
    files.insert(files.end(), found->second.begin(), found->second.end());
    return !found->second.empty();
}

void CTextureRecordingListener::OnProgress(float value)
{
    m_Calls.push_back("progress");
    m_Progress.push_back(value);
}

void TextureInformationTest::SetUp()
{
    ResourceInfoTest::SetUp();
    CollectTypes();
    m_SavedFactories = MeskFactories();
    MeskFactories().m_CreateHierarchy = [](bool forEditor) -> std::shared_ptr<IHierarchy> {
        return CHierarchy::Create(forEditor);
    };
    MeskFactories().m_CreateXMLNode = []() -> std::shared_ptr<IXMLNode> { return std::make_shared<CXMLNodeEx>(); };
    MeskFactories().m_LoadXMLNode = [](std::shared_ptr<IStreamReader> stream) -> std::shared_ptr<IXMLNode> {
        auto document = std::make_shared<CXMLNodeEx>();
        document->Load(stream, 0);
        return document;
    };
    MeskServices().m_FileSystem = m_DataFiles;
    SetMeskInstance(&m_TextureCore);
    m_Manager->AddListener(&m_Listener);
}

void TextureInformationTest::TearDown()
{
    m_Manager->Clear();
    MeskFactories() = m_SavedFactories;
    ResourceInfoTest::TearDown();
}

void TextureInformationTest::WriteMap(const std::string& path, const Build& build)
{
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
    std::shared_ptr<CHierarchyObject> root = map->CreateObject("Map", CHierarchyRoot::GetStaticTypeInfo(), nullptr);
    ASSERT_TRUE(root);
    build(*map, root);
    m_DataFiles->File(path) = WriteMapForm(*map, EMapForm::Source);
    EXPECT_FALSE(m_DataFiles->File(path).empty()) << path;
    // Its objects leave the registry, so the scan's load can take their ids.
    map->Clear();
}

void TextureInformationTest::WriteImageMap(const std::string& path, const std::string& image, int32_t downscalePolicy)
{
    WriteMap(path, [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
        std::shared_ptr<CHierarchyObject> scene = map.CreateObjectEx("Scene", "CBaseScene2D", root);
        ASSERT_TRUE(scene);
        std::shared_ptr<IProperty> policy = scene->FindProperty("Texture Downscale Policy", "Atlas");
        ASSERT_TRUE(policy);
        policy->SetInt(downscalePolicy);
        auto user = std::dynamic_pointer_cast<CTextureUser>(
            map.CreateObject("User", CTextureUser::GetStaticTypeInfo(), scene));
        ASSERT_TRUE(user);
        user->m_Image = image;
    });
}

void TextureInformationTest::AddFile(const std::string& name, size_t size)
{
    m_DataFiles->File(name).assign(size, 'x');
}

bool TextureInformationTest::Gather()
{
    return m_Manager->GatherTextureInformation(m_ProjectMap);
}

std::vector<std::string> TextureInformationTest::Keys(const TextureMap& textures) const
{
    std::vector<std::string> keys;
    for (const auto& entry : textures)
        keys.push_back(entry.first);
    return keys;
}

TextureDescriptorPtr TextureInformationTest::All(const std::string& key) const
{
    auto found = m_Manager->GetAllTextures().find(key);
    return found == m_Manager->GetAllTextures().end() ? nullptr : found->second;
}

std::string TextureInformationTest::ReadFile(const std::string& path)
{
    auto found = m_DataFiles->m_Files.find(path);
    return found == m_DataFiles->m_Files.end() ? std::string("(no file)")
                                                : std::string(found->second.begin(), found->second.end());
}

void TextureInformationTest::Scan(const std::vector<std::string>& named, const std::vector<std::string>& present)
{
    for (const std::string& file : present)
        AddFile(file);
    WriteMap("maps/scene.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
        auto user = std::dynamic_pointer_cast<CTextureUser>(
            map.CreateObject("User", CTextureUser::GetStaticTypeInfo(), root));
        ASSERT_TRUE(user);
        user->m_Frames = named;
    });
    MapNode("CProject_Location", "Scene", "maps/scene.meskmap");
    Gather();
}

} // namespace Kelvo::Test
