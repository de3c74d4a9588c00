// Paths and folders: the program's path forms, the user's folders, the
// executable's own path, creating, deleting and renaming, and opening links.
// '/' and '\' both separate folders.
#pragma once

#include <string>

namespace Kelvo {

class IHost;

// The application's host, set by engine creation and cleared by teardown.
void SetPlatformHost(IHost* host);
IHost* GetPlatformHost();
// The window of the host lives on a higher floor, which installs how it is
// minimised when a link has opened.
void SetHostMinimiser(void (*minimise)(IHost* host));

// "program_data:" paths lie in the user's application-data folder (a path
// that is only a beginning of that prefix, the empty one included, is that
// folder itself); paths with a drive letter or a leading separator are used
// unchanged; any other path lies in the executable's folder.
std::u16string ResolvePath(const std::string& path);
std::string ResolveFilePath(const std::string& path);

// The user's folders, each ending in '/'; empty when unknown.
std::u16string GetAppDataFolder();
std::u16string GetDesktopFolder();
std::u16string GetDocumentsFolder();

std::u16string GetExecutablePath(bool withExtension);
std::u16string GetExecutableName(bool withExtension);
// Ends in '/'.
std::u16string GetExecutableFolder();
// The path without the extension of its last component, when that has one
// (a name that only begins with '.' has none).
std::u16string CutExtension(const std::u16string& path);

// Makes the folder and every missing parent; an existing folder is fine.
void CreateDirectoryRecursive(const std::u16string& path);
bool DeleteResolvedFile(const std::string& path);
// Deletes the files and sub-folders, skipping folders whose name begins with
// '.'; symbolic links are removed, never followed. Entries that cannot be
// deleted are left.
void DeleteFolderContents(const std::u16string& path, bool removeFolder);
// Replaces an existing file of the new name; the rename is flushed to the
// disk with the folder that holds it.
bool RenameFile(const std::u16string& oldName, const std::u16string& newName);
void ToBackslashes(std::string& text);

// Hands the link to the desktop's handler; false when none could be started.
// An opened link minimises the host's window, so the browser is in front.
bool OpenUrl(const std::string& url);

} // namespace Kelvo
