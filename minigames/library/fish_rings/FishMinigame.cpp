#include "minigames/library/fish_rings/FishMinigame.h"

#include "core/base/Random.h"
#include "core/reflection/ClassDeclaration.h"
#include "widgets/Widget.h"

#include <cmath>
#include <numbers>

namespace Kelvo {

KELVO_REGISTER_CLASS(CFishMinigame, 0)

bool CFishMinigame::DeclareClass(CClassDeclaration<CFishMinigame>& c)
{
    using C = CFishMinigame;
    c.Group("Outmost Ring");
    c.Field<&C::m_OutmostRing>("Outmost Ring").Describe("Object which represents the outermost ring");
    c.Field<&C::m_OutmostClockwise>("Rotates clockwise").Describe("False, if ring should rotate counterclockwise");
    c.Field<&C::m_OutmostSteps>("Possible steps").Describe("Number of steps possible for this ring");
    c.Group("Outer Ring");
    c.Field<&C::m_OuterRing>("Outer Ring").Describe("Object which represents almost outermost ring");
    c.Field<&C::m_OuterClockwise>("Rotates clockwise").Describe("False, if ring should rotate counterclockwise");
    c.Field<&C::m_OuterSteps>("Possible steps").Describe("Number of steps possible for this ring");
    c.Group("Inner Ring");
    c.Field<&C::m_InnerRing>("Inner Ring").Describe("Object which represents almost innermost ring");
    c.Field<&C::m_InnerClockwise>("Rotates clockwise").Describe("False, if ring should rotate counterclockwise");
    c.Field<&C::m_InnerSteps>("Possible steps").Describe("Number of steps possible for this ring");
    c.Group("Inmost Ring");
    c.Field<&C::m_InmostRing>("Inmost Ring").Describe("Object which represents the innermost ring");
    c.Field<&C::m_InmostClockwise>("Rotates clockwise").Describe("False, if ring should rotate counterclockwise");
    c.Field<&C::m_InmostSteps>("Possible steps").Describe("Number of steps possible for this ring");
    c.Group("");
    c.Field<&C::m_RotationSpeed>("Rotation speed").Describe("How fast should rings rotate [rotations per second]");
    c.Function("RotateOutmost", &C::RotateOutmost);
    c.Function("RotateOuter", &C::RotateOuter);
    c.Function("RotateInner", &C::RotateInner);
    c.Function("RotateInmost", &C::RotateInmost);
    return true;
}

CFishMinigame::CFishMinigame() = default;

CFishMinigame::~CFishMinigame() = default;

namespace {

constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;

// The integer part of the quotient, toward zero; a quotient within the
// tolerance of a whole number is that number.
int64_t WholeSteps(float quotient)
{
    const float nearest = std::round(quotient);
    if (std::fabs(quotient - nearest) <= CFishMinigame::kWholeTolerance)
        return static_cast<int64_t>(nearest);
    return static_cast<int64_t>(std::trunc(quotient));
}

} // namespace

CFishMinigame::SRing CFishMinigame::GetRing(int index) const
{
    switch (index) {
    case 0:
        return {m_OutmostRing, m_OutmostClockwise, m_OutmostSteps};
    case 1:
        return {m_OuterRing, m_OuterClockwise, m_OuterSteps};
    case 2:
        return {m_InnerRing, m_InnerClockwise, m_InnerSteps};
    default:
        return {m_InmostRing, m_InmostClockwise, m_InmostSteps};
    }
}

std::shared_ptr<CWidget> CFishMinigame::PlayedRing(const SRing& ring)
{
    // Under 2 positions the start could draw no position away from home.
    if (ring.steps < 2)
        return {};
    return ring.ring.Get();
}

void CFishMinigame::RotateOutmost()
{
    RotateRing(GetRing(0));
}

void CFishMinigame::RotateOuter()
{
    RotateRing(GetRing(1));
}

void CFishMinigame::RotateInner()
{
    RotateRing(GetRing(2));
}

void CFishMinigame::RotateInmost()
{
    RotateRing(GetRing(3));
}

void CFishMinigame::StartTurn(const std::shared_ptr<CWidget>& ring, float delta)
{
    std::shared_ptr<CRotator> turn;
    float duration = 0.0f;
    if (m_RotationSpeed > 0.0f) {
        duration = std::fabs(delta / (m_RotationSpeed * kFullTurn));
        turn = RotateObject(ring, delta, duration, 0.0f);
    } else {
        // No speed to turn at: the ring is set at once rather than never.
        turn = RotateObject(ring, delta, 0.0f, 0.0f);
        if (turn)
            turn->Finish();
    }
    if (turn)
        m_Turns.push_back(turn);
    m_Tested = false;
    m_RotationTimer = std::max(m_RotationTimer, duration);
}

void CFishMinigame::RotateRing(const SRing& ring)
{
    std::shared_ptr<CWidget> widget = PlayedRing(ring);
    if (!widget)
        return;
    const float step = kFullTurn / static_cast<float>(ring.steps);
    const int64_t index = WholeSteps(widget->GetRotation() / step);
    const int64_t target = ring.clockwise ? index + 1 : index - 1;
    StartTurn(widget, static_cast<float>(target) * step - widget->GetRotation());
}

bool CFishMinigame::IsRingAligned(const SRing& ring)
{
    std::shared_ptr<CWidget> widget = PlayedRing(ring);
    if (!widget)
        return true;
    const float step = kFullTurn / static_cast<float>(ring.steps);
    return WholeSteps(widget->GetRotation() / step) % ring.steps == 0;
}

bool CFishMinigame::IsSolved()
{
    for (int i = 0; i < 4; ++i)
        if (!IsRingAligned(GetRing(i)))
            return false;
    return true;
}

void CFishMinigame::ShowRingSolution(const SRing& ring)
{
    std::shared_ptr<CWidget> widget = PlayedRing(ring);
    if (!widget)
        return;
    const float rotation = widget->GetRotation();
    const float turns = std::trunc(rotation / kFullTurn);
    const float rest = rotation - turns * kFullTurn;
    StartTurn(widget, (ring.clockwise ? kFullTurn : -kFullTurn) - rest);
}

// Busy also in the frame between the end of the last turn and its test:
// the test is not saved, so a save there must run it first.
bool CFishMinigame::IsBusy(float& key)
{
    if (m_RotationTimer > 0.0f || !m_Tested)
        return true;
    return CBaseMinigame::IsBusy(key);
}

// The project ends the animations before every save: the turns end on their
// end angles and the rings are tested as the update would have tested them.
// Finishing whatever the rings show would win an unsolved puzzle.
void CFishMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    for (const std::shared_ptr<CForwarder>& turn : m_Turns)
        turn->Finish();
    if (m_RotationTimer > 0.0f)
        m_RotationTimer = -1.0f;
    TestRings();
}

