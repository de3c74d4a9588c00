// The regular-expression kit: ECMAScript patterns. Plain patterns (the
// engine's own: characters, classes, repeats of one of them, "^", "$",
// "\b") run on a matcher without recursion over texts of any length; the
// rest run on the standard library, which recurses per character, over
// texts of at most kMaxRegexTextLength characters (a longer one is logged
// and matches nothing). A pattern that does not compile is logged and
// matches nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Kelvo {

constexpr size_t kMaxRegexTextLength = 2048;

// True when the pattern matches somewhere in the text.
bool RegexSearch(const std::string& pattern, const std::string& text);

// True when the pattern matches the whole text, as "^(?:pattern)$" would.
bool RegexFullMatch(const std::string& pattern, const std::string& text);

// Every non-overlapping match, left to right; an empty match moves the
// search on by one character, so the walk always ends.
std::vector<std::string> RegexFindAll(const std::string& pattern, const std::string& text);

// The text with every match replaced ("$&" and "$1" refer to the match).
// A bad pattern gives the text unchanged.
std::string RegexReplace(const std::string& pattern, const std::string& text, const std::string& replacement);

} // namespace Kelvo
