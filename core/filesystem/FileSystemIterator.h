// Lists the entries of one disk folder, one at a time.
#pragma once

#include <cstdint>
#include <string>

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

} // namespace Kelvo
