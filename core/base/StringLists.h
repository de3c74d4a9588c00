// Splitting a text into pieces, joining pieces into a text, and reading the
// escapes of texts typed into one-line fields.
#pragma once

#include <string>
#include <vector>

namespace Kelvo {

// Pieces between any of the delimiter characters; with trim, the text and
// every piece lose spaces, tabs and line ends at both ends.
void SplitString(const std::string& text, std::vector<std::string>& out, const char* delimiters, bool trim);
// The separator may be null (no separator).
void JoinStrings(const std::vector<std::string>& items, std::string& out, const char* separator, bool trim);
// In place, left to right: backslash and "n" become a line break, two
// backslashes one backslash; any other backslash stays as written.
void UnescapeText(std::string& text);
// Empty once spaces, tabs and line ends are trimmed, or a ";" as the very
// first character (after leading spaces it is no comment).
bool IsBlankOrCommentLine(const std::string& line);

} // namespace Kelvo
