#include "platform/sys/regex/Regex.h"

#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kelvo {
namespace {

// The console and music debug commands split lines into words this way.
constexpr const char* kWordPattern = "[.A-Za-z0-9_-]+\\b";
// The hit-map builder's test for a PNG file name.
constexpr const char* kPngPattern = "[^\\\\/:*?\"<>|]+[.]PNG";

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

TEST(RegexReplace, ReplacesEveryMatch)
{
    EXPECT_EQ(RegexReplace("[.]PNG", "TEXTURES/BUTTON.PNG", "_hitmap.bmp"), "TEXTURES/BUTTON_hitmap.bmp");
    EXPECT_EQ(RegexReplace("o", "foo boo", "0"), "f00 b00");
    EXPECT_EQ(RegexReplace("z", "abc", "y"), "abc");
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
