#include "core/hierarchy/Object2DFlight.h"

#include "core/hierarchy/HierarchyObject2D.h"

namespace Kelvo {

bool CObject2DFlight::Start(const std::shared_ptr<CHierarchyObject2D>& owner, const vec2& start, const vec2& end,
                            float value, bool global, int mode)
{
    m_Owner = owner;
    m_Start = start;
    m_End = end;
    m_Value = value;
    m_Global = global;
    m_Mode = mode;
    m_Elapsed = 0.0f;
    m_Duration = 0.0f;
    m_Running = ComputeDuration(m_Duration) && m_Duration > 0.0f;
    return m_Running;
}

bool CObject2DFlight::ComputeDuration(float& seconds) const
{
    return DurationForLength((m_End - m_Start).Length(), seconds);
}

bool CObject2DFlight::DurationForLength(float length, float& seconds) const
{
    if (m_Mode == 0) {
        seconds = m_Value;
        return true;
    }
    if (m_Mode != 1 || !(m_Value > 0.0f))
        return false;
    seconds = length / m_Value;
    return true;
}

void CObject2DFlight::Update(float seconds)
{
    if (!m_Running || m_Owner.expired())
        return;
    m_Elapsed += seconds;
    const float fraction = m_Elapsed / m_Duration;
    vec2 point;
    if (fraction >= 1.0f)
        Finish();
    else if (GetPosition(fraction, point))
        MoveOwner(point);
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

bool CObject2DFlight::GetPosition(float fraction, vec2& point) const
{
    point = m_Start + (m_End - m_Start) * fraction;
    return true;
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
