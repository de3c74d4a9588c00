#include "core/filesystem/FileReplacement.h"

#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/Stream.h"

#include <climits>
#include <memory>

namespace Kelvo {

bool WriteFileReplacing(IFileSystem& files, const std::string& name, const std::string& folder, const void* bytes,
                        size_t size, uint32_t flags)
{
    if (size > static_cast<size_t>(INT_MAX))
        return false;
    const std::string temporary = name + ".tmp";
    std::shared_ptr<IStreamWriter> writer = files.OpenForWrite(temporary, folder, flags);
    if (!writer)
        return false;
    const int count = static_cast<int>(size);
    const bool complete = writer->Write(bytes, count) == count;
    // A full disk often shows only here, when the buffered bytes go out.
    const bool closed = writer->Close();
    writer.reset();
    if (complete && closed && files.RenameFile(folder + "/" + temporary, folder + "/" + name))
        return true;
    files.DeleteFile(folder + "/", temporary);
    return false;
}

} // namespace Kelvo
