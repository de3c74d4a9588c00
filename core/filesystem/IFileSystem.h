// The engine's one file service: data files by bare name, found among loose
// files under the data folders and entries of mounted packages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IStreamReader;
class IStreamWriter;
class IPackageFactory;

// One answer of the file searches: the mapped name lower-cased and its size.
struct SFileSearchResult
{
    std::string name;
    uint32_t size = 0;
};

// Option flags of IFileSystem::OpenForWrite.
enum EOpenForWriteFlags : uint32_t
{
    OPEN_WRITE_NO_OVERWRITE = 1,  // refuse a file that exists already
    OPEN_WRITE_APPEND = 2,        // append instead of truncating
    OPEN_WRITE_MOVE = 4,          // write into the given folder even when the name lives elsewhere
    OPEN_WRITE_OUTSIDE_DATA = 8,  // the folder lies outside the data folders (user folders)
    OPEN_WRITE_NOT_DATA = 16,     // never inside the data; outside it a mapped name is allowed
};

class IFileSystem
{
public:
    virtual ~IFileSystem() = default;

    // Builds the file map; false only when a required package is missing.
    virtual bool Initialize(bool requirePackages, bool lowResources) = 0;
    virtual std::shared_ptr<IStreamWriter> OpenForWrite(const std::string& name, const std::string& folder,
                                                        uint32_t flags) = 0;
    virtual std::shared_ptr<IStreamReader> OpenFileEx(const std::string& name, bool inMemory) = 0;
    virtual std::shared_ptr<IStreamReader> OpenFileDefault(const std::string& name) = 0;
    // Package name and folder text put in front of it unchanged; writes the streamed layout.
    virtual std::shared_ptr<IPackageFactory> CreatePackageFactory(const std::string& name,
                                                                  const std::string& folder) = 0;
    virtual bool FileExists(const std::string& name) = 0;
    // A copy: another thread may replace the entry meanwhile.
    virtual std::string GetFileLocation(const std::string& name) = 0;
    // Optional writer for the duplicated-files report.
    virtual void RebuildFileMap(std::shared_ptr<IStreamWriter> report) = 0;
    virtual bool EnsureDirectory(const std::string& path) = 0;
    virtual bool CreateDirectory(const std::string& path) = 0;
    virtual void FindFiles(const std::string& expression, std::vector<SFileSearchResult>& out, bool clear) = 0;
    virtual void FindFilesByExtension(const std::vector<std::string>& extensions,
                                      std::vector<SFileSearchResult>& out, bool clear) = 0;
    // Deletes folder + name, with no separator put between them.
    virtual bool DeleteFile(const std::string& folder, const std::string& name) = 0;
    virtual void DeleteDirectory(const std::string& path) = 0;
    virtual void ClearDirectory(const std::string& path) = 0;
    virtual uint32_t GetFileSize(const std::string& name) = 0;
    // Package paths are given without the ".mes" extension.
    virtual bool MountPackage(const std::string& path, bool checkTrailer) = 0;
    virtual bool UnmountPackage(const std::string& path) = 0;
    virtual bool DeletePackage(const std::string& path) = 0;
    virtual bool CheckPackage(const std::string& path, bool& opened) = 0;
    virtual const std::string& GetLanguage() = 0;
    virtual int GetLanguageCount() = 0;
    virtual const std::string& GetLanguageAt(int index) = 0;
    virtual void SetLanguage(const std::string& language) = 0;
    virtual bool GetRootPaths(std::vector<std::string>& out) = 0;
    virtual bool GetDataFolders(std::vector<std::string>& out) = 0;
    virtual std::string GetSourceFolder(const std::string& name) = 0;
    virtual bool IsLanguageFile(const std::string& name) = 0;
    virtual bool CopyToDesktop(const std::string& name, const std::string& targetName) = 0;
    virtual bool CopyToDocuments(const std::string& name, const std::string& targetName) = 0;
    virtual std::string GetProjectFileName() = 0;
    virtual bool CopyFileTo(const std::string& name, const std::string& diskPath) = 0;
    // Copies only a package whose trailer checks out, through a temporary
    // file: on failure the package at the new path stays as it was.
    virtual bool CopyPackage(const std::string& path, const std::string& newPath) = 0;
    virtual bool RenameFile(const std::string& oldPath, const std::string& newPath) = 0;
    virtual bool RenamePackage(const std::string& path, const std::string& newPath) = 0;
    virtual void SetAutoRefresh(bool autoRefresh) = 0;
    virtual bool IsLowResources() = 0;
    virtual bool IsInDataFolders(const std::string& path) = 0;
    virtual void ListAllFiles(std::vector<std::string>& out) = 0;
    virtual int GetFileCount() = 0;
    virtual void SetOpenMode(int mode) = 0;
    // Writes a package next to every data folder variant of the languages
    // (","-separated; empty: all available) for the running device. Always true.
    virtual bool BuildPackages(const std::string& languages, bool includeBase, bool includeHighResolution,
                               bool includeLowResolution) = 0;
};

} // namespace Kelvo
