#include "scenario/FireActionsTrack.h"

#include "core/reflection/ClassDeclaration.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CKeyFireAction, 0)
KELVO_REGISTER_CLASS(CFireActionsTrack, 0)

bool CKeyFireAction::DeclareClass(CClassDeclaration<CKeyFireAction>& c)
{
    c.EventField("OnFire");
    return true;
}

bool CFireActionsTrack::DeclareClass(CClassDeclaration<CFireActionsTrack>&)
{
    return true;
}

void CFireActionsTrack::FireKey(int index)
{
    if (auto key = std::dynamic_pointer_cast<CKeyFireAction>(GetKey(index)))
        key->Fire();
}

int CFireActionsTrack::LastKeyAtOrBefore(float t)
{
    float time = 0.0f;
    for (int i = static_cast<int>(GetKeyCount()) - 1; i >= 0; --i)
        if (GetKeyTime(i, time) && time <= t)
            return i;
    return -1;
}

void CFireActionsTrack::Update(float seconds)
{
    // The lists fired may remove the track from its map.
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    CHierarchyObject::Update(seconds);
    if (!m_Running)
        return;
    const int n = static_cast<int>(GetKeyCount());
    if (m_Forward) {
        m_Time += seconds;
        m_CurrentKey = std::max(m_CurrentKey, -1);
        const int target = LastKeyAtOrBefore(m_Time);
        while (m_CurrentKey < target) {
            ++m_CurrentKey;
            FireKey(m_CurrentKey);
        }
        if (m_CurrentKey + 1 >= n)
            m_Running = false;
        return;
    }
    if (m_CurrentKey == -1)
        m_CurrentKey = n - 1;
    m_Time -= seconds;
    const int m = LastKeyAtOrBefore(m_Time);
    while (m < m_CurrentKey) {
        FireKey(m_CurrentKey);
        --m_CurrentKey;
    }
    if (m_CurrentKey < 0)
        m_Running = false;
}

void CFireActionsTrack::Start(float time, bool forward)
{
    m_Time = time;
    m_Forward = forward;
    m_CurrentKey = -1;
    m_Running = true;
}

void CFireActionsTrack::SortKeys()
{
    if (!IsSorting())
        return;
    std::sort(m_Keys.begin(), m_Keys.end(),
              [](const auto& a, const auto& b) { return a->GetTimeOffset() < b->GetTimeOffset(); });
    m_Unsorted = false;
}

void CFireActionsTrack::SetPaused(bool paused)
{
    if (GetKeyCount() > 0)
        m_Running = !paused;
}

float CFireActionsTrack::GetDuration()
{
    SortKeys();
    float time = 0.0f;
    return GetKeyCount() > 0 && GetKeyTime(static_cast<int>(GetKeyCount()) - 1, time) ? time : 0.0f;
}

void CFireActionsTrack::SkipToEnd(float t, int)
{
    ApplyEndState(t);
}

void CFireActionsTrack::ApplyEndState(float t)
{
    m_Running = false;
    SetTime(t);
    m_Time = t;
}

void CFireActionsTrack::SetTime(float t)
{
    // The lists fired may remove the track from its map.
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    const float old = m_Time;
    if (old <= t) {
        float time = 0.0f;
        for (int i = 0; i < static_cast<int>(GetKeyCount()); ++i)
            if (GetKeyTime(i, time) && time >= old && time <= t)
                FireKey(i);
    } else {
        // As in backward play: a jump below the first key passes it too.
        for (int i = LastKeyAtOrBefore(old); i > LastKeyAtOrBefore(t); --i)
            FireKey(i);
    }
    m_Time = t;
}

} // namespace Kelvo
