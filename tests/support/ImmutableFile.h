// A file or folder made immutable (chattr +i) for one test: not even root
// may write, rename over, delete or add to it, where modes stop no root
// process. Made mutable again when the guard goes. Only root may set the
// flag, and only on a file system that keeps it: a test asks Held() and
// skips with the reason otherwise.
#pragma once

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Kelvo::Test {

class CImmutableFile
{
public:
    explicit CImmutableFile(std::string path) : m_Path(std::move(path))
    {
        if (geteuid() != 0) {
            m_Why = "needs root to make " + m_Path + " immutable";
            return;
        }
        m_Held = SetFlag(true);
        if (!m_Held)
            m_Why = m_Path + " cannot be made immutable: " + std::strerror(errno);
    }
    ~CImmutableFile()
    {
        if (m_Held)
            SetFlag(false);
    }
    CImmutableFile(const CImmutableFile&) = delete;
    CImmutableFile& operator=(const CImmutableFile&) = delete;

    bool Held() const { return m_Held; }
    // Why the flag is not held.
    const std::string& Why() const { return m_Why; }

private:
    bool SetFlag(bool on) const
    {
        const int descriptor = open(m_Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        int flags = 0;
        bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        }
        const int error = errno;
        close(descriptor);
        errno = error;
        return done;
    }

    std::string m_Path;
    std::string m_Why;
    bool m_Held = false;
};

// For one row of a table of cases: makes the path immutable in 'held';
// false, the row named as skipped with the reason, where the flag cannot be
// held here.
inline bool HoldImmutableForRow(std::optional<CImmutableFile>& held, const std::string& path, const std::string& row)
{
    held.emplace(path);
    if (held->Held())
        return true;
    std::cout << "[ SKIPPED  ] " << row << ": " << held->Why() << "\n";
    return false;
}

} // namespace Kelvo::Test
