#include "minigames/library/collection_a/TrapDoorMinigame.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/collection_a/TurnAngles.h"
#include "core/reflection/EventCallInfo.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/library/collection_b/SickleTurns.h"
#include "platform/input/GestureEventInfo.h"

#include <cmath>

namespace Kelvo {

namespace {

constexpr float kSpringBackSeconds = 0.1f;
constexpr float kSkipTurnSeconds = 3.0f;

std::shared_ptr<CMinigameObject> SenderPiece(const SEventCallInfo& call)
{
    return std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender);
}

} // namespace

KELVO_REGISTER_CLASS(CTrapDoorMinigame, 0)

template <size_t I>
float* CTrapDoorMinigame::FinalAngleField(CRttiClass* object)
{
    return &static_cast<CTrapDoorMinigame*>(object)->m_FinalAngles[I];
}

bool CTrapDoorMinigame::DeclareClass(CClassDeclaration<CTrapDoorMinigame>& c)
{
    using C = CTrapDoorMinigame;
    c.Field<&C::m_SickleObjectsRoot>("Sickle MG objects");
    c.Field<&C::m_SickleImagesRoot>("Sickle images");
    c.Field<&C::m_MinimumAngleFactor>("Minimum Angle factor");
    c.Field<&C::m_DockTime>("Dock sickle time");
    c.Field<&C::m_RotateSound>("Sound on rotate");
    c.Field<&C::m_SoundInterval>("Time to fire sound");
    c.Field<&C::FinalAngleField<0>>("Sickle Final Angle 1");
    c.Field<&C::FinalAngleField<1>>("Sickle Final Angle 2");
    c.Field<&C::FinalAngleField<2>>("Sickle Final Angle 3");
    c.Field<&C::FinalAngleField<3>>("Sickle Final Angle 4");
    c.Field<&C::FinalAngleField<4>>("Sickle Final Angle 5");
    c.Field<&C::FinalAngleField<5>>("Sickle Final Angle 6");
    c.EventField("OnSickleDrop");
    c.EventField("OnSickleInserted");
    c.Function("SicklePressed", &C::SicklePressed);
    c.Function("SickleCheckFocus", &C::SickleCheckFocus);
    c.Function("SickleLostFocus", &C::SickleLostFocus);
    return true;
}

float CTrapDoorMinigame::GetFinalAngle(size_t index) const
{
    return static_cast<float>(m_FinalAngles[index] * (Turns::kHalfTurn / 180.0));
}

void CTrapDoorMinigame::InitMinigame()
{
    m_SickleObjects.clear();
    m_SickleImages.clear();
    CollectMinigameObjects(m_SickleObjects, std::dynamic_pointer_cast<CHierarchyObject>(m_SickleObjectsRoot.Get()));
    CollectMinigameObjects(m_SickleImages, std::dynamic_pointer_cast<CHierarchyObject>(m_SickleImagesRoot.Get()));
    m_SickleDocked.assign(m_SickleObjects.size(), false);
    if (!IsFirstTimeInitialized()) {
        // After a load: the first set-up let every grip drag and only docking
        // took that back, so a stored grip that may not drag has docked.
        for (size_t i = 0; i < m_SickleObjects.size(); ++i)
            m_SickleDocked[i] = !m_SickleObjects[i]->GetPieceFlagA();
        return;
    }
    std::shared_ptr<CRttiClass> self = LockSelf();
    for (const auto& grip : m_SickleObjects) {
        grip->SetPieceFlagA(true);
        // The grip reports drags and stays where it is.
        grip->SetMoveWithDrag(false);
        grip->DisableInput();
        grip->ConnectTriggerOnce("OnDragStart", self, "SicklePressed");
        grip->ConnectTriggerOnce("OnDragUpdate", self, "SickleCheckFocus");
        grip->ConnectTriggerOnce("OnDragEnd", self, "SickleLostFocus");
    }
}

void CTrapDoorMinigame::OnMinigameStart()
{
    // A docked grip stays input-transparent, as docking left it: a return
    // or a load starts the minigame again.
    for (size_t i = 0; i < m_SickleObjects.size(); ++i)
        if (i >= m_SickleDocked.size() || !m_SickleDocked[i])
            m_SickleObjects[i]->EnableInput();
}

void CTrapDoorMinigame::Destroy()
{
    m_SickleObjects.clear();
    m_SickleImages.clear();
    CBaseMinigame::Destroy();
}

unsigned CTrapDoorMinigame::GetSickleIndex(const std::shared_ptr<CMinigameObject>& grip) const
{
    const size_t position = SicklePosition(m_SickleObjects, grip);
    return position == kNoSicklePosition ? kNoSickle : static_cast<unsigned>(position);
}

std::shared_ptr<CMinigameObject> CTrapDoorMinigame::GetSickleImage(const std::shared_ptr<CMinigameObject>& grip) const
{
    return SickleImageOf(m_SickleObjects, m_SickleImages, grip);
}

