#include "platform/sys/regex/SimplePattern.h"

#include <cstring>

namespace Kelvo {
namespace {

using CharSet = std::bitset<256>;

// strchr would also find the terminating zero.
bool OneOf(char c, const char* chars)
{
    return c != '\0' && std::strchr(chars, c);
}

bool IsWordChar(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

CharSet Range(int low, int high)
{
    CharSet set;
    for (int c = low; c <= high; ++c)
        set.set(static_cast<size_t>(c));
    return set;
}

// "\d", "\s", "\w" and their complements; false for another letter.
bool ClassEscape(char letter, CharSet& set)
{
    switch (letter) {
    case 'd':
    case 'D':
        set = Range('0', '9');
        break;
    case 's':
    case 'S':
        set = Range('\t', '\r');
        set.set(' ');
        break;
    case 'w':
    case 'W':
        set = Range('0', '9') | Range('A', 'Z') | Range('a', 'z');
        set.set('_');
        break;
    default:
        return false;
    }
    if (letter >= 'A' && letter <= 'Z')
        set.flip();
    return true;
}

// A character written as an escape: control letters and punctuation; -1
// for anything the matcher leaves to std::regex.
int CharEscape(char letter)
{
    switch (letter) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case 'r':
        return '\r';
    case 'f':
        return '\f';
    case 'v':
        return '\v';
    default:
        break;
    }
    const unsigned char c = static_cast<unsigned char>(letter);
    return c >= 0x21 && c < 0x7F && !IsWordChar(c) ? c : -1;
}

// One member of a bracket class at pattern[at]: a character (its code) or
// a class escape (-2, with its set). -1 when it is not plain.
int ClassMember(const std::string& pattern, size_t& at, CharSet& set)
{
    const char c = pattern[at++];
    if (c != '\\')
        return static_cast<unsigned char>(c);
    if (at >= pattern.size())
        return -1;
    const char letter = pattern[at++];
    if (ClassEscape(letter, set))
        return -2;
    // Inside a class "\b" is the backspace character.
    return letter == 'b' ? '\b' : CharEscape(letter);
}

// A bracket class starting at pattern[at] ('['); false when it is not plain
// (empty classes, "[:" and the like, a dash that is no range).
bool BracketClass(const std::string& pattern, size_t& at, CharSet& set)
{
    size_t i = at + 1;
    bool negate = false;
    if (i < pattern.size() && pattern[i] == '^') {
        negate = true;
        ++i;
    }
    const size_t first = i;
    set.reset();
    for (;;) {
        if (i >= pattern.size())
            return false;
        const char c = pattern[i];
        if (c == ']') {
            if (i == first)
                return false;
            ++i;
            break;
        }
        if (c == '[' && i + 1 < pattern.size() && OneOf(pattern[i + 1], ":.="))
            return false;
        const bool last = i + 1 < pattern.size() && pattern[i + 1] == ']';
        if (c == '-' && i != first && !last)
            return false;
        CharSet escaped;
        const int low = ClassMember(pattern, i, escaped);
        if (low == -1)
            return false;
        if (low == -2) {
            set |= escaped;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']') {
            if (c == '-')
                return false;
            ++i;
            const int high = ClassMember(pattern, i, escaped);
            // Reversed ranges are errors, and the standard library compares
            // bytes above 0x7F as signed: both stay with it.
            if (high < low || high >= 0x80)
                return false;
            set |= Range(low, high);
            continue;
        }
        set.set(static_cast<size_t>(low));
    }
    if (negate)
        set.flip();
    at = i;
    return true;
}

} // namespace

bool CSimplePattern::Compile(const std::string& pattern)
{
    m_Program.clear();
    for (size_t i = 0; i < pattern.size();) {
        SOp atom;
        atom.op = EOp::Char;
        const char c = pattern[i];
        switch (c) {
        case '^':
        case '$':
            atom.op = EOp::Assert;
            atom.assertion = c == '^' ? EAssert::Begin : EAssert::End;
            ++i;
            break;
        case '.':
            atom.set.set();
            atom.set.reset('\n');
            atom.set.reset('\r');
            ++i;
            break;
        case '[':
            if (!BracketClass(pattern, i, atom.set))
                return false;
            break;
        case '\\': {
            if (i + 1 >= pattern.size())
                return false;
            const char letter = pattern[i + 1];
            i += 2;
            if (letter == 'b' || letter == 'B') {
                atom.op = EOp::Assert;
                atom.assertion = letter == 'b' ? EAssert::WordBoundary : EAssert::NotWordBoundary;
            } else if (!ClassEscape(letter, atom.set)) {
                const int code = CharEscape(letter);
                if (code < 0)
                    return false;
                atom.set.set(static_cast<size_t>(code));
            }
            break;
        }
        default:
            if (OneOf(c, "()|{}*+?]"))
                return false;
            atom.set.set(static_cast<unsigned char>(c));
            ++i;
            break;
        }

        char repeat = 0;
        bool lazy = false;
        if (i < pattern.size() && OneOf(pattern[i], "*+?")) {
            repeat = pattern[i++];
            if (i < pattern.size() && pattern[i] == '?') {
                lazy = true;
                ++i;
            }
        }
        if ((repeat && atom.op == EOp::Assert) || (i < pattern.size() && OneOf(pattern[i], "*+?{")))
            return false;

        const uint32_t here = static_cast<uint32_t>(m_Program.size());
        SOp split;
        split.op = EOp::Split;
        auto prefer = [&](uint32_t repeatTo, uint32_t leaveTo) {
            split.first = lazy ? leaveTo : repeatTo;
            split.second = lazy ? repeatTo : leaveTo;
        };
        if (repeat == '+') {
            // here: atom; here + 1: again or on.
            prefer(here, here + 2);
            m_Program.push_back(atom);
            m_Program.push_back(split);
        } else if (repeat == '*') {
            // here: atom or on; here + 1: atom; here + 2: back.
            prefer(here + 1, here + 3);
            SOp back;
            back.op = EOp::Jump;
            back.first = here;
            m_Program.push_back(split);
            m_Program.push_back(atom);
            m_Program.push_back(back);
        } else if (repeat == '?') {
            prefer(here + 1, here + 2);
            m_Program.push_back(split);
            m_Program.push_back(atom);
        } else {
            m_Program.push_back(atom);
        }
    }
    m_Program.push_back(SOp{});
    return true;
}

bool CSimplePattern::Holds(EAssert assertion, const std::string& text, size_t at) const
{
    switch (assertion) {
    case EAssert::Begin:
        return at == 0;
    case EAssert::End:
        return at == text.size();
    default:
        break;
    }
    const bool left = at > 0 && IsWordChar(static_cast<unsigned char>(text[at - 1]));
    const bool right = at < text.size() && IsWordChar(static_cast<unsigned char>(text[at]));
    return (left != right) == (assertion == EAssert::WordBoundary);
}

void CSimplePattern::Add(std::vector<SThread>& list, std::vector<size_t>& marks, std::vector<uint32_t>& stack,
                         uint32_t pc, size_t start, const std::string& text, size_t at) const
{
    // Marks hold the position plus one: each list belongs to one position.
    stack.assign(1, pc);
    while (!stack.empty()) {
        const uint32_t step = stack.back();
        stack.pop_back();
        if (marks[step] == at + 1)
            continue;
        marks[step] = at + 1;
        const SOp& op = m_Program[step];
        switch (op.op) {
        case EOp::Jump:
            stack.push_back(op.first);
            break;
        case EOp::Split:
            // The preferred way is taken first, so it goes on top.
            stack.push_back(op.second);
            stack.push_back(op.first);
            break;
        case EOp::Assert:
            if (Holds(op.assertion, text, at))
                stack.push_back(step + 1);
            break;
        default:
            list.push_back({step, start});
            break;
        }
    }
}

bool CSimplePattern::Find(const std::string& text, size_t from, bool nonEmptyHere, size_t& begin, size_t& end) const
{
    if (m_Program.empty() || from > text.size())
        return false;
    // Threads in the order of preference: those that started earlier come
    // first, and within one start the order a backtracking engine tries.
    std::vector<SThread> current;
    std::vector<SThread> next;
    std::vector<size_t> marks(m_Program.size(), 0);
    std::vector<uint32_t> stack;
    bool found = false;
    for (size_t at = from;; ++at) {
        if (!found && (at == from || !nonEmptyHere))
            Add(current, marks, stack, 0, at, text, at);
        next.clear();
        for (const SThread& thread : current) {
            const SOp& op = m_Program[thread.pc];
            if (op.op == EOp::Match) {
                if (nonEmptyHere && thread.start == at)
                    continue;
                // Every thread after this one is less preferred.
                found = true;
                begin = thread.start;
                end = at;
                break;
            }
            if (at < text.size() && op.set.test(static_cast<unsigned char>(text[at])))
                Add(next, marks, stack, thread.pc + 1, thread.start, text, at + 1);
        }
        if (at >= text.size() || (next.empty() && (found || nonEmptyHere)))
            return found;
        current.swap(next);
    }
}

} // namespace Kelvo