void CFishMinigame::TestRings()
{
    if (m_Tested)
        return;
    if (IsSolved())
        FinishMinigame();
    m_Tested = true;
    m_Turns.clear();
}

void CFishMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (m_RotationTimer > 0.0f) {
        m_RotationTimer -= seconds;
        return;
    }
    TestRings();
}

void CFishMinigame::FinishMinigame()
{
    CBaseMinigame::FinishMinigame();
    for (int i = 0; i < 4; ++i)
        if (std::shared_ptr<CWidget> ring = GetRing(i).ring.Get())
            ring->SetNoInput(true);
}

// Only the first start shuffles: a later start (entering the room again, or
// a game read back) finds the rings where the player left them.
void CFishMinigame::OnMinigameStart()
{
    if (!IsFirstTimeStarted())
        return;
    for (int i = 0; i < 4; ++i) {
        const SRing ring = GetRing(i);
        std::shared_ptr<CWidget> widget = PlayedRing(ring);
        if (!widget)
            continue;
        const int k = NextRandom() % (ring.steps - 1) + 1;
        const float angle = static_cast<float>(k) * kFullTurn / static_cast<float>(ring.steps);
        widget->SetRotation(ring.clockwise ? angle : -angle);
    }
}

void CFishMinigame::PerformSkip()
{
    for (int i = 0; i < 4; ++i)
        ShowRingSolution(GetRing(i));
}

} // namespace Kelvo
