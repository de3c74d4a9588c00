#include <gtest/gtest.h>

#include <climits>

#include "core/base/TextConversions.h"
#include "core/filesystem/MemoryStream.h"
#include "core/filesystem/StreamCounts.h"

namespace Kelvo {
namespace {

TEST(TextConversionsTest, NumbersAndBooleansPrintInTheirOneTextForm)
{
    EXPECT_EQ(IntToString(-5), "-5");
    EXPECT_EQ(IntToString(static_cast<int>(4294967295u)), "-1");
    std::string into = "old";
    IntToString(42, into);
    EXPECT_EQ(into, "42");
    EXPECT_EQ(FloatToString(0.1f), "0.1");
    EXPECT_EQ(FloatToString(0.5f), "0.5");
    EXPECT_EQ(FloatToString(1.0f), "1");
    EXPECT_EQ(FloatToString(2.5f), "2.5");
    EXPECT_EQ(FloatToString(1e6f), "1e+06");
    EXPECT_EQ(FloatToString(0.00001f), "1e-05");
    EXPECT_EQ(DoubleToString(123456789.0), "1.23457e+08");
    EXPECT_EQ(BoolToString(true), "1");
    EXPECT_EQ(BoolToString(false), "0");
    EXPECT_EQ(Vec2ToString(vec2(1.5f, -2.0f)), "1.5:-2");
    EXPECT_EQ(Vec3ToString(vec3(1, 2, 3)), "1:2:3");
    EXPECT_EQ(Vec4ToString(color(1, 0, 0, 1)), "1:0:0:1");
}

TEST(TextConversionsTest, BooleanTextsAreOneOrTrueInAnyCase)
{
    struct SCase
    {
        const char* Text;
        bool Expected;
    };
    const SCase cases[] = {{"1", true},   {"TrUe", true},  {"True", true}, {"true", true}, {"0", false},
                           {"yes", false}, {"10", false},   {"1 ", false},  {"", false},    {"truex", false}};
    for (const SCase& c : cases)
        EXPECT_EQ(StringToBool(c.Text), c.Expected) << '"' << c.Text << '"';
    EXPECT_TRUE(CStringToBool("tx"));
    EXPECT_TRUE(CStringToBool("T"));
    EXPECT_TRUE(CStringToBool("12"));
    EXPECT_FALSE(CStringToBool(""));
    EXPECT_FALSE(CStringToBool("yes"));
    EXPECT_FALSE(CStringToBool(nullptr));
}

TEST(TextConversionsTest, NumberParsingStopsAtTheFirstForeignCharacterAndSaturates)
{
    struct SCase
    {
        const char* Text;
        int Expected;
    };
    const SCase cases[] = {{"12abc", 12},          {"abc", 0},           {"  -7", -7},
                           {"+3", 3},              {"", 0},              {"99999999999", INT_MAX},
                           {"-99999999999", INT_MIN}, {"2147483647", INT_MAX}};
    for (const SCase& c : cases)
        EXPECT_EQ(StringToInt(c.Text), c.Expected) << c.Text;
    EXPECT_EQ(CStringToInt(nullptr), 0);
    EXPECT_FLOAT_EQ(StringToFloat("1.5e1"), 15.0f);
    EXPECT_FLOAT_EQ(StringToFloat("0.5abc"), 0.5f);
    EXPECT_FLOAT_EQ(StringToFloat("x"), 0.0f);
    EXPECT_EQ(StringToFloat("1e300"), HUGE_VALF);
    EXPECT_EQ(StringToFloat("-1e300"), -HUGE_VALF);
    EXPECT_DOUBLE_EQ(StringToDouble("1e300"), 1e300);
}

TEST(TextConversionsTest, ComponentsNeedTheirSeparators)
{
    EXPECT_EQ(StringToVec2("1:2"), vec2(1, 2));
    EXPECT_EQ(StringToVec2("1:2:9"), vec2(1, 2));
    EXPECT_EQ(StringToVec2("0.5abc:2"), vec2(0.5f, 2));
    EXPECT_EQ(StringToVec2("3"), vec2());
    EXPECT_EQ(StringToVec2(":"), vec2());
    EXPECT_EQ(StringToVec3("1:2:3"), vec3(1, 2, 3));
    EXPECT_EQ(StringToVec3("1:2"), vec3());
    EXPECT_EQ(StringToColor("1:0:0:1"), color(1, 0, 0, 1));
    EXPECT_EQ(StringToColor("1:2:3"), color(0, 0, 0, 0));
    EXPECT_EQ(StringToColor("1:2:3:"), color(1, 2, 3, 0));
    EXPECT_EQ(CStringToColor(nullptr), color(0, 0, 0, 0));
}

TEST(TextConversionsTest, CaseFoldingTouchesOnlyAsciiLetters)
{
    EXPECT_EQ(StrICmp("Hello", "hELLO"), 0);
    EXPECT_LT(StrICmp("abc", "abd"), 0);
    EXPECT_GT(StrICmp("abc", "ab"), 0);
    EXPECT_TRUE(StrIEquals("ZoOm", "zoom"));
    EXPECT_TRUE(StringIEquals("Arial", "ARIAL"));
    EXPECT_FALSE(StringIEquals("\xC3\x84", "\xC3\xA4"));
    EXPECT_FALSE(StringIEquals("ab", "abc"));
    std::string text = "MiXed 1\xC3\xA4";
    ToUpperAscii(text);
    EXPECT_EQ(text, "MIXED 1\xC3\xA4");
    ToLowerAscii(text);
    EXPECT_EQ(text, "mixed 1\xC3\xA4");
}

TEST(TextConversionsTest, SplittingKeepsEmptyPiecesAndAppends)
{
    struct SCase
    {
        const char* Text;
        std::vector<std::string> Pieces;
    };
    const SCase cases[] = {{"a,,b", {"a", "", "b"}}, {"a,", {"a", ""}},  {",a", {"", "a"}},
                           {"", {}},                 {",", {"", ""}},    {"abc", {"abc"}}};
    for (const SCase& c : cases) {
        std::vector<std::string> out;
        SplitByChar(c.Text, ',', out);
        EXPECT_EQ(out, c.Pieces) << c.Text;
    }
    std::vector<std::string> out = {"kept"};
    SplitByChar("x", ',', out);
    EXPECT_EQ(out, (std::vector<std::string>{"kept", "x"}));
}

TEST(TextConversionsTest, ReplacementsAreNotScannedAgain)
{
    std::string text = "a.b,c";
    ReplaceEachOf(text, ".,", "_");
    EXPECT_EQ(text, "a_b_c");
    text = "a.b";
    ReplaceEachOf(text, ".", "..");
    EXPECT_EQ(text, "a..b");
}

TEST(TextConversionsTest, FormattingHasNoLengthLimit)
{
    std::string long_text(5000, 'x');
    EXPECT_EQ(FormatString("<%s>", long_text.c_str()), "<" + long_text + ">");
    std::string out;
    FormatStringInto(out, "%d-%s", 3, "z");
    EXPECT_EQ(out, "3-z");
    EXPECT_EQ(FormatString("%s", ""), "");
}

TEST(TextConversionsTest, StringListsAreReadFromStreamsWithinTheBytesLeft)
{
    CMemoryStreamWriter writer;
    writer.WriteInt(2);
    writer.WriteString("ab");
    writer.WriteString("");
    CMemoryStreamReader reader(&writer.GetData());
    std::vector<std::string> out = {"old"};
    EXPECT_EQ(ReadStringVector(reader, out), 4 + 6 + 4);
    EXPECT_EQ(out, (std::vector<std::string>{"ab", ""}));

    CMemoryStreamWriter huge;
    huge.WriteInt(0x7FFFFFFF);
    huge.WriteString("x");
    CMemoryStreamReader hugeReader(&huge.GetData());
    EXPECT_EQ(ReadStringVector(hugeReader, out), 4);
    EXPECT_TRUE(out.empty());

    CMemoryStreamWriter negative;
    negative.WriteInt(-1);
    CMemoryStreamReader negativeReader(&negative.GetData());
    EXPECT_EQ(ReadStringVector(negativeReader, out), 4);
    EXPECT_TRUE(out.empty());

    CMemoryStreamReader empty(nullptr);
    EXPECT_EQ(ReadStringVector(empty, out), 0);
}

} // namespace
} // namespace Kelvo
