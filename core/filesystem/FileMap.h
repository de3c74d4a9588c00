// The file map: bare file name (case ignored) to where the file lives.
#pragma once

#include "core/filesystem/FileNameRules.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Kelvo {

class CPackageLoader;

struct SFileMapEntry
{
    // Disk path of a loose file (data folder + "/" + name), or the entry name in a package.
    std::string location;
    uint32_t size = 0;
    // The package that holds the entry; none for a loose file.
    std::shared_ptr<CPackageLoader> package;
    // Absolute offset of the entry's data in the package; 0 for a loose file.
    uint32_t offset = 0;
};

using FileMap = std::map<std::string, SFileMapEntry, NoCaseLess>;

// Replaces any entry of the same name (in any case) so that the key takes the new spelling.
inline void SetFileMapEntry(FileMap& map, const std::string& name, SFileMapEntry entry)
{
    map.erase(name);
    map.emplace(name, std::move(entry));
}

} // namespace Kelvo
