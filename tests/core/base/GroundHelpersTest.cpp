#include "core/base/Hash.h"
#include "core/base/NumberParsing.h"
#include "core/base/Clock.h"
#include "core/base/StringLists.h"
#include "core/base/Utf8.h"
#include "core/base/MatrixMath.h"
#include "core/base/Compression.h"

#include <lz4.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <clocale>
#include <cstring>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace Kelvo {
namespace {

TEST(HashString, KnownValues)
{
    EXPECT_EQ(HashString("", true), 0x3F857D4Au);
    EXPECT_EQ(HashString("abc", true), 0x9D3D521Fu);
    EXPECT_EQ(HashString("abc", false), HashString("ABC", true));
}

TEST(HashString, CaseSensitivityAndHighBytes)
{
    EXPECT_NE(HashString("name", true), HashString("NAME", true));
    EXPECT_EQ(HashString("Name", false), HashString("nAME", false));
    // Bytes above 0x7F are hashed unsigned and are not case-folded.
    EXPECT_EQ(HashString("\xC3\xA9", false), HashString("\xC3\xA9", true));
    EXPECT_NE(HashString("\xC3\xA9", true), HashString("\xC3\xA8", true));
    EXPECT_EQ(HashString(nullptr, true), 0x3F857D4Au);
}

struct BoolCase
{
    const char* text;
    int length;
    bool parsed;
    bool value;
};

TEST(ParseBool, ComparesOnlyTheGivenLength)
{
    const BoolCase cases[] = {
        {"true", 4, true, true},   {"TRUE", 4, true, true},   {"t", 1, true, true},      {"TR", 2, true, true},
        {"tru", 3, true, true},    {"1", 1, true, true},      {"", 0, true, true},       {"false", 5, true, false},
        {"F", 1, true, false},     {"fAlS", 4, true, false},  {"0", 1, true, false},     {"truex", 5, false, false},
        {"yes", 3, false, false},  {"10", 2, false, false},   {"true", 5, false, false}, {"falsey", 6, false, false},
        {"2", 1, false, false},    {"trueish", 4, true, true},
    };
    for (const BoolCase& c : cases) {
        bool out = !c.value;
        EXPECT_EQ(ParseBool(c.text, c.length, out), c.parsed) << c.text << " / " << c.length;
        if (c.parsed)
            EXPECT_EQ(out, c.value) << c.text;
        else
            EXPECT_EQ(out, !c.value) << "output touched for " << c.text;
    }
}

struct HexCase
{
    const char* text;
    bool leadingZero;
    bool parsed;
    int value;
};

TEST(ParseHex, PrefixAndDigits)
{
    const HexCase cases[] = {
        {"0x1F", true, true, 31},        {"0X1f", true, true, 31},     {"x1F", false, true, 31},
        {"X10", false, true, 16},        {"0x", true, false, 0},       {"0x1G", true, false, 0},
        {"x1F", true, false, 0},         {"0x1F", false, false, 0},    {"1x1F", true, false, 0},
        {"0x 1", true, false, 0},        {"0x-1", true, false, 0},     {"0xFFFFFFFF", true, true, -1},
        {"0x7FFFFFFF", true, true, INT32_MAX}, {"0x123456789", true, true, 0x23456789},
    };
    for (const HexCase& c : cases) {
        int out = 12345;
        EXPECT_EQ(ParseHex(c.text, static_cast<int>(std::strlen(c.text)), out, c.leadingZero), c.parsed) << c.text;
        EXPECT_EQ(out, c.parsed ? c.value : 12345) << c.text;
    }
    int out = 0;
    EXPECT_FALSE(ParseHex("xF", 2, out, false)) << "the length must be above 2";
    EXPECT_TRUE(ParseHex("0x1F-garbage", 4, out, true)) << "only the given length counts";
    EXPECT_EQ(out, 31);
}

struct IntCase
{
    const char* text;
    bool parsed;
    int value;
};

TEST(ParseInt, HexadecimalThenDecimal)
{
    const IntCase cases[] = {
        {"0x10", true, 16},          {"0x1F", true, 31},          {"12", true, 12},
        {"-42", true, -42},          {"  7", true, 7},            {"abc", true, 0},
        {"", true, 0},               {"12abc", true, 12},         {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0}, {"99999999999", false, 0},
        {"-99999999999", false, 0},  {"999999999999999999999999", false, 0},
    };
    for (const IntCase& c : cases) {
        int out = 12345;
        EXPECT_EQ(ParseInt(c.text, static_cast<int>(std::strlen(c.text)), out), c.parsed) << c.text;
        EXPECT_EQ(out, c.parsed ? c.value : 12345) << c.text;
    }
}

TEST(ParseInt, ReadsNoFurtherThanTheLength)
{
    int out = 0;
    EXPECT_TRUE(ParseInt("12345", 2, out));
    EXPECT_EQ(out, 12);
    // Not terminated: the parser must stay inside the three bytes.
    const char unterminated[3] = {'4', '5', '6'};
    EXPECT_TRUE(ParseInt(unterminated, 3, out));
    EXPECT_EQ(out, 456);
}

TEST(ParseFloat, StandardConversionAndRange)
{
    float out = 0.0f;
    EXPECT_TRUE(ParseFloat("1.5", out));
    EXPECT_EQ(out, 1.5f);
    EXPECT_TRUE(ParseFloat("  -2.25e2xyz", out));
    EXPECT_EQ(out, -225.0f);
    EXPECT_TRUE(ParseFloat("abc", out));
    EXPECT_EQ(out, 0.0f);
    EXPECT_TRUE(ParseFloat("0", out));
    EXPECT_EQ(out, 0.0f);

    for (const char* outOfRange : {"1e39", "-1e39", "1e-39", "-1e-46", "1e400"}) {
        out = 7.0f;
        EXPECT_FALSE(ParseFloat(outOfRange, out)) << outOfRange;
        EXPECT_EQ(out, 7.0f) << outOfRange;
    }
}

TEST(ParseFloat, IgnoresTheProcessLocale)
{
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    float out = 0.0f;
    EXPECT_TRUE(ParseFloat("3.75", out));
    EXPECT_EQ(out, 3.75f);
    if (german)
        std::setlocale(LC_NUMERIC, "C");
}

TEST(Clocks, CountersMoveAtLeastAsFarAsASleep)
{
    const uint32_t ticks = GetTickCountMs();
    const int64_t counter = GetPerformanceCounter();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_GE(GetTickCountMs() - ticks, 3u);
    EXPECT_GE(GetPerformanceCounter() - counter, 3 * GetPerformanceFrequency() / 1000);
    EXPECT_EQ(GetPerformanceFrequency(), 1000000000);
}

struct SplitCase
{
    const char* text;
    const char* delimiters;
    bool trim;
    std::vector<std::string> pieces;
};

TEST(SplitString, Pieces)
{
    const SplitCase cases[] = {
        {"a;;b", ";", false, {"a", "", "b"}},
        {" a ; b ", ";", true, {"a", "b"}},
        {" a ; b ", ";", false, {" a ", " b "}},
        {"", ";", false, {}},
        {" \t\r\n", ";", true, {}},
        {"a;", ";", false, {"a", ""}},
        {";", ";", false, {"", ""}},
        {"a,b;c", ",;", false, {"a", "b", "c"}},
        {"abc", ";", false, {"abc"}},
    };
    for (const SplitCase& c : cases) {
        std::vector<std::string> out = {"stale"};
        SplitString(c.text, out, c.delimiters, c.trim);
        EXPECT_EQ(out, c.pieces) << '"' << c.text << '"';
    }
}

TEST(JoinStrings, SeparatorAndTrim)
{
    std::string out = "stale";
    JoinStrings({"a", "b", "c"}, out, ", ", false);
    EXPECT_EQ(out, "a, b, c");
    JoinStrings({" a ", "\tb\n", " c "}, out, ",", true);
    EXPECT_EQ(out, "a,b,c");
    JoinStrings({" a "}, out, ",", true);
    EXPECT_EQ(out, "a");
    JoinStrings({" a "}, out, ",", false);
    EXPECT_EQ(out, " a ");
    JoinStrings({}, out, ",", true);
    EXPECT_EQ(out, "");
    JoinStrings({"a", "b"}, out, nullptr, false);
    EXPECT_EQ(out, "ab");
}

TEST(UnescapeText, LineBreaksAndBackslashes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\\nb", "a\nb"},
        {"a\\\\b", "a\\b"},
        {"\\\\n", "\\n"},      // the pair's second backslash starts no escape
        {"\\\\\\n", "\\\n"},  // a pair, then a line break
        {"\\t\\", "\\t\\"},  // other escapes and a lone backslash at the end stay
        {"", ""},
        {"plain", "plain"},
    };
    for (const auto& [typed, read] : cases) {
        std::string text = typed;
        UnescapeText(text);
        EXPECT_EQ(text, read) << typed;
    }
}

