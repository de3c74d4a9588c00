// The standard <regex> is the reference here; g++ 12 reports a false "may be
// used uninitialized" inside its compiler's std::function states.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "platform/sys/regex/Regex.h"

#include "core/base/Log.h"
#include "platform/sys/regex/SimplePattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>

namespace Kelvo {
namespace {

// The console and music debug commands split lines into words this way.
constexpr const char* kWordPattern = "[.A-Za-z0-9_-]+\\b";
// The hit-map builder's test for a PNG file name.
constexpr const char* kPngPattern = "[^\\\\/:*?\"<>|]+[.]PNG";
// The curve manager's pack names in the configuration.
constexpr const char* kPackPattern = R"([^\\/:*?"<>|]+\.curves)";

TEST(RegexFindAll, ReturnsEveryMatchInOrder)
{
    struct Case { const char* pattern; const char* text; std::vector<std::string> words; };
    const Case cases[] = {
        {kWordPattern, "cd..", {"cd"}},
        {kWordPattern, "cd folder/sub next", {"cd", "folder", "sub", "next"}},
        {kWordPattern, "  ", {}},
        {"a", "banana", {"a", "a", "a"}},
        {"", "", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegexFindAll(c.pattern, c.text), c.words) << c.pattern << " in " << c.text;
}

TEST(RegexFindAll, EmptyMatchesEndTheWalk)
{
    // Matches the empty text at every position: the walk must still end.
    std::vector<std::string> found = RegexFindAll("x*", "abxxc");
    EXPECT_FALSE(found.empty());
    EXPECT_LE(found.size(), 6u);
    EXPECT_NE(std::find(found.begin(), found.end(), "xx"), found.end());
}

TEST(RegexSearch, MatchesAnywhereCaseSensitively)
{
    EXPECT_TRUE(RegexSearch(kPngPattern, "TEXTURES/BUTTON.PNG"));
    EXPECT_TRUE(RegexSearch("PNG", "A.PNG.BAK"));
    EXPECT_FALSE(RegexSearch(kPngPattern, "textures/button.png"));
    EXPECT_FALSE(RegexSearch("[.]DDS", "BUTTON.PNG"));
    EXPECT_TRUE(RegexSearch("^abc$", "abc"));
    EXPECT_FALSE(RegexSearch("^abc$", "xabc"));
}

TEST(RegexFullMatch, MatchesTheWholeTextOnly)
{
    struct Case { const char* pattern; const char* text; bool whole; };
    const Case cases[] = {
        {kPngPattern, "TEXTURES/BUTTON.PNG", false}, // the class excludes "/"
        {kPngPattern, "BUTTON.PNG", true},
        {kPngPattern, "BUTTON.PNG.BAK", false},
        {"[.]PNG", "A.PNG", false},
        {".*[.]PNG", "A.PNG", true},
        // A lazy repeat prefers less, yet the whole text still matches.
        {"a*?", "aaa", true},
        {"a+?b", "aaab", true},
        {"", "", true},
        {"", "x", false},
        // Alternatives and groups run on the standard library.
        {"a|ab", "ab", true},
        {"(x|y)+", "xyx", true},
        {"(x|y)+", "xyz", false},
        {"abc$", "abc", true},
        {"^abc", "abcd", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegexFullMatch(c.pattern, c.text), c.whole) << c.pattern << " on " << c.text;
}

TEST(RegexFullMatch, AgreesWithTheStandardLibraryOnPlainPatterns)
{
    const std::vector<std::string> patterns = {kWordPattern, kPngPattern, kPackPattern, "x*", "a*?b?", "[ab]+?a", "\\bab"};
    std::mt19937 random(7);
    for (const std::string& pattern : patterns) {
        const std::regex reference(pattern, std::regex::ECMAScript);
        for (int round = 0; round < 300; ++round) {
            std::string text;
            const int length = static_cast<int>(random() % 8);
            for (int i = 0; i < length; ++i)
                text += "ab.x PNG/"[random() % 9];
            EXPECT_EQ(RegexFullMatch(pattern, text), std::regex_match(text, reference)) << pattern << " on " << text;
        }
    }
}

TEST(RegexReplace, ReplacesEveryMatch)
{
    EXPECT_EQ(RegexReplace("[.]PNG", "TEXTURES/BUTTON.PNG", "_hitmap.bmp"), "TEXTURES/BUTTON_hitmap.bmp");
    EXPECT_EQ(RegexReplace("o", "foo boo", "0"), "f00 b00");
    EXPECT_EQ(RegexReplace("z", "abc", "y"), "abc");
}

// What the standard library answers, as the kit's callers see it.
std::vector<std::string> StandardFindAll(const std::regex& re, const std::string& text)
{
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
        found.push_back(it->str());
    return found;
}

// Plain patterns run on the kit's own matcher: it finds what std::regex
// finds, match for match, on hand-picked and random texts.
TEST(Regex, PlainPatternsMatchAsTheStandardLibraryDoes)
{
    const std::vector<std::string> patterns = {
        kWordPattern, kPngPattern, kPackPattern, R"([^\\/:*?"<>|]+\.png)", "[.]PNG", "a", "x*", "^abc$",
        "\\bcd\\b", "\\Bc", "a+?", "a*?b", "ab?c", "a??b", "[^a-c]*x", ".", "\\d+\\.\\w*", "\\s\\S", "[-a]+",
        "[a-]+", "[\\]x]+", "[\\d.]+", "[^\\W_]+", "^a|", "^", "$", "\\.$", ""};
    const std::vector<std::string> texts = {
        "", "abc", "cd..", "cd folder/sub next", "TEXTURES/BUTTON.PNG", "a.png.bak", "x.curves;y.curves|z.curves",
        "../packs/Extra.curves|sub\\more.curves|C:last.curves", "abxxc", "aab acb ac", "9.5x 12.a_b", "\n\r.\t"};
    std::mt19937 random(11);
    const std::string alphabet = "abcx.curvesPNG/\\:|_- 9\n";
    std::vector<std::string> all = texts;
    for (int i = 0; i < 200; ++i) {
        std::string text(random() % 24, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        all.push_back(text);
    }
    // The engine's own patterns take the matcher's way.
    for (const char* pattern : {kWordPattern, kPngPattern, kPackPattern, "[.]PNG"})
        EXPECT_TRUE(CSimplePattern().Compile(pattern)) << pattern;
    for (const char* pattern : {"(a)", "a|b", "a{2}", "\\1", "[[:alpha:]]", "[]", "a**", "\\b+", "[z-a]"})
        EXPECT_FALSE(CSimplePattern().Compile(pattern)) << pattern;
    for (const std::string& pattern : patterns) {
        std::regex re;
        try {
            re.assign(pattern, std::regex::ECMAScript);
        } catch (const std::regex_error&) {
            continue;
        }
        for (const std::string& text : all) {
            SCOPED_TRACE(::testing::Message() << "/" << pattern << "/ in \"" << text << "\"");
            EXPECT_EQ(RegexFindAll(pattern, text), StandardFindAll(re, text));
            EXPECT_EQ(RegexSearch(pattern, text), std::regex_search(text, re));
            EXPECT_EQ(RegexReplace(pattern, text, "<>"), std::regex_replace(text, re, "<>"));
            EXPECT_EQ(RegexReplace(pattern, text, "[$&]"), std::regex_replace(text, re, "[$&]"));
        }
    }
}

// The engine's patterns over texts far longer than any name (a configured
// list of curve packs, a console line) cost no stack; other patterns refuse
// such texts with a log line.
TEST(Regex, LongTextsDoNotExhaustTheStack)
{
    const std::string longName(200000, 'a');
    EXPECT_EQ(RegexFindAll(kPackPattern, longName + ".curves|b.curves"),
              (std::vector<std::string>{longName + ".curves", "b.curves"}));
    EXPECT_TRUE(RegexSearch(kPngPattern, longName + ".PNG"));
    EXPECT_FALSE(RegexSearch(kPngPattern, longName));
    std::string line;
    for (int i = 0; i < 20000; ++i)
        line += "word ";
    EXPECT_EQ(RegexFindAll(kWordPattern, line).size(), 20000u);
    EXPECT_EQ(RegexReplace("[.]PNG", longName + ".PNG", "_hitmap.bmp"), longName + "_hitmap.bmp");

    std::vector<std::string> lines;
    SetLogSink([&](const std::string& logged) { lines.push_back(logged); });
    const std::string tooLong(kMaxRegexTextLength + 1, 'a');
    EXPECT_FALSE(RegexSearch("(a|b)+", tooLong));
    EXPECT_TRUE(RegexFindAll("(a|b)+", longName).empty());
    EXPECT_EQ(RegexReplace("(a)", tooLong, "b"), tooLong);
    SetLogSink({});
    EXPECT_EQ(lines.size(), 3u);
    const std::string longest(kMaxRegexTextLength, 'a');
    EXPECT_EQ(RegexFindAll("(a|b)+", longest), std::vector<std::string>{longest});
}

TEST(Regex, BadPatternMatchesNothingAndLogs)
{
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(RegexSearch("(unclosed", "unclosed"));
    EXPECT_TRUE(RegexFindAll("[z-a]", "abc").empty());
    EXPECT_EQ(RegexReplace("*", "text", "x"), "text");
    SetLogSink({});
    EXPECT_EQ(lines.size(), 3u);
    // A good pattern after a bad one compiles afresh.
    EXPECT_TRUE(RegexSearch("b", "abc"));
}

} // namespace
} // namespace Kelvo
