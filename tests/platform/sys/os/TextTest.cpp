#include "platform/sys/os/Text.h"

#include <gtest/gtest.h>

namespace Kelvo::os {
namespace {

struct DecodeCase
{
    std::string utf8;
    std::u16string wide;
};

TEST(OsText, Utf8ToUtf16ReplacesEachIllFormedSubpart)
{
    const DecodeCase cases[] = {
        {"", u""},
        {"plain", u"plain"},
        {"\xC2\xA9", u"\u00A9"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF4\x8F\xBF\xBF", std::u16string{0xDBFF, 0xDFFF}},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\x80", u"\uFFFD"},                      // stray continuation
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong lead is never valid
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},  // overlong three-byte form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xE2\x82" "A", u"\uFFFDA"},             // truncated sequence is one replacement
        {"\xF0\x9F\x98", u"\uFFFD"},              // truncated at the end
        {"\xFF\xFE", u"\uFFFD\uFFFD"},
    };
    for (const DecodeCase& c : cases) {
        std::u16string out = u"stale";
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, c.utf8, out), static_cast<int>(c.wide.size()));
        EXPECT_EQ(out, c.wide) << testing::PrintToString(c.utf8);
    }
}

TEST(OsText, Utf16ToUtf8PairsSurrogatesAndReplacesLoneOnes)
{
    const DecodeCase cases[] = {
        {"", u""},
        {"\xC2\xA9\xE2\x82\xAC", u"\u00A9\u20AC"},
        {"\xF0\x9F\x98\x80", std::u16string{0xD83D, 0xDE00}},
        {"\xEF\xBF\xBD" "x", std::u16string{0xD83D, u'x'}},
        {"\xEF\xBF\xBD", std::u16string{0xDE00}},
        {"\xEF\xBF\xBD\xEF\xBF\xBD", std::u16string{0xDE00, 0xD83D}},
    };
    for (const DecodeCase& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(WideCharToMultiByte(CP_UTF8, c.wide, out), static_cast<int>(c.utf8.size()));
        EXPECT_EQ(out, c.utf8);
    }
}

TEST(OsText, OtherCodePagesAreRefused)
{
    std::u16string wide = u"stale";
    EXPECT_EQ(MultiByteToWideChar(1252, "abc", wide), 0);
    EXPECT_TRUE(wide.empty());
    std::string narrow = "stale";
    EXPECT_EQ(WideCharToMultiByte(1252, u"abc", narrow), 0);
    EXPECT_TRUE(narrow.empty());
}

} // namespace
} // namespace Kelvo::os
