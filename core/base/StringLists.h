// Splitting a text into pieces and joining pieces into a text.
#pragma once

#include <string>
#include <vector>

namespace Kelvo {

// Pieces between any of the delimiter characters; with trim, the text and
// every piece lose spaces, tabs and line ends at both ends.
void SplitString(const std::string& text, std::vector<std::string>& out, const char* delimiters, bool trim);
// The separator may be null (no separator).
void JoinStrings(const std::vector<std::string>& items, std::string& out, const char* separator, bool trim);

} // namespace Kelvo
