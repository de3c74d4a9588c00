// g++ 12 reports a false "may be used uninitialized" inside the standard
// <regex> compiler's std::function states; the warning points into library
// headers, so it is silenced for the whole of this file.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "platform/sys/regex/Regex.h"

#include "core/base/Log.h"

#include <optional>
#include <regex>

namespace Kelvo {
namespace {

// Callers such as the file search test one pattern against many names in a
// row; the last compiled pattern is kept per thread.
const std::regex* Compile(const std::string& pattern)
{
    thread_local std::string s_Pattern;
    thread_local std::optional<std::regex> s_Regex;
    thread_local bool s_Valid = false;
    if (s_Regex && s_Pattern == pattern)
        return s_Valid ? &*s_Regex : nullptr;

    s_Pattern = pattern;
    try {
        s_Regex.emplace(pattern, std::regex::ECMAScript);
        s_Valid = true;
    } catch (const std::regex_error& error) {
        s_Regex.emplace();
        s_Valid = false;
        Log("Regex: bad pattern \"%s\": %s", pattern.c_str(), error.what());
    }
    return s_Valid ? &*s_Regex : nullptr;
}

} // namespace

bool RegexSearch(const std::string& pattern, const std::string& text)
{
    const std::regex* re = Compile(pattern);
    if (!re)
        return false;
    try {
        return std::regex_search(text, *re);
    } catch (const std::regex_error& error) {
        Log("Regex: search with \"%s\" failed: %s", pattern.c_str(), error.what());
        return false;
    }
}

std::vector<std::string> RegexFindAll(const std::string& pattern, const std::string& text)
{
    std::vector<std::string> found;
    const std::regex* re = Compile(pattern);
    if (!re)
        return found;
    try {
        for (std::sregex_iterator it(text.begin(), text.end(), *re), end; it != end; ++it)
            found.push_back(it->str());
    } catch (const std::regex_error& error) {
        Log("Regex: search with \"%s\" failed: %s", pattern.c_str(), error.what());
        found.clear();
    }
    return found;
}

std::string RegexReplace(const std::string& pattern, const std::string& text, const std::string& replacement)
{
    const std::regex* re = Compile(pattern);
    if (!re)
        return text;
    try {
        return std::regex_replace(text, *re, replacement);
    } catch (const std::regex_error& error) {
        Log("Regex: replace with \"%s\" failed: %s", pattern.c_str(), error.what());
        return text;
    }
}

} // namespace Kelvo
