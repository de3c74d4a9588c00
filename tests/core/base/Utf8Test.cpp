#include <gtest/gtest.h>

#include "core/base/Utf8.h"

#include <clocale>
#include <string>

namespace Kelvo {
namespace {

// "a", "ä" (two bytes), "€" (three bytes), "😀" (four bytes).
const std::string kMixed = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80";

TEST(Utf8Test, CharactersAreCountedAndDecodedByTheirLeadByte)
{
    EXPECT_EQ(Utf8Length(kMixed), 4);
    EXPECT_EQ(Utf8Length(""), 0);
    EXPECT_EQ(Utf8Length("\x80\xFF"), 2);
    const char* p = kMixed.data();
    const char* end = p + kMixed.size();
    EXPECT_EQ(Utf8DecodeNext(p, end), 'a');
    EXPECT_EQ(Utf8DecodeNext(p, end), 0xE4u);
    EXPECT_EQ(Utf8DecodeAt(p, end), 0x20ACu);
    EXPECT_EQ(Utf8DecodeNext(p, end), 0x1F600u);
    EXPECT_EQ(p, end);
    EXPECT_EQ(Utf8DecodeNext(p, end), 0u);
}

TEST(Utf8Test, ASequenceCutByTheEndIsReadWithoutReadingPastIt)
{
    const std::string cut = "a\xE2\x82";
    EXPECT_EQ(Utf8Length(cut), 2);
    const char* p = cut.data() + 1;
    const char* end = cut.data() + cut.size();
    EXPECT_EQ(Utf8DecodeNext(p, end), 0x2080u);
    EXPECT_EQ(p, end);
    EXPECT_EQ(Utf8Substr(cut, 1, 1), "\xE2\x82");
}

TEST(Utf8Test, SubstringsCountCharacters)
{
    const std::string twoChars = "a\xC3\xA4";
    EXPECT_EQ(Utf8Substr(twoChars, 1, 5), "\xC3\xA4");
    EXPECT_EQ(Utf8Substr(twoChars, 2, 1), "");
    EXPECT_EQ(Utf8Substr(kMixed, 1, 2), "\xC3\xA4\xE2\x82\xAC");
    EXPECT_EQ(Utf8Substr(kMixed, 2, -1), "\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8Substr(kMixed, 0, 0), "");
}

TEST(Utf8Test, ErasingAndInsertingWorkOnWholeCharacters)
{
    std::string text = "a\xC3\xA4z";
    Utf8Erase(text, 1, 1);
    EXPECT_EQ(text, "az");
    Utf8Erase(text, 1, 10);
    EXPECT_EQ(text, "a");

    struct SCase
    {
        uint32_t CodePoint;
        const char* Encoded;
    };
    const SCase cases[] = {{0x41, "A"}, {0xE4, "\xC3\xA4"}, {0x20AC, "\xE2\x82\xAC"}, {0x1F600, "\xF0\x9F\x98\x80"}};
    for (const SCase& c : cases) {
        std::string s = "xy";
        size_t after = Utf8InsertAt(s, 1, c.CodePoint);
        EXPECT_EQ(s, std::string("x") + c.Encoded + "y");
        EXPECT_EQ(after, 1 + std::string(c.Encoded).size());
    }
    std::string s = kMixed;
    size_t after = Utf8InsertCodePoint(s, 2, 'b');
    EXPECT_EQ(s, "a\xC3\xA4" "b\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(after, 4u);
    std::string tail = "ab";
    EXPECT_EQ(Utf8InsertCodePoint(tail, 9, 'c'), 3u);
    EXPECT_EQ(tail, "abc");
    EXPECT_EQ(Utf8Advance(kMixed, 0, 3), 6u);
    EXPECT_EQ(Utf8Advance(kMixed, 0, 99), kMixed.size());
}

TEST(Utf8Test, LowerCasingKeepsTheBytesOfWhatItDoesNotChange)
{
    const struct
    {
        const char* m_Text;
        const char* m_Lower;
    } cases[] = {
        {"Textures/Door.PNG", "textures/door.png"},
        {"", ""},
        // Characters without a lower case, a stray continuation byte, a
        // sequence cut by the end.
        {"A\xC3\x84\xE2\x82\xAC\xF0\x9F\x98\x80Z", "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80z"},
        {"X\x80Y", "x\x80y"},
        {"Q\xE2\x82", "q\xE2\x82"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToLowerUtf8(c.m_Text), c.m_Lower) << c.m_Text;
}

TEST(Utf8Test, LowerCasingFoldsEveryLetterInAnyLocale)
{
    // The program runs in the C locale, which knows only A to Z.
    ASSERT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
    // "ÄÖ" and Cyrillic "Я" to "äö" and "я".
    EXPECT_EQ(ToLowerUtf8("\xC3\x84\xC3\x96.PNG"), "\xC3\xA4\xC3\xB6.png");
    EXPECT_EQ(ToLowerUtf8("\xD0\xAF"), "\xD1\x8F");
}

} // namespace
} // namespace Kelvo
