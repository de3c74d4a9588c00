// Building packages from data folders: which files of a folder ship for the
// device the engine runs as, and the folder's package written next to it.
#pragma once

#include "core/filesystem/PackageFormat.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IFileSystem;
class IMeskAtlasManager;
class IResourceInformationManager;

// The device the packages are built for and the services that know which
// resources are used and which images live in atlases. Without a service
// every name counts as used and no image as atlased.
struct SPackageTarget
{
    // The platform number of the device description; -1 without one.
    int deviceClass = -1;
    std::string deviceName;
    std::shared_ptr<IResourceInformationManager> resources;
    std::shared_ptr<IMeskAtlasManager> atlases;
    EPackageMode mode = EPackageMode::Scrambled;
};

// The running engine's device and services.
SPackageTarget GetCurrentPackageTarget(EPackageMode mode);

class CPackageFileRule
{
public:
    // Existence tests go to the file system, which must outlive the rule.
    CPackageFileRule(IFileSystem& fileSystem, SPackageTarget target);

    // Whether the file of this bare name, found on disk at path, goes into
    // the package.
    bool Accepts(const std::string& name, const std::string& path) const;

    const SPackageTarget& GetTarget() const { return m_Target; }

private:
    bool IsKnown(const std::string& name) const;
    bool IsAtlased(const std::string& name) const;
    bool Exists(const std::string& name) const;

    IFileSystem& m_FileSystem;
    SPackageTarget m_Target;
};

// Packs the accepted files of the folder and its subfolders (skipping the
// excluded folder names and empty files) into folder + ".mes", indexed.
// False for an empty path or when writing failed; true also when no file
// qualified, and then nothing is written.
bool BuildFolderPackage(const std::string& folder, const CPackageFileRule& rule,
                        const std::vector<std::string>& excludedFolders);

} // namespace Kelvo