float CTrapDoorMinigame::GetDragAngle(const std::shared_ptr<CMinigameObject>& grip) const
{
    std::shared_ptr<CMinigameObject> image = GetSickleImage(grip);
    return image ? SweepAngle(grip->GetLastDragPoint(), image->GetGlobalPosition()) : 0.0f;
}

bool CTrapDoorMinigame::AreAllSicklesInPlace()
{
    for (size_t i = 0; i < m_SickleImages.size(); ++i) {
        if (i >= kSickles)
            return false;
        // The image's own angle: under a turned parent the global one starts
        // at the parent's turn and may stand at the final angle undragged.
        if (!StandsAtFinal(m_SickleImages[i]->GetRotation(), GetFinalAngle(i), kSickleRoundingSlack))
            return false;
    }
    return true;
}

// ---- the player's hand ----

void CTrapDoorMinigame::SicklePressed(const SEventCallInfo& call)
{
    if (!IsActive())
        return;
    std::shared_ptr<CMinigameObject> grip = SenderPiece(call);
    if (!grip || m_HeldSickle)
        return;
    m_HeldSickle = grip;
    m_DragStartAngle = GetDragAngle(grip);
}

void CTrapDoorMinigame::SickleLostFocus(const SEventCallInfo& call)
{
    if (!IsActive() || !m_HeldSickle)
        return;
    if (SenderPiece(call) == m_HeldSickle)
        DropHoldObject();
}

void CTrapDoorMinigame::SickleCheckFocus(const SEventCallInfo& call, SDragGestureEventInfo* info)
{
    if (!IsActive() || !m_HeldSickle || SenderPiece(call) != m_HeldSickle)
        return;
    if (info && !m_HeldSickle->HitTest(info->position.x, info->position.y)) {
        SickleLostFocus(call);
        return;
    }
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    auto picked =
        map ? std::dynamic_pointer_cast<CMinigameObject>(map->FindObjectAt(m_HeldSickle->GetLastDragPoint(), false))
            : nullptr;
    if (!picked || picked == m_HeldSickle)
        return;
    const unsigned held = GetSickleIndex(m_HeldSickle);
    const unsigned under = GetSickleIndex(picked);
    // A piece that is no grip (an image, say) has no docked flag: the drag goes on.
    if (under == kNoSickle)
        return;
    if (!m_SickleDocked[under] && held < under)
        SickleLostFocus(call);
}

void CTrapDoorMinigame::DropHoldObject()
{
    CBaseMinigame::DropHoldObject();
    if (!m_HeldSickle)
        return;
    if (std::shared_ptr<CMinigameObject> image = GetSickleImage(m_HeldSickle)) {
        RotateObject(image, -image->GetRotation(), kSpringBackSeconds, 0.0f);
        FireActionList("OnSickleDrop");
    }
    m_HeldSickle.reset();
}

// ---- frame ----

void CTrapDoorMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (!IsActive() || IsInToolsMap() || IsFinished())
        return;
    if (AreAllSicklesInPlace()) {
        SetInputForPieces(m_SickleObjects, false);
        FinishMinigame();
    }
    std::shared_ptr<CMinigameObject> image = GetSickleImage(m_HeldSickle);
    if (!image) {
        m_SoundTimer = 0.0f;
        return;
    }
    float turn = SweptTurn(GetDragAngle(m_HeldSickle), m_DragStartAngle);
    const unsigned index = GetSickleIndex(m_HeldSickle);
    if (index < kSickles) {
        const float final = GetFinalAngle(index);
        if (TurnsAgainstFinal(turn, final)) {
            // The next turn counts from where the pointer is now.
            turn = 0.0f;
            m_DragStartAngle = GetDragAngle(m_HeldSickle);
        }
        // Counted from the image's own rest, whatever its parent's turn.
        image->SetRotation(turn);
        if (TurnReachesDock(turn, final, m_MinimumAngleFactor)) {
            m_SickleDocked[index] = true;
            m_HeldSickle->SetNoInput(true);
            m_HeldSickle->SetPieceFlagA(false);
            RotateObject(image, final - turn, m_DockTime, 0.0f);
            m_HeldSickle.reset();
            FireActionList("OnSickleInserted");
        }
    }
    if (m_HeldSickle && turn != 0.0f)
        m_SoundTimer += seconds;
    if (m_SoundInterval <= m_SoundTimer) {
        m_SoundTimer = 0.0f;
        PlaySoundByName(m_RotateSound);
    }
}

void CTrapDoorMinigame::PerformSkip()
{
    SetInputForPieces(m_SickleObjects, false);
    m_HeldSickle.reset();
    for (size_t i = 0; i < m_SickleImages.size() && i < kSickles; ++i) {
        const float current = m_SickleImages[i]->GetRotation();
        const float final = GetFinalAngle(i);
        if (!(std::fabs(final) <= std::fabs(current)))
            RotateObject(m_SickleImages[i], final - current, kSkipTurnSeconds, 0.0f);
    }
}

} // namespace Kelvo
