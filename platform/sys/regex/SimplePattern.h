// A matcher for the plain patterns the engine itself uses ("[^...]+\.ext",
// word runs): characters, "." and bracket classes, each once or repeated
// ("*", "+", "?", also lazy), and the assertions "^", "$", "\b", "\B". It
// walks the text once with every candidate at the same time, without
// recursion or backtracking, and finds the match an ECMAScript backtracking
// engine finds, so names of any length cost no stack.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

class CSimplePattern
{
public:
    // False when the pattern holds anything else (groups, alternatives,
    // counted repeats, back references, ...); those stay with std::regex.
    bool Compile(const std::string& pattern);

    // The first match that starts at or after `from` (positions in the whole
    // text, so "^" and "\b" see what lies before `from`). With `nonEmptyHere`
    // only a match of at least one character starting at `from` counts.
    bool Find(const std::string& text, size_t from, bool nonEmptyHere, size_t& begin, size_t& end) const;

private:
    enum class EOp : uint8_t
    {
        Char,
        Split,
        Jump,
        Assert,
        Match
    };
    enum class EAssert : uint8_t
    {
        Begin,
        End,
        WordBoundary,
        NotWordBoundary
    };
    struct SOp
    {
        EOp op = EOp::Match;
        EAssert assertion = EAssert::Begin;
        // Split: the preferred way first.
        uint32_t first = 0;
        uint32_t second = 0;
        std::bitset<256> set;
    };
    struct SThread
    {
        uint32_t pc;
        size_t start;
    };

    bool Holds(EAssert assertion, const std::string& text, size_t at) const;
    // The thread and every step it reaches without reading a character, in
    // the order of preference.
    void Add(std::vector<SThread>& list, std::vector<size_t>& marks, std::vector<uint32_t>& stack, uint32_t pc,
             size_t start, const std::string& text, size_t at) const;

    std::vector<SOp> m_Program;
};

} // namespace Kelvo
