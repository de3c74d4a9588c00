#include "widgets/LineBreaking.h"

#include "tests/widgets/LabelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Lines = std::vector<std::string>;

struct SWrapCase
{
    const char* text;
    float width;
    Lines lines;
};

// Every character of the font is 10 pixels wide; newlines take no room.
TEST(WrapText, BreaksAtOpportunitiesWithinTheWidth)
{
    const SWrapCase cases[] = {
        // The space stays at the end of the line it ends.
        {"hello world", 80.0f, {"hello ", "world"}},
        // Inclusive: exactly wide enough stays one line.
        {"hello world", 110.0f, {"hello world"}},
        {"hello world", 109.0f, {"hello ", "world"}},
        // The last opportunity before the first character that does not fit;
        // a space that itself does not fit is that character.
        {"aa bb cc dd", 80.0f, {"aa bb ", "cc dd"}},
        {"aa bb cc dd", 90.0f, {"aa bb cc ", "dd"}},
        // A word wider than the width stays whole; the next word starts a line.
        {"abcdefghij kl", 30.0f, {"abcdefghij ", "kl"}},
        {"ab abcdefghij kl", 30.0f, {"ab ", "abcdefghij ", "kl"}},
        // Newlines always end a line; a final one adds an empty line.
        {"abc\n", 1000.0f, {"abc", ""}},
        {"a\nb", 1000.0f, {"a", "b"}},
        {"a\n\nb", 1000.0f, {"a", "", "b"}},
        // Width 0: every opportunity ends a line, never after a line's first character alone.
        {"a b c", 0.0f, {"a ", "b ", "c"}},
        {"", 100.0f, {}},
        // Characters, not bytes: each of these is one 10-pixel character.
        {"\xC3\xA4\xC3\xB6 \xC3\xBC\xC3\x9F", 30.0f, {"\xC3\xA4\xC3\xB6 ", "\xC3\xBC\xC3\x9F"}},
    };
    CFixedFont font;
    for (const SWrapCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        Lines lines{"stale"};
        WrapText(c.text, c.width, &font, lines);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(WrapText, MakesNothingWithoutAFont)
{
    Lines lines{"stale"};
    WrapText("text", 100.0f, nullptr, lines);
    EXPECT_TRUE(lines.empty());
}

TEST(SplitParagraphs, CutsAfterMandatoryBreaksWithoutTheirNewlines)
{
    const std::pair<const char*, Lines> cases[] = {
        {"one two", {"one two"}},
        {"one\n\ntwo", {"one", "", "two"}},
        // A final newline makes no empty paragraph, unlike a line break.
        {"one\n", {"one"}},
        {"one\r\ntwo", {"one\r", "two"}},
        {"", {}},
    };
    for (const auto& [text, paragraphs] : cases) {
        SCOPED_TRACE(text);
        Lines out{"stale"};
        SplitParagraphs(text, out);
        EXPECT_EQ(out, paragraphs);
    }
}

class ResolveLabelTextTest : public LabelFixture
{
};

TEST_F(ResolveLabelTextTest, TranslatesKeysAndTurnsBackslashNIntoNewlines)
{
    m_Dictionary->m_Texts["GREETING"] = "Hello\\nthere";
    EXPECT_EQ(ResolveLabelText("GREETING", true), "Hello\nthere");
    EXPECT_EQ(ResolveLabelText("GREETING", false), "GREETING");
    EXPECT_EQ(ResolveLabelText("MISSING", true), "MISSING");
    EXPECT_EQ(ResolveLabelText("a\\nb\\n", false), "a\nb\n");
    EXPECT_EQ(ResolveLabelText("back\\\\slash", false), "back\\\\slash");
}

} // namespace
} // namespace Kelvo::test
