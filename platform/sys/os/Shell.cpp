#include "platform/sys/os/Shell.h"

#include "platform/sys/os/Text.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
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

// How long the link's handler may take to answer. xdg-open finds the
// desktop's handler and hands the link over in a moment; one that runs the
// browser itself is still running then and counts as opened. The wait is
// short enough to pass for one slow frame.
constexpr int64_t kHandlerAnswerNs = 250'000'000;
constexpr long kHandlerPollNs = 2'000'000;

// What the child process saw of xdg-open; no report at all means it was
// still running when the wait ended.
enum : int32_t
{
    kHandlerRunning = 0,
    kHandlerNotRun = 1,     // the exec failed: value is errno
    kHandlerNotForked = 2,  // value is errno
    kHandlerExited = 3,     // value is the exit status
    kHandlerKilled = 4,     // value is the signal
};

struct SHandlerReport
{
    int32_t kind = kHandlerRunning;
    int32_t value = 0;
};

void SendHandlerReport(int descriptor, int32_t kind, int32_t value)
{
    const SHandlerReport report{kind, value};
    // One write of a few bytes into a pipe is never split.
    [[maybe_unused]] ssize_t ignored = write(descriptor, &report, sizeof report);
}

int64_t MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// In the child after fork: waits for the handler's status up to the limit
// (nothing here may take a lock another thread of the game held).
void SendHandlerStatus(int descriptor, pid_t handler)
{
    const int64_t deadline = MonotonicNs() + kHandlerAnswerNs;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(handler, &status, WNOHANG);
        if (done == handler) {
            if (WIFEXITED(status))
                SendHandlerReport(descriptor, kHandlerExited, WEXITSTATUS(status));
            else
                SendHandlerReport(descriptor, kHandlerKilled, WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            return;
        }
        if ((done < 0 && errno != EINTR) || MonotonicNs() >= deadline)
            return;
        const timespec pause{0, kHandlerPollNs};
        nanosleep(&pause, nullptr);
    }
}

// False at the pipe's end.
bool ReadHandlerReport(int descriptor, SHandlerReport& report)
{
    for (;;) {
        const ssize_t got = read(descriptor, &report, sizeof report);
        if (got < 0 && errno == EINTR)
            continue;
        return got == static_cast<ssize_t>(sizeof report);
    }
}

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

    // The grandchild runs xdg-open; the child waits a short while for its
    // status and ends, leaving a handler still running to init. The pipe
    // carries what the child saw; the grandchild writes to it only when its
    // exec fails (a successful exec closes its end).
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
        // Only calls that are safe after fork in a threaded program.
        close(report[0]);
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid(); // not tied to the game's terminal or process group
            execvp(program, arguments);
            SendHandlerReport(report[1], kHandlerNotRun, errno);
            _exit(127);
        }
        if (grandchild < 0) {
            SendHandlerReport(report[1], kHandlerNotForked, errno);
            _exit(0);
        }
        SendHandlerStatus(report[1], grandchild);
        _exit(0);
    }

    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The exec's failure comes first when there is one.
    SHandlerReport seen{kHandlerRunning, 0};
    SHandlerReport next{};
    while (ReadHandlerReport(report[0], next))
        if (seen.kind != kHandlerNotRun)
            seen = next;
    close(report[0]);
    switch (seen.kind) {
    case kHandlerRunning:
        return kStarted;
    case kHandlerNotRun:
        if (seen.value == ENOENT || seen.value == ENOTDIR)
            return SE_ERR_FNF;
        if (seen.value == EACCES || seen.value == EPERM)
            return SE_ERR_ACCESSDENIED;
        return SE_ERR_OOM;
    case kHandlerExited:
        // xdg-open: 2 for a file that does not exist, 3 and 4 when no
        // handler could open it.
        return seen.value == 0 ? kStarted : seen.value == 2 ? SE_ERR_FNF : SE_ERR_NOASSOC;
    case kHandlerKilled:
        return SE_ERR_NOASSOC;
    default:
        return SE_ERR_OOM;
    }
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
