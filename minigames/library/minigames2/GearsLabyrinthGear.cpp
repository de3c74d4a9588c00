#include "minigames/library/minigames2/GearsLabyrinthGear.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/minigames2/GearsLabyrinthPieces.h"

#include <numbers>

namespace Kelvo {

namespace {

constexpr float kGearQuarterTurn = std::numbers::pi_v<float> / 2.0f;
constexpr float kGearEighthTurn = std::numbers::pi_v<float> / 4.0f;
constexpr int32_t kGearFullCircle = 360;

} // namespace

KELVO_REGISTER_CLASS(CGearsLabyrinthGear, 0)

bool CGearsLabyrinthGear::DeclareClass(CClassDeclaration<CGearsLabyrinthGear>& c)
{
    using C = CGearsLabyrinthGear;
    c.Field<&C::m_PathpointToBlock>("Pathpoint to block");
    c.Field<&C::m_Setting>("gear_current_setting");
    c.Field<&C::m_Pathpoint1>("Pathpoint 1");
    c.Field<&C::m_Pathpoint2>("Pathpoint 2");
    c.Field<&C::m_Pathpoint3>("Pathpoint 3");
    c.Field<&C::m_UnblockAutomatically>("Unblock Automatically");
    c.Function("RotateLeft90", &C::RotateLeft90);
    c.Function("RotateRight90", &C::RotateRight90);
    c.Function("RotateLeft45", &C::RotateLeft45);
    c.Function("RotateRight45", &C::RotateRight45);
    c.Function("ChangeDirectionOfNextRotation", &C::ChangeDirectionOfNextRotation);
    c.EventField("On Angle 0");
    c.EventField("On Angle 90");
    c.EventField("On Angle 180");
    c.EventField("On Angle 270");
    c.EventField("On Angle 45 135 225 315");
    c.EventField("On RotateLeft90 Start");
    c.EventField("On RotateRight90 Start");
    c.EventField("On RotateLeft45 Start");
    c.EventField("On RotateRight45 Start");
    c.Field<&C::m_Unblock1AfterRotation>("unblock 1 after rotation").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Unblock3AfterRotation>("unblock 3 after rotation").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ChangeDirection>("change rotation direction").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SetSkipRotation>("Set skip rotation");
    c.Field<&C::m_SkipRotation>("Skip rotation");
    return true;
}

CGearsLabyrinthGear::~CGearsLabyrinthGear() = default;

void CGearsLabyrinthGear::RotateLeft90()
{
    if (m_ChangeDirection) {
        m_ChangeDirection = false;
        RotateRight90();
        return;
    }
    RequestTurn(-90, -kGearQuarterTurn, "On RotateLeft90 Start");
}

void CGearsLabyrinthGear::RotateRight90()
{
    if (m_ChangeDirection) {
        m_ChangeDirection = false;
        RotateLeft90();
        return;
    }
    RequestTurn(90, kGearQuarterTurn, "On RotateRight90 Start");
}

void CGearsLabyrinthGear::RotateLeft45()
{
    if (m_ChangeDirection) {
        m_ChangeDirection = false;
        RotateRight45();
        return;
    }
    RequestTurn(-45, -kGearEighthTurn, "On RotateLeft45 Start");
}

void CGearsLabyrinthGear::RotateRight45()
{
    if (m_ChangeDirection) {
        m_ChangeDirection = false;
        RotateLeft45();
        return;
    }
    RequestTurn(45, kGearEighthTurn, "On RotateRight45 Start");
}

void CGearsLabyrinthGear::RequestTurn(int32_t step, float delta, const char* startEvent)
{
    if (m_Rotating)
        return;
    m_Setting += step;
    if (m_Setting < 0)
        m_Setting += kGearFullCircle;
    else if (m_Setting >= kGearFullCircle)
        m_Setting -= kGearFullCircle;
    m_RotationDelta = delta;
    m_RotationTime = 0.0f;
    m_Rotating = true;
    m_StartRotation = GetRotation();
    FireActionList(startEvent);
    if (std::shared_ptr<CGLPathpoint> pathpoint = m_PathpointToBlock.Get())
        pathpoint->Block();
}

void CGearsLabyrinthGear::SetBlocked(const reference_ptr<CGLPathpoint>& a, const reference_ptr<CGLPathpoint>& b,
                                     bool blocked)
{
    for (const reference_ptr<CGLPathpoint>* entry : {&a, &b})
        if (std::shared_ptr<CGLPathpoint> pathpoint = entry->Get())
            blocked ? pathpoint->Block() : pathpoint->Unblock();
}

void CGearsLabyrinthGear::FreePathpointToBlock()
{
    if (std::shared_ptr<CGLPathpoint> pathpoint = m_PathpointToBlock.Get())
        pathpoint->Unblock();
}

void CGearsLabyrinthGear::FreeArmedPairs()
{
    if (m_Rotating || !m_UnblockAutomatically)
        return;
    // The armed flags stay set after freeing their pair.
    if (m_Unblock1AfterRotation && m_Pathpoint1.Get())
        UnblockPair(m_Pathpoint1, m_Pathpoint2);
    if (m_Unblock3AfterRotation && m_Pathpoint3.Get())
        UnblockPair(m_Pathpoint3, m_Pathpoint2);
}

void CGearsLabyrinthGear::FireAngleEvents()
{
    switch (m_Setting) {
    case 0:
        FireActionList("On Angle 0");
        break;
    case 90:
        FireActionList("On Angle 90");
        break;
    case 180:
        FireActionList("On Angle 180");
        break;
    case 270:
        FireActionList("On Angle 270");
        break;
    case 45:
    case 135:
    case 225:
    case 315:
        FireActionList("On Angle 45 135 225 315");
        break;
    default:
        break;
    }
    FreeArmedPairs();
}

void CGearsLabyrinthGear::OnHandlePassed(const std::shared_ptr<CGLPathpoint>& previous,
                                         const std::shared_ptr<CGLPathpoint>& current)
{
    if (!previous || !current)
        return;
    const std::shared_ptr<CGLPathpoint> p1 = m_Pathpoint1.Get();
    const std::shared_ptr<CGLPathpoint> p2 = m_Pathpoint2.Get();
    const std::shared_ptr<CGLPathpoint> p3 = m_Pathpoint3.Get();
    // Identity tests on resolved objects only: an empty reference never matches.
    auto is = [](const std::shared_ptr<CGLPathpoint>& a, const std::shared_ptr<CGLPathpoint>& b) {
        return b && a == b;
    };
    if (is(previous, p1) && is(current, p2)) {
        m_Unblock1AfterRotation = false;
        m_Unblock3AfterRotation = true;
        BlockPair(m_Pathpoint1, m_Pathpoint2);
        RotateRight90();
    }
    if (is(previous, p3) && is(current, p2)) {
        m_Unblock1AfterRotation = true;
        m_Unblock3AfterRotation = false;
        BlockPair(m_Pathpoint3, m_Pathpoint2);
        RotateLeft90();
    }
    if (is(previous, p2) && is(current, p3))
        m_Unblock1AfterRotation = true;
    if (is(previous, p2) && is(current, p1))
        m_Unblock3AfterRotation = true;
    // A pair armed while idle is freed now; during a turn, at its end.
    FreeArmedPairs();
}

void CGearsLabyrinthGear::ApplySkipRotation()
{
    if (!m_SetSkipRotation)
        return;
    m_Rotating = false;
    SetRotation(static_cast<float>(m_SkipRotation) * std::numbers::pi_v<float> / 180.0f);
}

bool CGearsLabyrinthGear::IsBusy(float& key)
{
    return m_Rotating || CPanel::IsBusy(key);
}

void CGearsLabyrinthGear::FinishAnimations()
{
    CPanel::FinishAnimations();
    if (!m_Rotating)
        return;
    m_RotationTime = 0.0f;
    m_Rotating = false;
    FireAngleEvents();
    SetRotation(m_StartRotation + m_RotationDelta);
    FreePathpointToBlock();
}

void CGearsLabyrinthGear::Update(float seconds)
{
    CPanel::Update(seconds);
    if (!m_Rotating)
        return;
    m_RotationTime += seconds;
    if (m_RotationTime > m_RotationDuration) {
        m_RotationTime = m_RotationDuration;
        m_Rotating = false;
        FreePathpointToBlock();
        FireAngleEvents();
    }
    // Linear in time; lands exactly on the start angle plus the step.
    SetRotation(m_StartRotation + m_RotationDelta * m_RotationTime / m_RotationDuration);
}

} // namespace Kelvo
