// The partner of every "{" and "[" of a text, found in one pass. Each kind is
// counted on its own and strings are not skipped, which is how the lenient
// game variables reader pairs them.
#pragma once

#include <cstddef>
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
    static constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<size_t> m_Partners; // kNone for unmatched brackets and other bytes
};

} // namespace Kelvo
