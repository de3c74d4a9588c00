#include "core/engine/BracketPartners.h"

#include <bit>

namespace Kelvo {

CBracketPartners::CBracketPartners(std::string_view text)
{
    const size_t length = text.size() < kNone ? text.size() : kNone;
    m_Words.resize((length + 63) / 64);
    // Counting forward from an opening bracket first reaches depth zero at the
    // closing bracket that a stack of that kind pairs with it. The stacks hold
    // ranks, the indices of the opening brackets in m_Partners.
    std::vector<uint32_t> braces;
    std::vector<uint32_t> brackets;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            SWord& word = m_Words[i / 64];
            if (word.Opens == 0)
                word.OpensBefore = static_cast<uint32_t>(m_Partners.size());
            word.Opens |= uint64_t{1} << (i % 64);
            (c == '{' ? braces : brackets).push_back(static_cast<uint32_t>(m_Partners.size()));
            m_Partners.push_back(kNone);
        } else if (c == '}' || c == ']') {
            std::vector<uint32_t>& open = c == '}' ? braces : brackets;
            if (!open.empty()) {
                m_Partners[open.back()] = static_cast<uint32_t>(i);
                open.pop_back();
            }
        }
    }
}

size_t CBracketPartners::Find(size_t open, size_t end) const
{
    if (open / 64 >= m_Words.size())
        return open;
    const SWord& word = m_Words[open / 64];
    const uint64_t bit = uint64_t{1} << (open % 64);
    if (!(word.Opens & bit))
        return open;
    const uint32_t partner = m_Partners[word.OpensBefore + static_cast<uint32_t>(std::popcount(word.Opens & (bit - 1)))];
    return partner != kNone && partner < end ? partner : open;
}

} // namespace Kelvo
