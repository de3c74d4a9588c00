#include "core/filesystem/FileSystemIterator.h"

#include "platform/sys/os/Files.h"
#include "core/base/Paths.h"
#include "core/base/Utf8.h"

#include <algorithm>
#include <limits>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace Kelvo {

CFileSystemIterator::CFileSystemIterator(const std::string& folder, bool wildcard)
    : m_Pattern(ResolvePath(folder))
{
    if (wildcard)
        m_Pattern += u"/*.*";
}

CFileSystemIterator::~CFileSystemIterator()
{
    if (m_Search)
        os::FindClose(m_Search);
}

bool CFileSystemIterator::Next(SFolderEntry& entry)
{
    os::WIN32_FIND_DATAW found;
    if (!m_Started) {
        m_Started = true;
        m_Search = os::FindFirstFileW(m_Pattern, &found);
        if (!m_Search)
            return false;
    } else if (!m_Search || !os::FindNextFileW(m_Search, &found)) {
        return false;
    }
    entry.name = WideToUtf8(found.cFileName);
    entry.isFolder = (found.dwFileAttributes & os::FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.size = entry.isFolder ? 0
                 : found.nFileSizeHigh ? std::numeric_limits<uint32_t>::max()
                                       : found.nFileSizeLow;
    return true;
}

void WalkFolderTree(const std::vector<std::string>& startFolders, const std::vector<std::string>& excludedFolders,
                    const std::function<void(const std::string& folder, const SFolderEntry& file)>& visit)
{
    std::vector<std::string> folders = startFolders;
    std::set<std::pair<dev_t, ino_t>> visited;
    for (size_t i = 0; i < folders.size(); ++i) {
        const std::string current = folders[i];
        struct stat info {};
        if (stat(os::NativePath(ResolvePath(current)).c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            !visited.insert({info.st_dev, info.st_ino}).second)
            continue;
        CFileSystemIterator it(current, true);
        SFolderEntry entry;
        while (it.Next(entry)) {
            if (!entry.isFolder)
                visit(current, entry);
            else if (std::find(excludedFolders.begin(), excludedFolders.end(), entry.name) == excludedFolders.end())
                folders.push_back(current + "/" + entry.name);
        }
    }
}

} // namespace Kelvo
