// Saving without losing the previous file: the bytes go to a temporary file
// beside the target, which is renamed over the target once complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvo {

class IFileSystem;

// Writes folder + "/" + name through the file system's OpenForWrite with the
// flags. The temporary file replaces the target only once every byte is on
// the disk. On failure the previous file stays, the temporary one is removed
// and the answer is false; the file writer logs why, the caller what. In the
// data folders the file map then holds the name where it was written.
bool WriteFileReplacing(IFileSystem& files, const std::string& name, const std::string& folder, const void* bytes,
                        size_t size, uint32_t flags);

} // namespace Kelvo
