#include "platform/sys/os/Files.h"

#include "platform/sys/os/Text.h"

#include <cerrno>
#include <climits>
#include <fnmatch.h>
#include <new>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kelvo::os {
namespace {

std::string Utf8(std::u16string_view text)
{
    std::string out;
    WideCharToMultiByte(CP_UTF8, text, out);
    return out;
}

std::u16string Wide(std::string_view text)
{
    std::u16string out;
    MultiByteToWideChar(CP_UTF8, text, out);
    return out;
}

bool Exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The entry of folder whose name equals name ignoring ASCII case, or empty.
std::string FindEntryIgnoringCase(const std::string& folder, std::string_view name)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (EqualIgnoringAsciiCase(entry->d_name, name)) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::string RepairCase(const std::string& path)
{
    std::string result = path[0] == '/' ? "/" : "";
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view part(path.data() + start, end - start);
        if (!part.empty()) {
            std::string candidate = result + std::string(part);
            if (part != "." && part != ".." && !Exists(candidate)) {
                const std::string found = FindEntryIgnoringCase(result, part);
                if (found.empty())
                    return candidate + path.substr(end); // the rest does not exist in any case
                candidate = result + found;
            }
            result = candidate;
            if (end < path.size())
                result += '/';
        }
        start = end + 1;
    }
    return result;
}

bool IsDirectory(int fd)
{
    struct stat info;
    return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

class FindObject final : public KernelObject
{
public:
    FindObject(DIR* dir, std::string folder, std::string pattern)
        : m_Dir(dir), m_Folder(std::move(folder)), m_Pattern(std::move(pattern))
    {
    }

    bool Next(WIN32_FIND_DATAW* data)
    {
        while (dirent* entry = readdir(m_Dir)) {
            if (!Matches(entry->d_name))
                continue;
            Fill(entry->d_name, data);
            return true;
        }
        return false;
    }

private:
    ~FindObject() override { closedir(m_Dir); }

    bool Matches(const char* name) const
    {
        return m_Pattern == "*" || m_Pattern == "*.*" || fnmatch(m_Pattern.c_str(), name, FNM_CASEFOLD) == 0;
    }

    void Fill(const char* name, WIN32_FIND_DATAW* data) const
    {
        std::string path = m_Folder;
        if (!path.empty() && path.back() != '/')
            path += '/';
        path += name;
        struct stat info{};
        uint32_t attributes = 0;
        if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
            if (stat(path.c_str(), &info) != 0)
                info = {};
        }
        if (S_ISDIR(info.st_mode))
            attributes |= FILE_ATTRIBUTE_DIRECTORY;
        if (!(info.st_mode & S_IWUSR))
            attributes |= FILE_ATTRIBUTE_READONLY;
        const std::string_view text(name);
        if (text.size() > 1 && text[0] == '.' && text != "..")
            attributes |= FILE_ATTRIBUTE_HIDDEN;
        const uint64_t size = S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
        if (data) {
            data->dwFileAttributes = attributes;
            data->nFileSizeHigh = static_cast<uint32_t>(size >> 32);
            data->nFileSizeLow = static_cast<uint32_t>(size);
            data->cFileName = Wide(text);
        }
    }

    DIR* m_Dir;
    std::string m_Folder;
    std::string m_Pattern;
};

} // namespace

std::string NativePath(std::u16string_view path)
{
    std::string native = Utf8(path);
    for (char& c : native)
        if (c == '\\')
            c = '/';
    if (native.empty() || Exists(native))
        return native;
    return RepairCase(native);
}

