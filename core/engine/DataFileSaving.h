// Saving a file of the game's data by its bare name without losing the
// previous one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

class IFileSystem;

// Writes the bytes as the named file: a name that maps to a loose file where
// it lies, any other into the folder, which must lie in the data folders.
// The old file is replaced only once every byte is written (a full disk keeps
// it); a new name is in the file map afterwards. False, and logged, when the
// bytes are not all written.
bool SaveDataFile(IFileSystem& files, const std::string& name, const std::string& folder,
                  const std::vector<uint8_t>& bytes);

} // namespace Kelvo
