#include "fuzz/FuzzTargets.h"

#include "platform/sys/os/Shell.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Kelvo::Fuzz {
namespace {

// An environment variable set or removed for the life of the object.
class CScopedVariable
{
public:
    CScopedVariable(const char* name, const char* value) : m_Name(name)
    {
        if (const char* previous = std::getenv(name))
            m_Previous = previous;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~CScopedVariable()
    {
        if (m_Previous)
            setenv(m_Name, m_Previous->c_str(), 1);
        else
            unsetenv(m_Name);
    }
    CScopedVariable(const CScopedVariable&) = delete;
    CScopedVariable& operator=(const CScopedVariable&) = delete;

private:
    const char* m_Name;
    std::optional<std::string> m_Previous;
};

} // namespace

// The bytes as the per-user folders file "user-dirs.dirs" of the
// configuration folder, asked for the desktop and documents folders (and
// the data folder, which does not read it): each answer is an absolute
// path without a trailing separator.
int FuzzUserFolders(const uint8_t* data, size_t size)
{
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(error) / ("kelvo_fuzz_config_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / "user-dirs.dirs";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        const CScopedVariable home("HOME", "/home/fuzz");
        const CScopedVariable config("XDG_CONFIG_HOME", folder.c_str());
        const CScopedVariable desktop("XDG_DESKTOP_DIR", nullptr);
        const CScopedVariable documents("XDG_DOCUMENTS_DIR", nullptr);
        const CScopedVariable dataHome("XDG_DATA_HOME", nullptr);
        for (const int csidl : {os::CSIDL_DESKTOPDIRECTORY, os::CSIDL_PERSONAL, os::CSIDL_APPDATA}) {
            std::u16string path;
            if (os::SHGetFolderPathW(csidl, path) != os::S_OK || path.empty() || path[0] != u'/' ||
                (path.size() > 1 && path.back() == u'/'))
                __builtin_trap();
        }
    }
    std::filesystem::remove_all(folder, error);
    return 0;
}

} // namespace Kelvo::Fuzz