FILE* _wfopen(std::u16string_view path, std::u16string_view mode)
{
    // "e": close on exec, so that programs we start do not keep our files.
    FILE* file = std::fopen(NativePath(path).c_str(), (Utf8(mode) + "e").c_str());
    if (!file) {
        SetLastErrorFromErrno(errno);
        return nullptr;
    }
    if (IsDirectory(fileno(file))) {
        std::fclose(file);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return file;
}

int _wopen(std::u16string_view path, int flags)
{
    int native = (flags & _O_WRONLY) ? O_WRONLY : O_RDONLY;
    if (flags & _O_APPEND)
        native |= O_APPEND;
    const int fd = open(NativePath(path).c_str(), native | O_CLOEXEC);
    if (fd < 0) {
        SetLastErrorFromErrno(errno);
        return -1;
    }
    if (IsDirectory(fd)) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return -1;
    }
    return fd;
}

int _close(int fd) { return close(fd); }

int _read(int fd, void* buffer, uint32_t count)
{
    const ssize_t n = read(fd, buffer, count > INT_MAX ? INT_MAX : count);
    return static_cast<int>(n);
}

int _write(int fd, const void* buffer, uint32_t count)
{
    const ssize_t n = write(fd, buffer, count > INT_MAX ? INT_MAX : count);
    return static_cast<int>(n);
}

int64_t _lseek(int fd, int64_t offset, int origin) { return lseek(fd, static_cast<off_t>(offset), origin); }

int _commit(int fd) { return fsync(fd); }

int _fileno(FILE* file) { return fileno(file); }

int _eof(int fd)
{
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0)
        return -1;
    const off_t end = lseek(fd, 0, SEEK_END);
    lseek(fd, at, SEEK_SET);
    if (end < 0)
        return -1;
    return at >= end ? 1 : 0;
}

int _wrename(std::u16string_view oldName, std::u16string_view newName)
{
    if (std::rename(NativePath(oldName).c_str(), NativePath(newName).c_str()) != 0) {
        SetLastErrorFromErrno(errno);
        return -1;
    }
    return 0;
}

int _commitFolder(std::u16string_view path)
{
    const int fd = open(NativePath(path.empty() ? std::u16string_view(u".") : path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int result = fsync(fd);
    const int error = errno;
    close(fd);
    errno = error;
    return result;
}

bool CreateDirectoryW(std::u16string_view path)
{
    if (mkdir(NativePath(path).c_str(), 0777) == 0)
        return true;
    if (errno == ENOENT)
        SetLastError(ERROR_PATH_NOT_FOUND);
    else
        SetLastErrorFromErrno(errno);
    return false;
}

bool RemoveDirectoryW(std::u16string_view path)
{
    if (rmdir(NativePath(path).c_str()) == 0)
        return true;
    SetLastErrorFromErrno(errno);
    return false;
}

bool DeleteFileW(std::u16string_view path)
{
    if (unlink(NativePath(path).c_str()) == 0)
        return true;
    SetLastErrorFromErrno(errno);
    return false;
}

HANDLE FindFirstFileW(std::u16string_view pattern, WIN32_FIND_DATAW* data)
{
    std::string native = Utf8(pattern);
    for (char& c : native)
        if (c == '\\')
            c = '/';
    const size_t cut = native.rfind('/');
    std::string folder = cut == std::string::npos ? std::string() : native.substr(0, cut);
    if (cut == 0)
        folder = "/";
    const std::string name = cut == std::string::npos ? native : native.substr(cut + 1);
    if (!folder.empty())
        folder = NativePath(Wide(folder));

    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) {
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
        return nullptr;
    }
    auto* find = new (std::nothrow) FindObject(dir, folder, name);
    if (!find) {
        closedir(dir);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (!find->Next(data)) {
        find->Release();
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return find;
}

bool FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data)
{
    auto* object = HandleAs<FindObject>(find);
    if (!object)
        return false;
    if (!object->Next(data)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return false;
    }
    return true;
}

bool FindClose(HANDLE find)
{
    if (!HandleAs<FindObject>(find))
        return false;
    find->Release();
    return true;
}

bool GetModuleFileNameW(std::u16string& path)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            SetLastErrorFromErrno(errno);
            return false;
        }
        if (static_cast<size_t>(n) < buffer.size()) {
            path = Wide(std::string_view(buffer.data(), static_cast<size_t>(n)));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace Kelvo::os
