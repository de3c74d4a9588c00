#include "minigames/library/gear_ball/Gear.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/Pathpoint.h"

namespace Kelvo {

namespace {
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kEighthTurn = 0.7853982f;
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
} // namespace

KELVO_REGISTER_CLASS(CGear, 0)

bool CGear::DeclareClass(CClassDeclaration<CGear>& c)
{
    using C = CGear;
    c.Field<&C::m_Solution1>("Solution 1");
    c.Field<&C::m_Solution2>("Solution 2");
    c.Field<&C::m_PathpointToBlock>("Pathpoint to block");
    c.Field<&C::m_Setting>("gear_current_setting");
    c.Function("RotateLeft45", &C::RotateLeft45);
    c.Function("RotateLeft90", &C::RotateLeft90);
    c.Function("RotateRight90", &C::RotateRight90);
    c.Function("RotateRight45", &C::RotateRight45);
    c.EventField("On solved");
    c.EventField("On not solved");
    return true;
}

CGear::CGear() = default;

CGear::~CGear() = default;

void CGear::RotateLeft90()
{
    StartTurn(90, -kQuarterTurn);
}

void CGear::RotateLeft45()
{
    StartTurn(45, -kEighthTurn);
}

void CGear::RotateRight90()
{
    StartTurn(-90, kQuarterTurn);
}

void CGear::RotateRight45()
{
    StartTurn(-45, kEighthTurn);
}

void CGear::StartTurn(int32_t degrees, float rotationStep)
{
    if (m_Turning)
        return;
    m_Setting += degrees;
    if (degrees > 0 && m_Setting >= 360)
        m_Setting -= 360;
    else if (degrees < 0 && m_Setting < 0)
        m_Setting += 360;
    m_Step = rotationStep;
    m_Elapsed = 0.0f;
    m_Turning = true;
    m_StartRotation = GetRotation();
    // Every turn leaves the solution it may have stood on.
    FireActionList("On not solved");
    if (std::shared_ptr<CPathpoint> pathpoint = m_PathpointToBlock.Get())
        pathpoint->Block();
}

void CGear::UnblockPathpoint()
{
    if (std::shared_ptr<CPathpoint> pathpoint = m_PathpointToBlock.Get())
        pathpoint->Unblock();
}

void CGear::Update(float seconds)
{
    CPanel::Update(seconds);
    if (!m_Turning)
        return;
    m_Elapsed += seconds;
    if (m_Elapsed > m_Duration) {
        m_Elapsed = m_Duration;
        m_Turning = false;
        UnblockPathpoint();
        CheckSolution();
    }
    // The last frame lands exactly on the end, however long it was.
    SetRotation(m_StartRotation + (m_Elapsed / m_Duration) * m_Step);
}

void CGear::FinishAnimations()
{
    CPanel::FinishAnimations();
    if (!m_Turning)
        return;
    m_Elapsed = 0.0f;
    m_Turning = false;
    CheckSolution();
    SetRotation(m_StartRotation + m_Step);
    UnblockPathpoint();
}

bool CGear::IsBusy(float& key)
{
    return m_Turning || CPanel::IsBusy(key);
}

void CGear::CheckSolution()
{
    FireActionList(m_Setting == m_Solution1 || m_Setting == m_Solution2 ? "On solved" : "On not solved");
}

void CGear::ShowSolution()
{
    SetRotation(GetRotation() + static_cast<float>(m_Setting - m_Solution1) * kRadiansPerDegree);
    m_Setting = m_Solution1;
    FireActionList("On solved");
}

} // namespace Kelvo
