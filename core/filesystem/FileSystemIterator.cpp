#include "core/filesystem/FileSystemIterator.h"

#include <algorithm>
#include <dirent.h>
#include <limits>
#include <sys/stat.h>

namespace Kelvo {

CFileSystemIterator::CFileSystemIterator(const std::string& folder, bool wildcard)
    : m_Folder(folder)
    , m_Wildcard(wildcard)
{
    std::replace(m_Folder.begin(), m_Folder.end(), '\\', '/');
}

CFileSystemIterator::~CFileSystemIterator()
{
    if (m_Search)
        closedir(static_cast<DIR*>(m_Search));
}

namespace {

void FillEntry(SFolderEntry& entry, const char* name, const struct stat* info)
{
    entry.name = name;
    entry.isFolder = info && S_ISDIR(info->st_mode);
    entry.size = 0;
    if (info && !entry.isFolder)
        entry.size = static_cast<uint32_t>(
            std::min<uint64_t>(static_cast<uint64_t>(info->st_size), std::numeric_limits<uint32_t>::max()));
}

} // namespace

bool CFileSystemIterator::Next(SFolderEntry& entry)
{
    if (!m_Started) {
        m_Started = true;
        if (!m_Wildcard) {
            // The pattern is the path itself: it names one entry, the folder.
            struct stat info {};
            if (m_Folder.empty() || stat(m_Folder.c_str(), &info) != 0)
                return false;
            const size_t slash = m_Folder.find_last_of('/');
            FillEntry(entry, m_Folder.c_str() + (slash == std::string::npos ? 0 : slash + 1), &info);
            return true;
        }
        m_Search = opendir(m_Folder.empty() ? "." : m_Folder.c_str());
    }
    if (!m_Search)
        return false;
    DIR* dir = static_cast<DIR*>(m_Search);
    const dirent* found = readdir(dir);
    if (!found)
        return false;
    struct stat info {};
    const bool known = fstatat(dirfd(dir), found->d_name, &info, 0) == 0;
    FillEntry(entry, found->d_name, known ? &info : nullptr);
    return true;
}

} // namespace Kelvo
