// The regular-expression kit: ECMAScript patterns on the standard library.
// A pattern that does not compile is logged and matches nothing.
#pragma once

#include <string>
#include <vector>

namespace Kelvo {

// True when the pattern matches somewhere in the text.
bool RegexSearch(const std::string& pattern, const std::string& text);

// Every non-overlapping match, left to right; an empty match moves the
// search on by one character, so the walk always ends.
std::vector<std::string> RegexFindAll(const std::string& pattern, const std::string& text);

// The text with every match replaced ("$&" and "$1" refer to the match).
// A bad pattern gives the text unchanged.
std::string RegexReplace(const std::string& pattern, const std::string& text, const std::string& replacement);

} // namespace Kelvo
