// Files and folders of the os layer. Paths are UTF-16 as on Windows and may
// use '/' or '\' as separator. A path component that does not exist is looked
// up again ignoring ASCII case, since data made on Windows does not keep the
// case of its file names.
#pragma once

#include "platform/sys/os/Handles.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace Kelvo::os {

// The path as the system takes it: UTF-8, '/' separators, case repaired where
// a differently cased entry exists on disk.
std::string NativePath(std::u16string_view path);

// Standard streams; directories are refused. The stream is not inherited by
// child programs.
FILE* _wfopen(std::u16string_view path, std::u16string_view mode);

// Low-level files, binary always.
constexpr int _O_RDONLY = 0x0000;
constexpr int _O_WRONLY = 0x0001;
constexpr int _O_APPEND = 0x0008;
constexpr int _O_BINARY = 0x8000;

// Opens existing files only; -1 on failure, directories included.
int _wopen(std::u16string_view path, int flags);
int _close(int fd);
int _read(int fd, void* buffer, uint32_t count);
int _write(int fd, const void* buffer, uint32_t count);
int64_t _lseek(int fd, int64_t offset, int origin);
// Has the system write the file's bytes through to the disk; 0, or -1 with
// errno set.
int _commit(int fd);
// The descriptor of a standard stream.
int _fileno(FILE* file);
// 1 at the end, 0 before it, -1 for a bad descriptor.
int _eof(int fd);

// 0 on success. Unlike on Windows an existing target is replaced, which is
// what saving through a temporary file relies on.
int _wrename(std::u16string_view oldName, std::u16string_view newName);
// Has the system write the folder's entries through to the disk, so that a
// file renamed into it stays renamed after a power cut; 0, or -1 with errno
// set. (Windows journals a rename by itself; Linux needs this.)
int _commitFolder(std::u16string_view path);

// Fail with ERROR_ALREADY_EXISTS or ERROR_PATH_NOT_FOUND (missing parent) among others.
bool CreateDirectoryW(std::u16string_view path);
bool RemoveDirectoryW(std::u16string_view path);
bool DeleteFileW(std::u16string_view path);

constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x01;
constexpr uint32_t FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr uint32_t FILE_ATTRIBUTE_REPARSE_POINT = 0x400;

struct WIN32_FIND_DATAW
{
    // Read-only without the owner's write permission, hidden for names
    // beginning with '.', a reparse point for a symbolic link (with the
    // directory bit when it leads to a directory).
    uint32_t dwFileAttributes = 0;
    uint32_t nFileSizeHigh = 0;
    uint32_t nFileSizeLow = 0;
    std::u16string cFileName;
};

// The pattern is a folder followed by a name in which '*' and '?' are
// wildcards ("*.*" matches every name, as on Windows), compared ignoring
// case. Lists "." and "..". Null (ERROR_FILE_NOT_FOUND) when nothing matches.
HANDLE FindFirstFileW(std::u16string_view pattern, WIN32_FIND_DATAW* data);
// False with ERROR_NO_MORE_FILES at the end.
bool FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data);
bool FindClose(HANDLE find);

// The running executable's full path.
bool GetModuleFileNameW(std::u16string& path);

} // namespace Kelvo::os
