#include "sound/scripts/RandomContainer.h"

#include "core/base/Random.h"

namespace Kelvo {

void CRandomContainer::ExecutePlay()
{
    // Wide enough that no weights of a script overflow it.
    int64_t total = 0;
    for (const auto& child : m_Children)
        total += child->GetWeight();
    if (m_Children.empty() || total <= 0)
        return;
    int64_t r = NextRandom() % total;
    for (size_t index = 0; index < m_Children.size(); ++index) {
        const int64_t weight = m_Children[index]->GetWeight();
        if (weight > r) {
            Log("CRandomContainer::ExecutePlay() on random sample %d of %d , total weight = %d , sample weight = %d",
                static_cast<int>(index), GetChildCount(), static_cast<int>(total), static_cast<int>(weight));
            m_Children[index]->Play();
            return;
        }
        r -= weight;
    }
}

std::shared_ptr<CSoundContainer> CRandomContainer::MakeEmpty() const
{
    return std::make_shared<CRandomContainer>();
}

} // namespace Kelvo
