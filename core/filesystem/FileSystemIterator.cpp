#include "core/filesystem/FileSystemIterator.h"

#include "platform/sys/os/Files.h"
#include "platform/win32/Paths.h"
#include "platform/win32/PlatformUtils.h"

#include <limits>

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

} // namespace Kelvo
