#include "core/hierarchy/Object2DFlight.h"

#include "core/hierarchy/HierarchyObject2D.h"

namespace Kelvo {

bool CObject2DFlight::Start(const std::shared_ptr<CHierarchyObject2D>& owner, const vec2& start, const vec2& end,
                            float value, bool global, int mode)
{
    m_Owner = owner;
    m_Start = start;
    m_End = end;
    m_Global = global;
    m_Elapsed = 0.0f;
    m_Running = false;
    if (mode == 0) {
        m_Duration = value;
    } else if (mode == 1) {
        if (!(value > 0.0f))
            return false;
        m_Duration = (end - start).Length() / value;
    } else {
        return false;
    }
    m_Running = m_Duration > 0.0f;
    return m_Running;
}

void CObject2DFlight::Update(float seconds)
{
    if (!m_Running || m_Owner.expired())
        return;
    m_Elapsed += seconds;
    const float fraction = m_Elapsed / m_Duration;
    if (fraction >= 1.0f)
        Finish();
    else
        MoveOwner(GetPathPoint(fraction));
}

void CObject2DFlight::Finish()
{
    if (!m_Running)
        return;
    m_Running = false;
    MoveOwner(m_End);
    if (auto owner = m_Owner.lock())
        owner->NotifyFlightFinished();
}

vec2 CObject2DFlight::GetPathPoint(float fraction) const
{
    return m_Start + (m_End - m_Start) * fraction;
}

void CObject2DFlight::MoveOwner(const vec2& point) const
{
    auto owner = m_Owner.lock();
    if (!owner)
        return;
    if (m_Global)
        owner->SetGlobalPosition(point);
    else
        owner->SetPosition(point);
}

} // namespace Kelvo
