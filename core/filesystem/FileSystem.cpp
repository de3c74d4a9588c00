#include "core/filesystem/FileSystem.h"

#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/IJSONManager.h"
#include "core/engine/interface/ILoadInfo.h"
#include "core/filesystem/FileStream.h"
#include "core/filesystem/FileSystemIterator.h"
#include "core/filesystem/MemoryStream.h"
#include "core/filesystem/PackageCreator.h"
#include "core/filesystem/PackageLoader.h"
#include "core/filesystem/StreamReaderPackage.h"
#include "platform/sys/os/Files.h"
#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/base/Paths.h"
#include "core/base/Utf8.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace Kelvo {
namespace {

constexpr const char* kNoPacks = "no_packs";
constexpr std::string_view kProgramData = "program_data:";

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The name after the last separator, without its extension.
std::string FileTitle(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    std::string title = separator == std::string::npos ? path : path.substr(separator + 1);
    const size_t dot = title.find_last_of('.');
    return dot == std::string::npos ? title : title.substr(0, dot);
}

// The two-letter language code of the name "Game_xx" or "Game_xx.mes", else empty.
std::string LanguageOfVariant(const std::string& name, bool isFolder)
{
    if (name.size() < 7 || !EqualsNoCase(std::string_view(name).substr(0, 5), "Game_"))
        return {};
    if (isFolder ? name.size() != 7 : (name.size() != 11 || !EqualsNoCase(std::string_view(name).substr(7), ".mes")))
        return {};
    return ToLowerAscii(name.substr(5, 2));
}

// Language codes become parts of folder names, so only a single plain name
// is taken from data or callers.
bool AcceptLanguageCode(const std::string& code, const char* source)
{
    if (IsPlainFolderName(code))
        return true;
    Log("File system: language code \"%s\" from %s ignored", code.c_str(), source);
    return false;
}

bool FileOpens(const std::string& path)
{
    CStreamReader reader(path);
    return reader.Open();
}

std::shared_ptr<IStreamReader> OpenDiskFile(const std::string& path)
{
    auto reader = std::make_shared<CStreamReader>(path);
    if (!reader->Open())
        return nullptr;
    return reader;
}

// The folder's identity on disk, for walking each folder once.
bool FolderIdentity(const std::string& path, std::pair<dev_t, ino_t>& identity)
{
    struct stat info {};
    if (stat(os::NativePath(ResolvePath(path)).c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    identity = {info.st_dev, info.st_ino};
    return true;
}

bool MakeFolders(const std::string& path)
{
    CreateDirectoryRecursive(ResolvePath(path));
    std::pair<dev_t, ino_t> identity;
    return FolderIdentity(path, identity);
}

// The source's bytes, read with one Read; false when it gives fewer than its size.
bool ReadSource(IStreamReader& source, std::vector<uint8_t>& bytes)
{
    bytes.resize(source.GetSize());
    return bytes.empty() || source.Read(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
}

// The bytes into a new file (none make an empty one); false unless every
// byte reached the disk.
bool WriteDiskFile(const std::string& diskPath, const std::vector<uint8_t>& bytes)
{
    CStreamWriter target(diskPath);
    if (!target.Open(kFileModeWrite))
        return false;
    const int size = static_cast<int>(bytes.size());
    const bool written = bytes.empty() || target.Write(bytes.data(), size) == size;
    return target.Close() && written;
}

// Keeps automatic refresh off while the map is rebuilt, whatever way it ends.
class CAutoRefreshPause
{
public:
    explicit CAutoRefreshPause(std::atomic<bool>& flag)
        : m_Flag(flag)
        , m_Saved(flag.exchange(false))
    {
    }
    ~CAutoRefreshPause() { m_Flag = m_Saved; }
    CAutoRefreshPause(const CAutoRefreshPause&) = delete;
    CAutoRefreshPause& operator=(const CAutoRefreshPause&) = delete;

private:
    std::atomic<bool>& m_Flag;
    bool m_Saved;
};

} // namespace

CFileSystem::CFileSystem(std::shared_ptr<IFileSystemHost> host)
    : m_Host(std::move(host))
{
}

CFileSystem::~CFileSystem() = default;

std::string CFileSystem::GetConfigString(const char* key)
{
    std::string value;
    if (std::shared_ptr<IConfig> config = m_Host ? m_Host->GetConfig() : nullptr)
        config->GetString(key, value);
    return value;
}

bool CFileSystem::GetConfigBool(const char* key)
{
    bool value = false;
    if (std::shared_ptr<IConfig> config = m_Host ? m_Host->GetConfig() : nullptr)
        config->GetBool(key, value);
    return value;
}

bool CFileSystem::Initialize(bool requirePackages, bool lowResources)
{
    m_RequirePackages = requirePackages;
    m_LowResources = lowResources;
    m_ProjectFileName.clear();
    m_AutoRefresh = GetConfigString("FileSystem.AutoRefreshMap") == "1";
    m_ExcludedFolders = {".svn", ".", ".."};
    if (m_RootPaths.empty())
        LoadRootPaths();
    return MountAll();
}

void CFileSystem::LoadRootPaths()
{
    std::string roots = GetConfigString("FileSystem.RootPaths");
    if (roots.empty())
        roots = "Game";
    m_RootPaths = SplitTrimmedList(roots, ";");
    for (std::string& root : m_RootPaths)
        root = ToForwardSlashes(root);
}

bool CFileSystem::MountAll()
{
    const bool noPacks = GetConfigBool("FileSystem.NoPacks") || m_Report;
    const bool onlyPacks = GetConfigBool("FileSystem.OnlyPacks");
    CAutoRefreshPause pause(m_AutoRefresh);

    std::string base;
    if (!m_RootPaths.empty()) {
        const size_t separator = m_RootPaths.front().find_last_of("/\\:");
        if (separator != std::string::npos)
            base = m_RootPaths.front().substr(0, separator + 1);
    }
    if (!noPacks && MountPackage(base + "Game", false))
        ReadLoadInfo();

    DiscoverLanguages(base);
    ChooseLanguage();
    BuildDataFolders(base);

    if (!noPacks && !MountDataFolderPackages())
        return false;
    if (!onlyPacks)
        MapLooseFiles();
    ChooseProjectFile();
    return true;
}

void CFileSystem::ReadLoadInfo()
{
    std::shared_ptr<ILoadInfo> loadInfo = m_Host ? m_Host->GetLoadInfo() : nullptr;
    if (!loadInfo)
        return;
    // Neither result is looked at: an unread file leaves the load information empty.
    if (FileExists("loadinfo.binldinfo")) {
        loadInfo->ReadBinary(OpenFileDefault("loadinfo.binldinfo"));
    } else if (FileExists("loadinfo.xml")) {
        if (std::shared_ptr<IStreamReader> stream = OpenFileDefault("loadinfo.xml"))
            loadInfo->ParseXml(m_Host->LoadXMLNode(stream));
    }
}

void CFileSystem::DiscoverLanguages(const std::string& base)
{
    if (!m_Languages.empty())
        return;
    std::string listed;
    std::shared_ptr<IJSONManager> json = m_Host ? m_Host->GetJSONManager() : nullptr;
    if (json && json->GetString("languages", listed)) {
        for (std::string& code : SplitTrimmedList(listed, ", "))
            if (AcceptLanguageCode(code, "the game variables"))
                m_Languages.push_back(std::move(code));
        return;
    }
    std::shared_ptr<ILoadInfo> loadInfo = m_Host ? m_Host->GetLoadInfo() : nullptr;
    if (loadInfo && loadInfo->IsLoaded()) {
        // A language is there when all its packages are.
        for (const auto& [code, packages] : loadInfo->GetLanguagePacks()) {
            const bool complete = std::all_of(packages.begin(), packages.end(), [&](const std::string& package) {
                return IsContainedRelativePath(package) &&
                       (FileOpens(base + package) || FileOpens(base + package + kPackageExtension));
            });
            if (complete && AcceptLanguageCode(code, "the load information"))
                m_Languages.push_back(code);
        }
        return;
    }
    std::set<std::string> found;
    for (std::string root : m_RootPaths) {
        while (!root.empty() && (root.back() == '/' || root.back() == '\\'))
            root.pop_back();
        if (FileTitle(root) != "Game")
            continue;
        const size_t separator = root.find_last_of("/\\");
        const std::string folder = separator == std::string::npos ? "./" : root.substr(0, separator + 1);
        CFileSystemIterator it(folder, true);
        SFolderEntry entry;
        while (it.Next(entry)) {
            const std::string code = LanguageOfVariant(entry.name, entry.isFolder);
            if (!code.empty() && AcceptLanguageCode(code, "a folder name") && found.insert(code).second)
                m_Languages.push_back(code);
        }
    }
}

void CFileSystem::ChooseLanguage()
{
    if (!m_Language.empty())
        return;
    auto available = [this](const std::string& code) {
        return !code.empty() && std::find(m_Languages.begin(), m_Languages.end(), code) != m_Languages.end();
    };
    // The configuration alone names the language; the user's locale does not
    // take part, so a game starts the same everywhere.
    const std::string wanted = ToLowerAscii(GetConfigString("CURRENT_LANGUAGE"));
    if (available(wanted)) {
        m_Language = wanted;
        return;
    }
    if (m_Languages.empty())
        m_Language = "en";
    else if (m_Languages.size() == 1 || !available("en"))
        m_Language = m_Languages.front();
    else
        m_Language = "en";
}

void CFileSystem::BuildDataFolders(const std::string& base)
{
    m_DataFolders.clear();
    std::shared_ptr<ILoadInfo> loadInfo = m_Host ? m_Host->GetLoadInfo() : nullptr;
    if (loadInfo && loadInfo->IsLoaded()) {
        // The names come from data: only plain relative names below the base are taken.
        for (const std::string& package : loadInfo->GetPackages())
            if (IsContainedRelativePath(package))
                m_DataFolders.push_back(base + package);
        for (const std::string& package : loadInfo->GetLocalizedPackages())
            if (IsContainedRelativePath(package))
                m_DataFolders.push_back(base + package + "_" + m_Language);
        return;
    }
    const std::string suffix = m_LowResources ? "_lores" : "_hires";
    for (const std::string& root : m_RootPaths) {
        m_DataFolders.push_back(root);
        m_DataFolders.push_back(root + suffix);
        m_DataFolders.push_back(root + "_" + m_Language);
        m_DataFolders.push_back(root + suffix + "_" + m_Language);
    }
}

bool CFileSystem::MountDataFolderPackages()
{
    for (const std::string& folder : m_DataFolders)
        if (!IsPackageMounted(folder))
            MountPackage(folder, false);
    if (!m_RequirePackages && !GetConfigBool("FileSystem.OnlyPacks"))
        return true;
    std::shared_ptr<ILoadInfo> loadInfo = m_Host ? m_Host->GetLoadInfo() : nullptr;
    const bool everyPackageRequired = loadInfo && loadInfo->IsLoaded();
    for (const std::string& folder : m_DataFolders) {
        if (IsPackageMounted(folder))
            continue;
        const std::string title = FileTitle(folder);
        if (everyPackageRequired || title == "Game" || title == "Game_" + m_Language) {
            Log("Required package %s%s is missing", folder.c_str(), kPackageExtension);
            if (m_Host)
                m_Host->SetStartupFailureText(kNoPacks);
            return false;
        }
    }
    return true;
}

void CFileSystem::MapLooseFiles()
{
    // One walk over all data folders: a file in a subfolder of an earlier
    // folder still replaces one at the top of a later folder. The walk reads
    // the disk, so it fills a map of its own that joins the file map after.
    FileMap found;
    WalkFolderTree(m_DataFolders, m_ExcludedFolders, [&](const std::string& folder, const SFolderEntry& entry) {
        auto existing = found.find(entry.name);
        if (existing != found.end()) {
            if (m_Report)
                m_Report->WriteStringData("<b>" + entry.name + "</b>: " + folder + "\\" + entry.name + ", " +
                                          existing->second.location + "</br>");
            found.erase(existing);
        }
        found.emplace(entry.name, SFileMapEntry{folder + "/" + entry.name, entry.size, nullptr, 0});
        if (m_ProjectFileName.empty() && entry.name.find("meskproject") != std::string::npos)
            m_ProjectFileName = entry.name;
    });
    std::unique_lock lock(m_MapLock);
    for (auto& [name, entry] : found)
        SetFileMapEntry(m_FileMap, name, std::move(entry));
}

void CFileSystem::ChooseProjectFile()
{
    std::shared_lock lock(m_MapLock);
    for (const char* name : {"game.meskbinproj", "vorlenta.meskbinproj", "vorlenta.meskproject"}) {
        auto it = m_FileMap.find(name);
        if (it != m_FileMap.end()) {
            m_ProjectFileName = it->first;
            return;
        }
    }
    for (const auto& [name, entry] : m_FileMap) {
        if (name.find("meskbinproj") != std::string::npos || name.find("meskproject") != std::string::npos) {
            m_ProjectFileName = name;
            return;
        }
    }
}

bool CFileSystem::FindEntry(const std::string& name, SFileMapEntry* copy)
{
    std::shared_lock lock(m_MapLock);
    auto it = m_FileMap.find(name);
    if (it == m_FileMap.end())
        return false;
    if (copy)
        *copy = it->second;
    return true;
}

bool CFileSystem::Lookup(const std::string& name, SFileMapEntry* copy)
{
    if (FindEntry(name, copy))
        return true;
    if (!m_AutoRefresh)
        return false;
    RebuildFileMap(nullptr);
    return FindEntry(name, copy);
}

void CFileSystem::EraseEntry(const std::string& name, const SFileMapEntry& expected)
{
    std::unique_lock lock(m_MapLock);
    auto it = m_FileMap.find(name);
    if (it != m_FileMap.end() && it->second.location == expected.location && it->second.package == expected.package)
        m_FileMap.erase(it);
}

bool CFileSystem::IsPackageMounted(const std::string& path)
{
    std::shared_lock lock(m_MapLock);
    return m_Packages.count(path) != 0;
}

void CFileSystem::RebuildFileMap(std::shared_ptr<IStreamWriter> report)
{
    m_ProjectFileName.clear();
    {
        std::unique_lock lock(m_MapLock);
        m_FileMap.clear();
        m_Packages.clear();
    }
    m_Report = std::move(report);
    if (m_Report)
        m_Report->WriteCString("<h3>Duplicated files</h3>");
    if (m_RootPaths.empty())
        LoadRootPaths();
    MountAll();
    m_Report.reset();
}

bool CFileSystem::FileExists(const std::string& name)
{
    return Lookup(name, nullptr);
}

std::string CFileSystem::GetFileLocation(const std::string& name)
{
    SFileMapEntry entry;
    return Lookup(name, &entry) ? entry.location : std::string();
}

uint32_t CFileSystem::GetFileSize(const std::string& name)
{
    SFileMapEntry entry;
    return Lookup(name, &entry) ? entry.size : 0;
}

std::shared_ptr<IStreamReader> CFileSystem::OpenFileEx(const std::string& name, bool inMemory)
{
    return OpenFileCommon(name, inMemory);
}

std::shared_ptr<IStreamReader> CFileSystem::OpenFileDefault(const std::string& name)
{
    return OpenFileCommon(name, false);
}

std::shared_ptr<IStreamReader> CFileSystem::OpenFileCommon(const std::string& name, bool inMemory)
{
    SFileMapEntry entry;
    if (!Lookup(name, &entry))
        return GetFileCount() == 0 ? nullptr : OpenUnmapped(name);
    if (entry.package) {
        auto stream = std::make_shared<CStreamReaderPackage>(entry.package, entry.location, entry.offset, entry.size);
        if (!inMemory)
            return stream;
        return std::make_shared<CMemoryStreamReader>(stream, entry.size, name);
    }
    return OpenDiskFile(entry.location);
}

// A name the map does not know, such as a path with folders, is a disk path
// relative to the game's folder (the profiles and the achievements are read
// so), not one below the data folders. The user's own folder ("program_data:")
// is the one place outside the game's; absolute names and names climbing out
// are refused.
std::shared_ptr<IStreamReader> CFileSystem::OpenUnmapped(const std::string& name)
{
    if (StartsWith(name, kProgramData)) {
        if (HasParentComponent(name))
            return nullptr;
        return OpenDiskFile(name);
    }
    if (!IsContainedRelativePath(name))
        return nullptr;
    return OpenDiskFile(name);
}

std::shared_ptr<IStreamWriter> CFileSystem::OpenForWrite(const std::string& name, const std::string& folder,
                                                         uint32_t flags)
{
    if (!IsContainedRelativePath(name))
        return nullptr;
    std::string target = folder + "/" + name;
    SFileMapEntry mapped;
    bool isMapped = FindEntry(name, &mapped);
    std::optional<SFileMapEntry> replaced;
    // A mapped file that no longer opens (or a package entry) is dropped first.
    if (isMapped && (mapped.package || !FileOpens(mapped.location))) {
        EraseEntry(name, mapped);
        isMapped = false;
    }

    if (!(flags & OPEN_WRITE_OUTSIDE_DATA)) {
        if (flags & OPEN_WRITE_NOT_DATA)
            return nullptr;
        if (!folder.empty() && !IsInDataFolders(folder))
            return nullptr;
        if (folder.empty() && ((flags & OPEN_WRITE_MOVE) || !isMapped))
            return nullptr;
        if (!isMapped) {
            MakeFolders(folder);
        } else if (flags & OPEN_WRITE_NO_OVERWRITE) {
            return nullptr;
        } else if (flags & OPEN_WRITE_MOVE) {
            if (mapped.location != target) {
                replaced = mapped;
                MakeFolders(folder);
            }
        } else {
            target = mapped.location;
        }
    } else {
        if (folder.empty() || IsInDataFolders(folder))
            return nullptr;
        if (isMapped && !(flags & OPEN_WRITE_NOT_DATA))
            return nullptr;
        if ((flags & OPEN_WRITE_NO_OVERWRITE) && FileOpens(target))
            return nullptr;
        MakeFolders(folder);
    }

    auto writer = std::make_shared<CStreamWriter>(target);
    if (!writer->Open((flags & OPEN_WRITE_APPEND) ? kFileModeAppend : kFileModeWrite))
        return nullptr;
    // A moved file leaves its old place only once the new one is open, so a
    // refused move keeps the file where it was.
    if (replaced) {
        DeleteResolvedFile(replaced->location);
        EraseEntry(name, *replaced);
    }
    if (!(flags & OPEN_WRITE_OUTSIDE_DATA)) {
        std::unique_lock lock(m_MapLock);
        SetFileMapEntry(m_FileMap, name, SFileMapEntry{target, 0, nullptr, 0});
    }
    return writer;
}

std::shared_ptr<IPackageFactory> CFileSystem::CreatePackageFactory(const std::string& name, const std::string& folder)
{
    const EPackageMode mode = m_Host ? m_Host->GetPackageMode() : EPackageMode::Scrambled;
    return std::make_shared<CPackageCreator>(mode, folder + name + kPackageExtension);
}

bool CFileSystem::EnsureDirectory(const std::string& path)
{
    return IsInDataFolders(path) && CreateDirectory(path);
}

bool CFileSystem::CreateDirectory(const std::string& path)
{
    return MakeFolders(path);
}

void CFileSystem::FindFiles(const std::string& expression, std::vector<SFileSearchResult>& out, bool clear)
{
    if (clear)
        out.clear();
    if (!m_Host)
        return;
    // The host's matcher runs on a copy, with the map free again.
    std::vector<SFileSearchResult> all;
    {
        std::shared_lock lock(m_MapLock);
        all.reserve(m_FileMap.size());
        for (const auto& [name, entry] : m_FileMap)
            all.push_back({name, entry.size});
    }
    for (SFileSearchResult& file : all)
        if (m_Host->RegexMatch(expression, file.name))
            out.push_back({ToLowerAscii(file.name), file.size});
}

void CFileSystem::FindFilesByExtension(const std::vector<std::string>& extensions,
                                       std::vector<SFileSearchResult>& out, bool clear)
{
    if (clear)
        out.clear();
    std::shared_lock lock(m_MapLock);
    for (const auto& [name, entry] : m_FileMap) {
        const size_t dot = name.find_last_of('.');
        if (dot == std::string::npos)
            continue;
        const std::string_view extension = std::string_view(name).substr(dot + 1);
        if (std::any_of(extensions.begin(), extensions.end(),
                        [&](const std::string& wanted) { return EqualsNoCase(extension, wanted); }))
            out.push_back({ToLowerAscii(name), entry.size});
    }
}

bool CFileSystem::DeleteFile(const std::string& folder, const std::string& name)
{
    return DeleteAbsoluteFile(folder + name);
}

bool CFileSystem::DeleteAbsoluteFile(const std::string& path)
{
    if (!DeleteResolvedFile(path))
        return false;
    // A mapped loose file leaves the map with its bytes.
    std::unique_lock lock(m_MapLock);
    auto it = m_FileMap.find(GetFileName(path));
    if (it != m_FileMap.end() && !it->second.package && it->second.location == path)
        m_FileMap.erase(it);
    return true;
}

void CFileSystem::DeleteDirectory(const std::string& path)
{
    DeleteFolderContents(ResolvePath(path), true);
}

void CFileSystem::ClearDirectory(const std::string& path)
{
    DeleteFolderContents(ResolvePath(path), false);
}

bool CFileSystem::MountPackage(const std::string& path, bool checkTrailer)
{
    auto loader = std::make_shared<CPackageLoader>(path, m_Host ? m_Host->GetPackageMode() : EPackageMode::Scrambled);
    // The package is read before the map is taken.
    FileMap entries;
    if (!loader->Load(entries, checkTrailer))
        return false;
    std::unique_lock lock(m_MapLock);
    for (auto& [name, entry] : entries)
        SetFileMapEntry(m_FileMap, name, std::move(entry));
    m_Packages[path] = loader;
    return true;
}

bool CFileSystem::UnmountPackage(const std::string& path)
{
    std::unique_lock lock(m_MapLock);
    auto mounted = m_Packages.find(path);
    if (mounted == m_Packages.end())
        return false;
    const std::shared_ptr<CPackageLoader> loader = mounted->second;
    m_Packages.erase(mounted);
    std::erase_if(m_FileMap, [&](const auto& item) { return item.second.package == loader; });
    return true;
}

bool CFileSystem::DeletePackage(const std::string& path)
{
    const bool unmounted = UnmountPackage(path);
    DeleteAbsoluteFile(path + kPackageExtension);
    return unmounted;
}

bool CFileSystem::CheckPackage(const std::string& path, bool& opened)
{
    CStreamReader reader(path + kPackageExtension);
    opened = reader.Open();
    return opened && CheckPackageTrailer(reader, m_Host ? m_Host->GetPackageMode() : EPackageMode::Scrambled);
}

const std::string& CFileSystem::GetLanguage()
{
    return m_Language;
}

int CFileSystem::GetLanguageCount()
{
    return static_cast<int>(m_Languages.size());
}

const std::string& CFileSystem::GetLanguageAt(int index)
{
    if (m_Languages.empty())
        return m_Empty;
    return m_Languages[std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, m_Languages.size() - 1)];
}

void CFileSystem::SetLanguage(const std::string& language)
{
    if (!AcceptLanguageCode(language, "a caller"))
        return;
    m_Language = language;
    RebuildFileMap(nullptr);
}

bool CFileSystem::GetRootPaths(std::vector<std::string>& out)
{
    out = m_RootPaths;
    return true;
}

bool CFileSystem::GetDataFolders(std::vector<std::string>& out)
{
    out = m_DataFolders;
    return true;
}

std::string CFileSystem::GetSourceFolder(const std::string& name)
{
    SFileMapEntry entry;
    if (!Lookup(name, &entry) || entry.package)
        return {};
    for (const std::string& folder : m_DataFolders)
        if (StartsWith(entry.location, folder + "/"))
            return folder;
    return {};
}

bool CFileSystem::IsLanguageFile(const std::string& name)
{
    return GetSourceFolder(name).find("Game_" + m_Language) != std::string::npos;
}

bool CFileSystem::CopyToUserFolder(const std::string& folder, const std::string& name, const std::string& targetName)
{
    const std::string target = targetName.empty() ? name : targetName;
    if (folder.empty() || !IsContainedRelativePath(target))
        return false;
    // The XDG folder need not exist yet on a fresh account.
    CreateDirectoryRecursive(Utf8ToWide(folder));
    return CopyFileTo(name, folder + target);
}

bool CFileSystem::CopyToDesktop(const std::string& name, const std::string& targetName)
{
    return CopyToUserFolder(WideToUtf8(GetDesktopFolder()), name, targetName);
}

bool CFileSystem::CopyToDocuments(const std::string& name, const std::string& targetName)
{
    return CopyToUserFolder(WideToUtf8(GetDocumentsFolder()), name, targetName);
}

std::string CFileSystem::GetProjectFileName()
{
    return m_ProjectFileName;
}

bool CFileSystem::CopyFileTo(const std::string& name, const std::string& diskPath)
{
    std::shared_ptr<IStreamReader> source = OpenFileEx(name, false);
    std::vector<uint8_t> bytes;
    return source && ReadSource(*source, bytes) && WriteDiskFile(diskPath, bytes);
}

// The copy is the save's backup: only a package that checks out is copied,
// and the copy replaces the target only once it is whole on the disk.
bool CFileSystem::CopyPackage(const std::string& path, const std::string& newPath)
{
    // Package paths are not names of the file map, so the file is read from disk directly.
    CStreamReader source(path + kPackageExtension);
    std::vector<uint8_t> bytes;
    if (!source.Open() || !ReadSource(source, bytes)) {
        Log("File system: the package %s%s cannot be read; it is not copied", path.c_str(), kPackageExtension);
        return false;
    }
    CMemoryStreamReader check(&bytes);
    if (!CheckPackageTrailer(check, m_Host ? m_Host->GetPackageMode() : EPackageMode::Scrambled)) {
        Log("File system: the package %s%s fails its check; it is not copied", path.c_str(), kPackageExtension);
        return false;
    }
    const std::string temporary = newPath + kPackageTemporarySuffix;
    if (WriteDiskFile(temporary + kPackageExtension, bytes) && RenamePackage(temporary, newPath))
        return true;
    Log("File system: the package %s%s could not be written; the previous file stays", newPath.c_str(),
        kPackageExtension);
    DeleteAbsoluteFile(temporary + kPackageExtension);
    return false;
}

bool CFileSystem::RenameFile(const std::string& oldPath, const std::string& newPath)
{
    if (!Kelvo::RenameFile(ResolvePath(oldPath), ResolvePath(newPath)))
        return false;
    // A mapped loose file keeps its place in the map under its new name, so
    // that a file written beside its target and renamed over it opens at once.
    const std::string oldName = GetFileName(oldPath);
    const std::string newName = GetFileName(newPath);
    std::unique_lock lock(m_MapLock);
    auto it = m_FileMap.find(oldName);
    if (it == m_FileMap.end() || it->second.package || it->second.location != oldPath)
        return true;
    SFileMapEntry entry = std::move(it->second);
    m_FileMap.erase(it);
    if (!newName.empty() && IsInDataFolders(GetDirectory(newPath))) {
        entry.location = newPath;
        SetFileMapEntry(m_FileMap, newName, std::move(entry));
    }
    return true;
}

bool CFileSystem::RenamePackage(const std::string& path, const std::string& newPath)
{
    UnmountPackage(path);
    return RenameFile(path + kPackageExtension, newPath + kPackageExtension);
}

void CFileSystem::SetAutoRefresh(bool autoRefresh)
{
    m_AutoRefresh = autoRefresh;
}

bool CFileSystem::IsLowResources()
{
    return m_LowResources;
}

bool CFileSystem::IsInDataFolders(const std::string& path)
{
    if (HasParentComponent(path))
        return false;
    const std::string slashed = ToForwardSlashes(path);
    for (const std::string& folder : m_DataFolders) {
        if (slashed.size() < folder.size() || !EqualsNoCase(std::string_view(slashed).substr(0, folder.size()), folder))
            continue;
        if (slashed.size() == folder.size() || slashed[folder.size()] == '/')
            return true;
    }
    return false;
}

void CFileSystem::ListAllFiles(std::vector<std::string>& out)
{
    std::shared_lock lock(m_MapLock);
    for (const auto& item : m_FileMap)
        out.push_back(item.first);
}

int CFileSystem::GetFileCount()
{
    std::shared_lock lock(m_MapLock);
    return static_cast<int>(m_FileMap.size());
}

void CFileSystem::SetOpenMode(int mode)
{
    m_OpenMode = mode;
}

} // namespace Kelvo
