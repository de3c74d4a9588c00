// Shell services of the os layer: the user's folders, opening a link with
// the desktop's handler, and the named mutex that keeps one instance running.
#pragma once

#include "platform/sys/os/Handles.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Kelvo::os {

constexpr int CSIDL_PERSONAL = 5;           // documents
constexpr int CSIDL_DESKTOPDIRECTORY = 16;
constexpr int CSIDL_APPDATA = 26;

// The folder without a trailing separator, from the XDG base and user
// directories: XDG_DATA_HOME (else ~/.local/share) for application data,
// XDG_DESKTOP_DIR / XDG_DOCUMENTS_DIR from the environment or user-dirs.dirs
// (else ~/Desktop, ~/Documents). E_FAIL when no home folder is known.
int32_t SHGetFolderPathW(int csidl, std::u16string& path);

// Only the "open" operation: hands the text to xdg-open as one argument,
// without a shell, and waits a quarter of a second at most for its status.
// Above 32 when xdg-open ended well or is still running then; otherwise an
// error code (2 when there is no xdg-open, 31 when it found no handler).
intptr_t ShellExecuteA(const char* operation, const char* file);

// A lock file held with flock for as long as the handle is open. When another
// handle, in this or another process, holds the name, the handle is still
// returned and the last error is ERROR_ALREADY_EXISTS.
HANDLE CreateMutexW(std::u16string_view name);

} // namespace Kelvo::os
