// Lists the entries of one disk folder, one at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kelvo {

namespace os {
class KernelObject;
}

struct SFolderEntry
{
    std::string name;
    bool isFolder = false;
    uint32_t size = 0; // 0 for folders
};

class CFileSystemIterator
{
public:
    // The folder is a path of the engine (see ResolvePath). With the wildcard
    // flag set (the engine always sets it) every entry of the folder is
    // listed, "." and ".." included.
    CFileSystemIterator(const std::string& folder, bool wildcard);
    virtual ~CFileSystemIterator();
    CFileSystemIterator(const CFileSystemIterator&) = delete;
    CFileSystemIterator& operator=(const CFileSystemIterator&) = delete;

    // False at the end or when the folder cannot be listed.
    bool Next(SFolderEntry& entry);

private:
    std::u16string m_Pattern;
    bool m_Started = false;
    os::KernelObject* m_Search = nullptr; // null while no search is open
};

// Every file below the folders, in one queue: the given folders in order,
// then every subfolder appended as it is found, so a shallower file comes
// before a deeper one whichever given folder holds it. Each folder is walked
// once (also when linked into itself, or reached as "." and ".."), skipping
// subfolders of the excluded names. The visitor gets the folder's path and
// the file's entry.
void WalkFolderTree(const std::vector<std::string>& folders, const std::vector<std::string>& excludedFolders,
                    const std::function<void(const std::string& folder, const SFolderEntry& file)>& visit);

} // namespace Kelvo
