// The partner of every "{" and "[" of a text, found in one pass. Each kind is
// counted on its own and strings are not skipped, which is how the lenient
// game variables reader pairs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Kelvo {

class CBracketPartners
{
public:
    explicit CBracketPartners(std::string_view text);

    // The position of the bracket that closes the one at 'open' when it lies
    // before 'end'; otherwise 'open' itself. The answer equals counting
    // forward from 'open' to the first point where the kind's depth is zero.
    size_t Find(size_t open, size_t end) const;

private:
    // Positions are kept in 32 bits (streams are smaller than 4 GB); brackets
    // past that read as unmatched.
    static constexpr uint32_t kNone = UINT32_MAX;

    // One bit per byte marks the opening brackets; each word keeps how many
    // opening brackets come before it, so that a bracket's rank, its index
    // in m_Partners, costs one population count. About a quarter of a byte
    // per byte of text, where a partner per byte took eight.
    struct SWord
    {
        uint64_t Opens = 0;
        uint32_t OpensBefore = 0;
    };

    std::vector<SWord> m_Words;
    std::vector<uint32_t> m_Partners; // one per opening bracket; kNone when unmatched
};

} // namespace Kelvo
