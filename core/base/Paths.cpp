#include "core/base/Paths.h"

#include "platform/sys/os/Files.h"
#include "platform/sys/os/Shell.h"
#include "core/base/Log.h"
#include "core/base/Utf8.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace Kelvo {
namespace {

constexpr std::string_view kAppDataPrefix = "program_data:";

std::atomic<IHost*> g_Host{nullptr};
std::atomic<void (*)(IHost*)> g_MinimiseHost{nullptr};

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

size_t LastSeparator(const std::u16string& path)
{
    const size_t slash = path.rfind(u'/');
    const size_t backslash = path.rfind(u'\\');
    if (slash == std::u16string::npos)
        return backslash;
    if (backslash == std::u16string::npos)
        return slash;
    return std::max(slash, backslash);
}

std::u16string GetShellFolder(int csidl)
{
    std::u16string folder;
    if (os::SHGetFolderPathW(csidl, folder) != os::S_OK) {
        Log("No user folder %d: the home folder is unknown", csidl);
        return {};
    }
    return folder + u'/';
}

void TrimTrailingSeparators(std::u16string& path)
{
    while (!path.empty() && IsSeparator(path.back()))
        path.pop_back();
}

} // namespace

void SetPlatformHost(IHost* host) { g_Host = host; }
IHost* GetPlatformHost() { return g_Host; }
void SetHostMinimiser(void (*minimise)(IHost* host)) { g_MinimiseHost = minimise; }

std::u16string ResolvePath(const std::string& path)
{
    const bool drive = path.size() >= 2 && path[1] == ':';
    const bool rooted = !path.empty() && (path[0] == '/' || path[0] == '\\');
    if (drive || rooted)
        return Utf8ToWide(path);
    const size_t compared = std::min(path.size(), kAppDataPrefix.size());
    if (path.compare(0, compared, kAppDataPrefix, 0, compared) == 0)
        return GetAppDataFolder() + Utf8ToWide(path.substr(compared));
    return GetExecutableFolder() + Utf8ToWide(path);
}

std::string ResolveFilePath(const std::string& path)
{
    if (path.compare(0, kAppDataPrefix.size(), kAppDataPrefix) == 0)
        return WideToUtf8(ResolvePath(WideToUtf8(GetAppDataFolder()) + path.substr(kAppDataPrefix.size())));
    return WideToUtf8(ResolvePath(path));
}

std::u16string GetAppDataFolder() { return GetShellFolder(os::CSIDL_APPDATA); }
std::u16string GetDesktopFolder() { return GetShellFolder(os::CSIDL_DESKTOPDIRECTORY); }
std::u16string GetDocumentsFolder() { return GetShellFolder(os::CSIDL_PERSONAL); }

std::u16string CutExtension(const std::u16string& path)
{
    const size_t separator = LastSeparator(path);
    const size_t nameStart = separator == std::u16string::npos ? 0 : separator + 1;
    const size_t dot = path.rfind(u'.');
    if (dot == std::u16string::npos || dot <= nameStart)
        return path;
    return path.substr(0, dot);
}

std::u16string GetExecutablePath(bool withExtension)
{
    static const std::u16string path = [] {
        std::u16string found;
        if (!os::GetModuleFileNameW(found))
            Log("The executable's path is unknown");
        return found;
    }();
    return withExtension ? path : CutExtension(path);
}

std::u16string GetExecutableName(bool withExtension)
{
    const std::u16string path = GetExecutablePath(withExtension);
    const size_t separator = LastSeparator(path);
    return separator == std::u16string::npos ? path : path.substr(separator + 1);
}

std::u16string GetExecutableFolder()
{
    const std::u16string path = GetExecutablePath(false);
    const size_t separator = LastSeparator(path);
    return separator == std::u16string::npos ? std::u16string() : path.substr(0, separator + 1);
}

void CreateDirectoryRecursive(const std::u16string& path)
{
    if (os::CreateDirectoryW(path) || os::GetLastError() != os::ERROR_PATH_NOT_FOUND)
        return;
    std::u16string parent = path;
    TrimTrailingSeparators(parent);
    const size_t separator = LastSeparator(parent);
    if (separator == std::u16string::npos)
        return; // nothing left to make first
    parent.resize(separator);
    TrimTrailingSeparators(parent);
    if (parent.empty())
        return;
    CreateDirectoryRecursive(parent);
    os::CreateDirectoryW(path);
}

bool DeleteResolvedFile(const std::string& path) { return os::DeleteFileW(ResolvePath(path)); }

void DeleteFolderContents(const std::u16string& path, bool removeFolder)
{
    os::WIN32_FIND_DATAW entry;
    if (os::HANDLE find = os::FindFirstFileW(path + u"/*.*", &entry)) {
        do {
            const std::u16string child = path + u'/' + entry.cFileName;
            const bool folder = entry.dwFileAttributes & os::FILE_ATTRIBUTE_DIRECTORY;
            const bool link = entry.dwFileAttributes & os::FILE_ATTRIBUTE_REPARSE_POINT;
            if (!folder)
                os::DeleteFileW(child);
            else if (entry.cFileName.empty() || entry.cFileName[0] == u'.')
                continue; // ".", ".." and folders hidden by their name
            else if (link)
                os::DeleteFileW(child); // the link goes, what it leads to stays
            else
                DeleteFolderContents(child, true);
        } while (os::FindNextFileW(find, &entry));
        os::FindClose(find);
    }
    if (removeFolder)
        os::RemoveDirectoryW(path);
}

bool RenameFile(const std::u16string& oldName, const std::u16string& newName)
{
    if (os::_wrename(oldName, newName) != 0) {
        const int error = errno;
        Log("File %s could not be renamed to %s: %s", WideToUtf8(oldName).c_str(), WideToUtf8(newName).c_str(),
            std::strerror(error));
        return false;
    }
    // The new name is in place either way; an unflushed folder only risks it
    // at a power cut, so it is reported, not undone.
    const size_t separator = newName.find_last_of(u"/\\");
    const std::u16string folder = separator == std::u16string::npos ? std::u16string() : newName.substr(0, separator + 1);
    if (os::_commitFolder(folder) != 0)
        Log("The folder of %s could not be flushed to the disk: %s", WideToUtf8(newName).c_str(), std::strerror(errno));
    return true;
}

void ToBackslashes(std::string& text) { std::replace(text.begin(), text.end(), '/', '\\'); }

bool OpenUrl(const std::string& url)
{
    const intptr_t result = os::ShellExecuteA("open", url.c_str());
    if (result <= 32) {
        Log("Cannot open the link %s (error %ld)", url.c_str(), static_cast<long>(result));
        return false;
    }
    IHost* host = g_Host;
    if (void (*minimise)(IHost*) = g_MinimiseHost; host && minimise)
        minimise(host);
    return true;
}

} // namespace Kelvo
