#include "core/engine/BracketPartners.h"

namespace Kelvo {

CBracketPartners::CBracketPartners(std::string_view text)
    : m_Partners(text.size(), kNone)
{
    // Counting forward from an opening bracket first reaches depth zero at the
    // closing bracket that a stack of that kind pairs with it.
    std::vector<size_t> braces;
    std::vector<size_t> brackets;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') {
            braces.push_back(i);
        } else if (c == '[') {
            brackets.push_back(i);
        } else if (c == '}' || c == ']') {
            std::vector<size_t>& open = c == '}' ? braces : brackets;
            if (!open.empty()) {
                m_Partners[open.back()] = i;
                open.pop_back();
            }
        }
    }
}

size_t CBracketPartners::Find(size_t open, size_t end) const
{
    const size_t partner = open < m_Partners.size() ? m_Partners[open] : kNone;
    return partner != kNone && partner < end ? partner : open;
}

} // namespace Kelvo
