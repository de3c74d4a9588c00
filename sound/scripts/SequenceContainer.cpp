#include "sound/scripts/SequenceContainer.h"

namespace Kelvo {

void CSequenceContainer::Play()
{
    if (m_Playing)
        return;
    CSoundContainer::Play();
    m_NextIndex = 0;
    for (int i = 1; i < GetChildCount(); ++i) {
        m_Actions.push_back(std::make_shared<CSoundActionPlay>(*this));
        QueueWaitAfter();
    }
}

void CSequenceContainer::ExecutePlay()
{
    if (m_NextIndex >= GetChildCount())
        return;
    Log("CSequenceContainer::ExecutePlay() on sample %d", m_NextIndex);
    m_Children[static_cast<size_t>(m_NextIndex)]->Play();
    ++m_NextIndex;
}

std::shared_ptr<CSoundContainer> CSequenceContainer::MakeEmpty() const
{
    return std::make_shared<CSequenceContainer>();
}

} // namespace Kelvo