TEST(IsBlankOrCommentLine, BlankAfterTrimmingOrSemicolonFirst)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {" \t\r", true},
        {"\n \n", true},
        {";x", true},
        {";", true},
        {" ;x", false},  // a semicolon after a space is no comment
        {"\t;", false},
        {"#", false},
        {" a ", false},
    };
    for (const auto& [line, skipped] : cases)
        EXPECT_EQ(IsBlankOrCommentLine(line), skipped) << '"' << line << '"';
}

TEST(Utf8Wide, RoundTripAndMalformedInput)
{
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"; // A, e-acute, euro, emoji
    const std::u16string wide = Utf8ToWide(text);
    EXPECT_EQ(wide, (std::u16string{u'A', 0x00E9, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(WideToUtf8(wide), text);
    EXPECT_EQ(Utf8ToWide(""), u"");
    EXPECT_EQ(Utf8ToWide("x\xFFy"), u"x\uFFFDy");
    EXPECT_EQ(WideToUtf8(std::u16string{u'a', 0xD800, u'b'}), "a\xEF\xBF\xBD" "b");
}

TEST(GetTempMatrix, RingOfEight)
{
    matrix4& first = GetTempMatrix();
    EXPECT_EQ(first, matrix4::Identity());
    first.m[3][0] = 5.0f;
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(&GetTempMatrix(), &first);
    matrix4& ninth = GetTempMatrix();
    EXPECT_EQ(&ninth, &first);
    EXPECT_EQ(ninth.m[3][0], 5.0f) << "a scratch matrix keeps what the caller wrote";
    ninth = matrix4::Identity();
}

std::vector<uint8_t> CompressibleBytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    std::mt19937 random(42);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i % 251 < 200 ? i % 7 : random());
    return bytes;
}

TEST(Lz4Block, RoundTripOfOneMebibyte)
{
    const std::vector<uint8_t> source = CompressibleBytes(1 << 20);
    std::vector<uint8_t> packed(LZ4_compressBound(static_cast<int>(source.size())));
    const int packedSize = CompressBlock(source.data(), packed.data(), static_cast<int>(source.size()));
    ASSERT_GT(packedSize, 0);
    EXPECT_LT(packedSize, static_cast<int>(source.size()));

    std::vector<uint8_t> unpacked(source.size());
    EXPECT_EQ(DecompressBlock(packed.data(), packedSize, unpacked.data(), static_cast<int>(unpacked.size())),
              packedSize);
    EXPECT_EQ(unpacked, source);
}

TEST(Lz4Block, RefusesSizesOutOfRange)
{
    uint8_t byte = 0;
    EXPECT_EQ(CompressBlock(&byte, &byte, 0x0FFFFFFF), -1);
    EXPECT_EQ(CompressBlock(&byte, &byte, -1), -1);
    EXPECT_EQ(DecompressBlock(&byte, 1, &byte, 0x0FFFFFFF), -1);
    EXPECT_EQ(DecompressBlock(&byte, 0x0FFFFFFF, &byte, 1), -1);
}

class Lz4Corrupt : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source = CompressibleBytes(4096);
        packed.resize(LZ4_compressBound(static_cast<int>(source.size())));
        packed.resize(CompressBlock(source.data(), packed.data(), static_cast<int>(source.size())));
        ASSERT_FALSE(packed.empty());
    }

    // Exactly sized heap buffers, so the sanitizer sees any write past the end.
    int Decode(const std::vector<uint8_t>& block, int declaredSize)
    {
        std::vector<uint8_t> in(block);
        std::vector<uint8_t> out(declaredSize);
        return DecompressBlock(in.data(), static_cast<int>(in.size()), out.data(), declaredSize);
    }

    std::vector<uint8_t> source;
    std::vector<uint8_t> packed;
};

