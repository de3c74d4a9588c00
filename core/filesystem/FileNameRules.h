// How data names are compared and which paths from data are acceptable.
// Data is authored on Windows: "\" separates folders and letters compare
// without case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Kelvo {

// ASCII letters compare as lower case; other bytes as they are.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view text);

struct NoCaseLess
{
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareNoCase(a, b) < 0; }
};

// A path from data that stays below the folder it is taken in: not empty, not
// absolute ("/", "\" or a drive letter), no ".." component.
bool IsContainedRelativePath(std::string_view path);

// One plain folder-name component: not empty, only ASCII letters, digits,
// "_" and "-".
bool IsPlainFolderName(std::string_view name);

// True when any "/" or "\" separated component of the path is "..".
bool HasParentComponent(std::string_view path);

// The text cut at every delimiter character, each piece trimmed of blanks,
// tabs and line ends; empty pieces are dropped (a list of names never holds
// an empty one).
std::vector<std::string> SplitTrimmedList(std::string_view text, std::string_view delimiters);

// The path with "\" turned into "/".
std::string ToForwardSlashes(std::string_view path);

} // namespace Kelvo
