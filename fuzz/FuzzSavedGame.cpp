#include "fuzz/FuzzSavedGame.h"

#include "core/engine/XMLNodeEx.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/FileSystem.h"
#include "core/filesystem/MemoryStream.h"
#include "core/filesystem/PackageFormat.h"
#include "core/reflection/Property.h"
#include "core/hierarchy/Hierarchy.h"
#include "fuzz/FuzzEngine.h"
#include "game/project/CustomMapNodes.h"
#include "game/project/GameContent.h"
#include "game/project/HierarchyNodes.h"
#include "game/project/Project.h"
#include "game/project/profiles/ProfileManager.h"
#include "tests/core/filesystem/FileSystemTestHost.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Kelvo::Fuzz {
namespace {

// The demo game's content: its nodes' classes, names and files.
struct SContentNode
{
    const char* className;
    const char* name;
    const char* fileName;
};
constexpr SContentNode kContentNodes[] = {
    {"CProject_Location", "RoomA", "room_a.meskmap"}, {"CProject_Location", "RoomB", "room_b.meskmap"},
    {"CProject_HOGame", "HOScene", "ho_scene.meskmap"}, {"CProject_Items", "Items", "items.meskmap"},
    {"CProject_HUD", "HUD", "hud.meskmap"},
};
constexpr const char* kSaveName = "Save_01";

std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

struct CFuzzSavedGame::SParts
{
    std::shared_ptr<Test::CTestFileSystemHost> host = std::make_shared<Test::CTestFileSystemHost>();
    std::shared_ptr<CFileSystem> files;
    std::shared_ptr<CProfileManager> profiles;
    std::shared_ptr<CHierarchy> projectMap;
    std::shared_ptr<CProject> project;
    std::shared_ptr<CProject_GameContent> content;
};

namespace {

// The engine's services point at the game, and the user's data folder (where
// the profiles and saves live) at the game's own, for the life of the object;
// what they pointed at before comes back.
class CInstalledGame
{
public:
    CInstalledGame(const std::filesystem::path& folder, const std::shared_ptr<IConfig>& config,
                   const std::shared_ptr<CFileSystem>& files, const std::shared_ptr<CProfileManager>& profiles)
        : m_Services(MeskServices()), m_Factories(MeskFactories())
    {
        if (const char* dataHome = std::getenv(kDataHome))
            m_DataHome = dataHome;
        setenv(kDataHome, (folder / "data").c_str(), 1);
        StartEngine();
        MeskServices().m_Config = config;
        MeskServices().m_FileSystem = files;
        MeskServices().m_ProfileManager = profiles;
        MeskFactories().m_LoadXMLNode = [](std::shared_ptr<IStreamReader> stream) -> std::shared_ptr<IXMLNode> {
            auto node = std::make_shared<CXMLNodeEx>();
            node->Load(stream, 0);
            return node;
        };
        MeskFactories().m_CreateHierarchy = [](bool editor) -> std::shared_ptr<IHierarchy> {
            return CHierarchy::Create(editor);
        };
    }
    ~CInstalledGame()
    {
        MeskFactories() = m_Factories;
        MeskServices() = m_Services;
        if (m_DataHome)
            setenv(kDataHome, m_DataHome->c_str(), 1);
        else
            unsetenv(kDataHome);
    }
    CInstalledGame(const CInstalledGame&) = delete;
    CInstalledGame& operator=(const CInstalledGame&) = delete;

private:
    static constexpr const char* kDataHome = "XDG_DATA_HOME";
    SMeskServices m_Services;
    SMeskFactories m_Factories;
    std::optional<std::string> m_DataHome;
};

} // namespace

CFuzzSavedGame::CFuzzSavedGame(const std::filesystem::path& mapsFrom) : m_Parts(std::make_unique<SParts>())
{
    std::error_code error;
    m_Folder = std::filesystem::temp_directory_path(error) / ("kelvo_fuzz_game_" + std::to_string(getpid()));
    std::filesystem::remove_all(m_Folder, error);
    std::filesystem::create_directories(m_Folder / "Game", error);
    for (const SContentNode& node : kContentNodes) {
        std::vector<uint8_t> bytes;
        if (!mapsFrom.empty()) {
            bytes = ReadFile(mapsFrom / node.fileName);
        } else {
            StartEngine();
            std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
            map->SaveXmlDocument(std::make_shared<CMemoryStreamWriter>(&bytes));
            map->Clear();
        }
        WriteFile(m_Folder / "Game" / node.fileName, bytes.data(), bytes.size());
    }

    SParts& parts = *m_Parts;
    parts.host->m_Config->m_Values["FileSystem.RootPaths"] = (m_Folder / "Game").string();
    parts.host->m_Config->m_Values["CURRENT_LANGUAGE"] = "en";
    const CInstalledGame installed(m_Folder, parts.host->m_Config, nullptr, nullptr);
    parts.files = std::make_shared<CFileSystem>(parts.host);
    parts.files->Initialize(false, false);
    MeskServices().m_FileSystem = parts.files;
    parts.profiles = CreateProfileManager();
    MeskServices().m_ProfileManager = parts.profiles;
    std::filesystem::create_directories(ProfileFolder(), error);
    parts.profiles->CreateProfile("Player");

    parts.projectMap = CHierarchy::Create(false);
    parts.project = std::dynamic_pointer_cast<CProject>(
        parts.projectMap->CreateObject("Demo", CProject::GetStaticTypeInfo(), nullptr));
    if (!parts.project)
        return;
    parts.content = std::dynamic_pointer_cast<CProject_GameContent>(
        parts.projectMap->CreateObjectEx("Game", "CProject_GameContent", parts.project));
    if (!parts.content)
        return;
    for (const SContentNode& node : kContentNodes) {
        std::shared_ptr<CHierarchyObject> made = parts.projectMap->CreateObjectEx(node.name, node.className, parts.content);
        if (std::shared_ptr<IProperty> file = made ? made->FindProperty("Filename", "") : nullptr)
            file->SetString(node.fileName);
    }
    parts.content->BuildMapTable();
}

CFuzzSavedGame::~CFuzzSavedGame()
{
    {
        const CInstalledGame installed(m_Folder, m_Parts->host->m_Config, m_Parts->files, m_Parts->profiles);
        if (m_Parts->content)
            m_Parts->content->Unload();
        m_Parts->content.reset();
        m_Parts->project.reset();
        if (m_Parts->projectMap)
            m_Parts->projectMap->Clear();
        m_Parts.reset();
        ReleaseProfileManager();
    }
    std::error_code error;
    std::filesystem::remove_all(m_Folder, error);
}

std::filesystem::path CFuzzSavedGame::ProfileFolder() const
{
    // The profile manager's folder below the user's data folder.
    std::string folder = m_Parts->profiles ? m_Parts->profiles->GetProfileFolder() : std::string();
    const std::string prefix = "program_data:";
    if (folder.rfind(prefix, 0) == 0)
        folder.erase(0, prefix.size());
    return m_Folder / "data" / std::filesystem::path(folder).relative_path();
}

std::vector<uint8_t> CFuzzSavedGame::MakeSave()
{
    SParts& parts = *m_Parts;
    if (!parts.content)
        return {};
    const CInstalledGame installed(m_Folder, parts.host->m_Config, parts.files, parts.profiles);
    parts.content->Load(false);
    const bool saved = parts.content->Save(false);
    parts.content->Unload();
    return saved ? ReadFile(ProfileFolder() / (std::string(kSaveName) + kPackageExtension))
                 : std::vector<uint8_t>();
}

void CFuzzSavedGame::Restore(const uint8_t* data, size_t size)
{
    SParts& parts = *m_Parts;
    if (!parts.content)
        return;
    const CInstalledGame installed(m_Folder, parts.host->m_Config, parts.files, parts.profiles);
    const std::filesystem::path profile = ProfileFolder();
    std::error_code error;
    std::filesystem::create_directories(profile, error);
    std::filesystem::remove(profile / (std::string(kSaveName) + "_bak" + kPackageExtension), error);
    WriteFile(profile / (std::string(kSaveName) + kPackageExtension), data, size);
    parts.content->Load(true);
    parts.content->Unload();
    // The next input is read afresh.
    parts.files->UnmountPackage(parts.profiles->GetProfileFolder() + kSaveName);
}

} // namespace Kelvo::Fuzz
