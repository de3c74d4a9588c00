// Lists the entries of one disk folder, one at a time.
#pragma once

#include <cstdint>
#include <string>

namespace Kelvo {

struct SFolderEntry
{
    std::string name;
    bool isFolder = false;
    uint32_t size = 0; // 0 for folders
};

class CFileSystemIterator
{
public:
    // With the wildcard flag set (the engine always sets it) every entry of the
    // folder is listed, "." and ".." included; "\" separates folders as "/" does.
    CFileSystemIterator(const std::string& folder, bool wildcard);
    virtual ~CFileSystemIterator();
    CFileSystemIterator(const CFileSystemIterator&) = delete;
    CFileSystemIterator& operator=(const CFileSystemIterator&) = delete;

    // False at the end or when the folder cannot be listed.
    bool Next(SFolderEntry& entry);

private:
    std::string m_Folder;
    bool m_Wildcard;
    bool m_Started = false;
    void* m_Search = nullptr; // the open DIR*, null while no search is open
};

} // namespace Kelvo
