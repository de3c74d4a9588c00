#include "core/engine/DataFileSaving.h"

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/filesystem/FileReplacement.h"
#include "core/filesystem/IFileSystem.h"

namespace Kelvo {

bool SaveDataFile(IFileSystem& files, const std::string& name, const std::string& folder,
                  const std::vector<uint8_t>& bytes)
{
    if (!folder.empty() && !files.IsInDataFolders(folder))
        return false;
    // A name the map knows is replaced where it lies; any other goes into
    // the folder (where a file the map does not know may lie already).
    const bool mapped = files.FileExists(name) && !files.GetSourceFolder(name).empty();
    const std::string location = mapped ? files.GetFileLocation(name) : std::string();
    std::string where = location.empty() ? folder : GetDirectory(location);
    if (!location.empty() && !where.empty())
        where.pop_back(); // the separator
    const std::string fileName = location.empty() ? name : GetFileName(location);
    if (where.empty() || fileName.empty())
        return false;
    if (!WriteFileReplacing(files, fileName, where, bytes.data(), bytes.size(), 0)) {
        Log("Saving %s in %s failed; the previous file is kept", fileName.c_str(), where.c_str());
        return false;
    }
    return true;
}

} // namespace Kelvo