TEST_F(Lz4Corrupt, DeclaredSizeThatDoesNotMatchFails)
{
    EXPECT_LT(Decode(packed, static_cast<int>(source.size()) - 1), 0) << "destination too small";
    EXPECT_LT(Decode(packed, static_cast<int>(source.size()) + 1), 0) << "block decodes to fewer bytes";
    EXPECT_LT(Decode(packed, 0), 0);
}

TEST_F(Lz4Corrupt, DamagedBlocksFailWithoutOverrun)
{
    std::vector<uint8_t> truncated(packed.begin(), packed.end() - 5);
    EXPECT_LT(Decode(truncated, static_cast<int>(source.size())), 0);

    std::vector<uint8_t> trailing(packed);
    trailing.push_back(0);
    EXPECT_LT(Decode(trailing, static_cast<int>(source.size())), 0) << "a block must end where declared";

    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> damaged(packed);
        for (int k = 0; k < 4; ++k)
            damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
        const int result = Decode(damaged, static_cast<int>(source.size()));
        EXPECT_TRUE(result < 0 || result == static_cast<int>(damaged.size()));
    }
    std::vector<uint8_t> noise(300);
    for (uint8_t& b : noise)
        b = static_cast<uint8_t>(random());
    EXPECT_LT(Decode(noise, 100000), 0);
}

} // namespace
} // namespace Kelvo
