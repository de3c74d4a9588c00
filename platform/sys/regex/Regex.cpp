// g++ 12 reports a false "may be used uninitialized" inside the standard
// <regex> compiler's std::function states; the warning points into library
// headers, so it is silenced for the whole of this file.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "platform/sys/regex/Regex.h"

#include "core/base/Log.h"
#include "platform/sys/regex/SimplePattern.h"

#include <optional>
#include <regex>

namespace Kelvo {
namespace {

struct SCompiled
{
    // Plain patterns run on the engine's own matcher; the rest on std::regex
    // (made for a plain one only when a replacement needs its formatting).
    bool simple = false;
    CSimplePattern plain;
    // The plain pattern between "^" and "$", made at the first whole-text test.
    std::optional<CSimplePattern> anchored;
    bool anchoredPlain = false;
    std::optional<std::regex> regex;
};

// Callers such as the file search test one pattern against many names in a
// row; the last compiled pattern is kept per thread. Null for a bad pattern.
SCompiled* Compile(const std::string& pattern)
{
    thread_local std::string s_Pattern;
    thread_local std::optional<SCompiled> s_Compiled;
    thread_local bool s_Valid = false;
    if (s_Compiled && s_Pattern == pattern)
        return s_Valid ? &*s_Compiled : nullptr;

    s_Pattern = pattern;
    s_Compiled.emplace();
    s_Compiled->simple = s_Compiled->plain.Compile(pattern);
    s_Valid = true;
    if (!s_Compiled->simple) {
        try {
            s_Compiled->regex.emplace(pattern, std::regex::ECMAScript);
        } catch (const std::regex_error& error) {
            s_Valid = false;
            Log("Regex: bad pattern \"%s\": %s", pattern.c_str(), error.what());
        }
    }
    return s_Valid ? &*s_Compiled : nullptr;
}

// std::regex recurses per character: texts past this length (far above any
// name or console line) are refused rather than risk the stack.
bool FitsStandardMatcher(const std::string& pattern, const std::string& text)
{
    if (text.size() <= kMaxRegexTextLength)
        return true;
    Log("Regex: a text of %zu characters is too long for \"%s\"", text.size(), pattern.c_str());
    return false;
}

// Every match as the standard library's iterator walks them: after an empty
// match, a non-empty one at the same place, else the search moves on by one.
template <class FFound>
void EachMatch(const CSimplePattern& pattern, const std::string& text, FFound found)
{
    size_t begin = 0, end = 0;
    if (!pattern.Find(text, 0, false, begin, end))
        return;
    for (;;) {
        found(begin, end);
        size_t from = end;
        if (begin == end) {
            if (end == text.size())
                return;
            size_t hereBegin = 0, hereEnd = 0;
            if (pattern.Find(text, end, true, hereBegin, hereEnd)) {
                begin = hereBegin;
                end = hereEnd;
                continue;
            }
            ++from;
        }
        if (!pattern.Find(text, from, false, begin, end))
            return;
    }
}

} // namespace

bool RegexSearch(const std::string& pattern, const std::string& text)
{
    SCompiled* compiled = Compile(pattern);
    if (!compiled)
        return false;
    if (compiled->simple) {
        size_t begin = 0, end = 0;
        return compiled->plain.Find(text, 0, false, begin, end);
    }
    if (!FitsStandardMatcher(pattern, text))
        return false;
    try {
        return std::regex_search(text, *compiled->regex);
    } catch (const std::regex_error& error) {
        Log("Regex: search with \"%s\" failed: %s", pattern.c_str(), error.what());
        return false;
    }
}

bool RegexFullMatch(const std::string& pattern, const std::string& text)
{
    SCompiled* compiled = Compile(pattern);
    if (!compiled)
        return false;
    if (compiled->simple) {
        // A plain pattern has no alternatives, so anchoring needs no group;
        // the anchored run finds a whole-text match wherever one exists,
        // also past a lazy repeat's shorter first choice.
        if (!compiled->anchored) {
            compiled->anchored.emplace();
            compiled->anchoredPlain = compiled->anchored->Compile("^" + pattern + "$");
        }
        size_t begin = 0, end = 0;
        if (compiled->anchoredPlain)
            return compiled->anchored->Find(text, 0, false, begin, end);
    }
    if (!FitsStandardMatcher(pattern, text))
        return false;
    try {
        if (!compiled->regex)
            compiled->regex.emplace(pattern, std::regex::ECMAScript);
        return std::regex_match(text, *compiled->regex);
    } catch (const std::regex_error& error) {
        Log("Regex: match with \"%s\" failed: %s", pattern.c_str(), error.what());
        return false;
    }
}

std::vector<std::string> RegexFindAll(const std::string& pattern, const std::string& text)
{
    std::vector<std::string> found;
    SCompiled* compiled = Compile(pattern);
    if (!compiled)
        return found;
    if (compiled->simple) {
        EachMatch(compiled->plain, text,
                  [&](size_t begin, size_t end) { found.push_back(text.substr(begin, end - begin)); });
        return found;
    }
    if (!FitsStandardMatcher(pattern, text))
        return found;
    try {
        for (std::sregex_iterator it(text.begin(), text.end(), *compiled->regex), end; it != end; ++it)
            found.push_back(it->str());
    } catch (const std::regex_error& error) {
        Log("Regex: search with \"%s\" failed: %s", pattern.c_str(), error.what());
        found.clear();
    }
    return found;
}

std::string RegexReplace(const std::string& pattern, const std::string& text, const std::string& replacement)
{
    SCompiled* compiled = Compile(pattern);
    if (!compiled)
        return text;
    // "$" sequences in the replacement are the standard library's to format.
    if (compiled->simple && replacement.find('$') == std::string::npos) {
        std::string out;
        size_t last = 0;
        EachMatch(compiled->plain, text, [&](size_t begin, size_t end) {
            out.append(text, last, begin - last);
            out += replacement;
            last = end;
        });
        out.append(text, last);
        return out;
    }
    if (!FitsStandardMatcher(pattern, text))
        return text;
    try {
        if (!compiled->regex)
            compiled->regex.emplace(pattern, std::regex::ECMAScript);
        return std::regex_replace(text, *compiled->regex, replacement);
    } catch (const std::regex_error& error) {
        Log("Regex: replace with \"%s\" failed: %s", pattern.c_str(), error.what());
        return text;
    }
}

} // namespace Kelvo
