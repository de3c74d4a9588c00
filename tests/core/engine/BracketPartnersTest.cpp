#include "core/engine/BracketPartners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace Kelvo {
namespace {

// Counting forward from the bracket, as a reader without a table would.
size_t CountForward(const std::string& text, size_t open, size_t end)
{
    const char opening = text[open];
    const char closing = opening == '{' ? '}' : ']';
    int depth = 1;
    for (size_t i = open + 1; i < end; ++i) {
        if (text[i] == opening)
            ++depth;
        else if (text[i] == closing && --depth == 0)
            return i;
    }
    return open;
}

TEST(BracketPartners, KindsPairOnTheirOwn)
{
    struct Case { const char* text; size_t open; size_t end; size_t partner; };
    const Case cases[] = {
        {"{}", 0, 2, 1},
        {"{[}]", 0, 4, 2},        // the "[" does not hide the "}"
        {"[{]}", 1, 4, 3},
        {"{{}", 0, 3, 0},         // unmatched: its own position
        {"{{}}", 0, 3, 0},        // the partner lies at the end: not found
        {"{{}}", 1, 3, 2},
        {"}{\"}\"", 1, 5, 3},     // strings are not skipped
        {"x", 0, 1, 0},           // not a bracket
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CBracketPartners(c.text).Find(c.open, c.end), c.partner);
    }
    EXPECT_EQ(CBracketPartners("{}").Find(7, 9), 7u);
}

TEST(BracketPartners, AnswerAsCountingForwardDoes)
{
    std::mt19937 random(12345);
    const std::string alphabet = "{}[]\"a";
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 2000; ++round) {
        std::string text(round % 24, ' ');
        for (char& c : text)
            c = alphabet[pick(random)];
        const CBracketPartners partners(text);
        for (size_t open = 0; open < text.size(); ++open) {
            if (text[open] != '{' && text[open] != '[')
                continue;
            for (size_t end = open + 1; end <= text.size(); ++end)
                ASSERT_EQ(partners.Find(open, end), CountForward(text, open, end))
                    << text << " open " << open << " end " << end;
        }
    }
}

TEST(BracketPartners, LongTextsAnswerAsCountingForwardDoes)
{
    // Texts spanning many 64-byte words, mostly brackets, so that ranks
    // carry from word to word and partners lie words apart.
    std::mt19937 random(777);
    const std::string alphabet = "{{[[}]a";
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 40; ++round) {
        std::string text(64 * 3 + static_cast<size_t>(round) * 17, ' ');
        for (char& c : text)
            c = alphabet[pick(random)];
        const CBracketPartners partners(text);
        for (size_t open = 0; open < text.size(); ++open) {
            if (text[open] != '{' && text[open] != '[')
                continue;
            for (size_t end : {text.size(), std::min(text.size(), open + 70)})
                ASSERT_EQ(partners.Find(open, end), CountForward(text, open, end))
                    << "round " << round << " open " << open << " end " << end;
        }
    }
}

} // namespace
} // namespace Kelvo
