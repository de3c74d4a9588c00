// The engine's file service (see IFileSystem). Names from data are bare file
// names or relative paths; none reaches outside the data folders.
#pragma once

#include "core/filesystem/FileMap.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/IFileSystemHost.h"

#include <atomic>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

namespace Kelvo {

class CFileSystem : public IFileSystem
{
public:
    explicit CFileSystem(std::shared_ptr<IFileSystemHost> host);
    ~CFileSystem() override;

    bool Initialize(bool requirePackages, bool lowResources) override;
    std::shared_ptr<IStreamWriter> OpenForWrite(const std::string& name, const std::string& folder,
                                                uint32_t flags) override;
    std::shared_ptr<IStreamReader> OpenFileEx(const std::string& name, bool inMemory) override;
    std::shared_ptr<IStreamReader> OpenFileDefault(const std::string& name) override;
    std::shared_ptr<IPackageFactory> CreatePackageFactory(const std::string& name, const std::string& folder) override;
    bool FileExists(const std::string& name) override;
    std::string GetFileLocation(const std::string& name) override;
    void RebuildFileMap(std::shared_ptr<IStreamWriter> report) override;
    bool EnsureDirectory(const std::string& path) override;
    bool CreateDirectory(const std::string& path) override;
    void FindFiles(const std::string& expression, std::vector<SFileSearchResult>& out, bool clear) override;
    void FindFilesByExtension(const std::vector<std::string>& extensions, std::vector<SFileSearchResult>& out,
                              bool clear) override;
    bool DeleteFile(const std::string& folder, const std::string& name) override;
    void DeleteDirectory(const std::string& path) override;
    void ClearDirectory(const std::string& path) override;
    uint32_t GetFileSize(const std::string& name) override;
    bool MountPackage(const std::string& path, bool checkTrailer) override;
    bool UnmountPackage(const std::string& path) override;
    bool DeletePackage(const std::string& path) override;
    bool CheckPackage(const std::string& path, bool& opened) override;
    const std::string& GetLanguage() override;
    int GetLanguageCount() override;
    const std::string& GetLanguageAt(int index) override;
    void SetLanguage(const std::string& language) override;
    bool GetRootPaths(std::vector<std::string>& out) override;
    bool GetDataFolders(std::vector<std::string>& out) override;
    std::string GetSourceFolder(const std::string& name) override;
    bool IsLanguageFile(const std::string& name) override;
    bool CopyToDesktop(const std::string& name, const std::string& targetName) override;
    bool CopyToDocuments(const std::string& name, const std::string& targetName) override;
    std::string GetProjectFileName() override;
    bool CopyFileTo(const std::string& name, const std::string& diskPath) override;
    bool CopyPackage(const std::string& path, const std::string& newPath) override;
    bool RenameFile(const std::string& oldPath, const std::string& newPath) override;
    bool RenamePackage(const std::string& path, const std::string& newPath) override;
    void SetAutoRefresh(bool autoRefresh) override;
    bool IsLowResources() override;
    bool IsInDataFolders(const std::string& path) override;
    void ListAllFiles(std::vector<std::string>& out) override;
    int GetFileCount() override;
    void SetOpenMode(int mode) override;
    bool BuildPackages(const std::string& languages, bool includeBase, bool includeHighResolution,
                       bool includeLowResolution) override;

    bool DeleteAbsoluteFile(const std::string& path);

private:
    bool MountAll();
    void LoadRootPaths();
    void ReadLoadInfo();
    void DiscoverLanguages(const std::string& base);
    void ChooseLanguage();
    void BuildDataFolders(const std::string& base);
    bool MountDataFolderPackages();
    void MapLooseFiles();
    void ChooseProjectFile();
    // Copies the entry when asked; Lookup rebuilds the map on a miss when automatic refresh is on.
    bool FindEntry(const std::string& name, SFileMapEntry* copy);
    bool Lookup(const std::string& name, SFileMapEntry* copy);
    // Drops the name's entry unless another has replaced it meanwhile.
    void EraseEntry(const std::string& name, const SFileMapEntry& expected);
    bool IsPackageMounted(const std::string& path);
    std::shared_ptr<IStreamReader> OpenFileCommon(const std::string& name, bool inMemory);
    std::shared_ptr<IStreamReader> OpenUnmapped(const std::string& name);
    std::string GetConfigString(const char* key);
    bool GetConfigBool(const char* key);
    bool CopyToUserFolder(const std::string& folder, const std::string& name, const std::string& targetName);

    std::shared_ptr<IFileSystemHost> m_Host;
    // Guards the file map and the package list: a content's load job mounts
    // its save on its own thread while the main thread opens files. Held only
    // for the map work, never while reading files or calling the host.
    std::shared_mutex m_MapLock;
    FileMap m_FileMap;
    std::map<std::string, std::shared_ptr<CPackageLoader>> m_Packages;
    std::vector<std::string> m_ExcludedFolders;
    std::vector<std::string> m_RootPaths;
    std::vector<std::string> m_DataFolders;
    std::atomic<bool> m_AutoRefresh{false};
    bool m_RequirePackages = false;
    bool m_LowResources = false;
    int m_OpenMode = 1;
    const std::string m_Empty;
    std::string m_Language;
    std::vector<std::string> m_Languages;
    std::string m_ProjectFileName;
    std::shared_ptr<IStreamWriter> m_Report;
};

} // namespace Kelvo
