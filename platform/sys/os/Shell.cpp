#include "platform/sys/os/Shell.h"

#include "platform/sys/os/Text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Kelvo::os {
namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder()
{
    std::string home = Environment("HOME");
    if (!home.empty() && home[0] == '/')
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string WithoutTrailingSeparators(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// An XDG base directory: the variable when it holds an absolute path, else
// the fallback below the home folder.
std::string BaseFolder(const char* variable, const std::string& home, const char* fallback)
{
    const std::string value = Environment(variable);
    if (!value.empty() && value[0] == '/')
        return value;
    return home + fallback;
}

// A value of user-dirs.dirs: "$HOME/..." or an absolute path, in double
// quotes with backslash escapes. Empty when it is neither.
std::string UserFolderValue(std::string_view value, const std::string& home)
{
    std::string text;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
        for (size_t i = 0; i < value.size(); ++i) {
            if (value[i] == '\\' && i + 1 < value.size())
                ++i;
            text += value[i];
        }
    } else {
        text = value;
    }
    if (text.rfind("$HOME", 0) == 0 && (text.size() == 5 || text[5] == '/'))
        return home + text.substr(5);
    return !text.empty() && text[0] == '/' ? text : std::string();
}

std::string UserFolder(const char* variable, const std::string& home, const char* fallback)
{
    if (std::string folder = UserFolderValue(Environment(variable), home); !folder.empty())
        return folder;
    std::ifstream file(BaseFolder("XDG_CONFIG_HOME", home, "/.config") + "/user-dirs.dirs");
    const std::string prefix = std::string(variable) + "=";
    for (std::string line; std::getline(file, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0)
            continue;
        std::string_view value(line);
        value.remove_prefix(start + prefix.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.remove_suffix(1);
        if (std::string folder = UserFolderValue(value, home); !folder.empty())
            return folder;
    }
    return home + fallback;
}

constexpr intptr_t kStarted = 42;
constexpr intptr_t SE_ERR_FNF = 2;
constexpr intptr_t SE_ERR_ACCESSDENIED = 5;
constexpr intptr_t SE_ERR_OOM = 8;
constexpr intptr_t SE_ERR_NOASSOC = 31;

class MutexObject final : public KernelObject
{
public:
    explicit MutexObject(int fd) : m_Fd(fd) {}

private:
    ~MutexObject() override { close(m_Fd); } // closing the descriptor releases the lock

    int m_Fd;
};

std::string LockFilePath(std::u16string_view name)
{
    std::string utf8;
    WideCharToMultiByte(CP_UTF8, name, utf8);
    std::string safe;
    for (char c : utf8) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        safe += plain ? c : '_';
    }
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (!runtime.empty() && runtime[0] == '/')
        return runtime + "/kelvo-" + safe + ".lock";
    // The shared temporary folder: keep users apart.
    return "/tmp/kelvo-" + std::to_string(getuid()) + "-" + safe + ".lock";
}

} // namespace

int32_t SHGetFolderPathW(int csidl, std::u16string& path)
{
    path.clear();
    const std::string home = HomeFolder();
    if (home.empty())
        return E_FAIL;
    std::string folder;
    switch (csidl) {
    case CSIDL_APPDATA: folder = BaseFolder("XDG_DATA_HOME", home, "/.local/share"); break;
    case CSIDL_DESKTOPDIRECTORY: folder = UserFolder("XDG_DESKTOP_DIR", home, "/Desktop"); break;
    case CSIDL_PERSONAL: folder = UserFolder("XDG_DOCUMENTS_DIR", home, "/Documents"); break;
    default: return E_FAIL;
    }
    MultiByteToWideChar(CP_UTF8, WithoutTrailingSeparators(folder), path);
    return S_OK;
}

intptr_t ShellExecuteA(const char* operation, const char* file)
{
    if (operation && std::strcmp(operation, "open") != 0)
        return SE_ERR_NOASSOC;
    if (!file || !*file)
        return SE_ERR_FNF;

    // The grandchild runs xdg-open; the child ends at once so that nothing is
    // left to reap. The pipe closes on a successful exec and carries errno
    // when the exec fails.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return SE_ERR_OOM;
    char program[] = "xdg-open";
    std::string argument(file);
    char* const arguments[] = {program, argument.data(), nullptr};

    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return SE_ERR_OOM;
    }
    if (child == 0) {
        close(report[0]);
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid(); // not tied to the game's terminal or process group
            execvp(program, arguments);
            const int error = errno;
            [[maybe_unused]] ssize_t ignored = write(report[1], &error, sizeof error);
            _exit(127);
        }
        if (grandchild < 0) {
            const int error = errno;
            [[maybe_unused]] ssize_t ignored = write(report[1], &error, sizeof error);
        }
        _exit(0);
    }

    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (got <= 0)
        return kStarted;
    if (error == ENOENT || error == ENOTDIR)
        return SE_ERR_FNF;
    if (error == EACCES || error == EPERM)
        return SE_ERR_ACCESSDENIED;
    return SE_ERR_OOM;
}

HANDLE CreateMutexW(std::u16string_view name)
{
    const int fd = open(LockFilePath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetLastErrorFromErrno(errno);
        return nullptr;
    }
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    auto* mutex = new (std::nothrow) MutexObject(fd);
    if (!mutex) {
        close(fd);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    SetLastError(held ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return mutex;
}

} // namespace Kelvo::os
