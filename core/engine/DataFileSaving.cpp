#include "core/engine/DataFileSaving.h"

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/filesystem/FileReplacement.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/Stream.h"

#include <climits>
#include <memory>

namespace Kelvo {

bool SaveDataFile(IFileSystem& files, const std::string& name, const std::string& folder,
                  const std::vector<uint8_t>& bytes)
{
    if (bytes.size() > static_cast<size_t>(INT_MAX) || (!folder.empty() && !files.IsInDataFolders(folder)))
        return false;
    if (files.FileExists(name) && !files.GetSourceFolder(name).empty()) {
        // Replaced where it lies.
        const std::string location = files.GetFileLocation(name);
        std::string where = location.empty() ? folder : GetDirectory(location);
        if (!location.empty() && !where.empty())
            where.pop_back(); // the separator
        const std::string fileName = location.empty() ? name : GetFileName(location);
        if (where.empty() || fileName.empty())
            return false;
        if (WriteFileReplacing(files, fileName, where, bytes.data(), bytes.size(), 0))
            return true;
        Log("Saving %s failed; the previous file is kept", name.c_str());
        return false;
    }
    // No previous file to keep: written in place, so that the file map
    // knows the name at once.
    std::shared_ptr<IStreamWriter> writer = files.OpenForWrite(name, folder, 0);
    if (!writer)
        return false;
    const int count = static_cast<int>(bytes.size());
    const bool complete = count == 0 || writer->Write(bytes.data(), count) == count;
    const bool closed = writer->Close();
    writer.reset();
    if (complete && closed)
        return true;
    files.DeleteFile(folder + "/", name);
    Log("Saving %s in %s failed", name.c_str(), folder.c_str());
    return false;
}

} // namespace Kelvo
