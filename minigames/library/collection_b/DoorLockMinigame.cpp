#include "minigames/library/collection_b/DoorLockMinigame.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/library/collection_b/SickleTurns.h"
#include "platform/input/IInput.h"

#include <cmath>
#include <string>
#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CDoorLockMinigame, 0)

namespace {

constexpr float kLockPi = 3.1415927f;
constexpr float kLockReleaseSeconds = 0.1f;
constexpr float kLockSkipSeconds = 3.0f;

float LockDegreesToRadians(float degrees)
{
    return degrees * kLockPi / 180.0f;
}

} // namespace

template <size_t Index>
float* CDoorLockMinigame::FinalAngleField(CRttiClass* object)
{
    return &static_cast<CDoorLockMinigame*>(object)->m_FinalAngles[Index];
}

bool CDoorLockMinigame::DeclareClass(CClassDeclaration<CDoorLockMinigame>& c)
{
    using C = CDoorLockMinigame;
    c.Field<&C::m_SickleObjects>("Sickle MG objects");
    c.Field<&C::m_SickleImagesRoot>("Sickle images");
    c.Field<&C::m_MinimumAngleFactor>("Minimum Angle factor");
    c.Field<&C::m_DockSickleTime>("Dock sickle time");
    c.Field<&C::FinalAngleField<0>>("Sickle Final Angle 1");
    c.Field<&C::FinalAngleField<1>>("Sickle Final Angle 2");
    c.Field<&C::FinalAngleField<2>>("Sickle Final Angle 3");
    c.Field<&C::FinalAngleField<3>>("Sickle Final Angle 4");
    c.Field<&C::FinalAngleField<4>>("Sickle Final Angle 5");
    c.Field<&C::FinalAngleField<5>>("Sickle Final Angle 6");
    c.Function("SicklePressed", &C::SicklePressed);
    c.Function("SickleLostFocus", &C::SickleLostFocus);
    return true;
}

bool CDoorLockMinigame::IsEditing() const
{
    // The editor's maps are the ones in the design state.
    return IsInToolsMap();
}

void CDoorLockMinigame::InitMinigame()
{
    CollectMinigameObjects(m_Sickles, m_SickleObjects.Get());
    CollectMinigameObjects(m_SickleImages, m_SickleImagesRoot.Get());
    // A loaded save keeps the connections stored with the sickles' events.
    if (!IsFirstTimeInitialized())
        return;
    const std::shared_ptr<CRttiClass> self = LockSelf();
    for (const auto& sickle : m_Sickles) {
        sickle->ConnectTriggerOnce("OnMouseButtonDown", self, "SicklePressed");
        sickle->ConnectTriggerOnce("OnMouseButtonUp", self, "SickleLostFocus");
        sickle->ConnectTriggerOnce("OnMouseLeave", self, "SickleLostFocus");
    }
}

void CDoorLockMinigame::OnMinigameStart()
{
    SetPiecesOverCursor(m_Sickles, true);
}

int CDoorLockMinigame::IndexOfSickle(const std::shared_ptr<CMinigameObject>& sickle) const
{
    const size_t position = SicklePosition(m_Sickles, sickle);
    return position == kNoSicklePosition ? -1 : static_cast<int>(position);
}

std::shared_ptr<CMinigameObject> CDoorLockMinigame::GetSickleImage(const std::shared_ptr<CMinigameObject>& sickle) const
{
    return SickleImageOf(m_Sickles, m_SickleImages, sickle);
}

float CDoorLockMinigame::GetSickleAngle(const std::shared_ptr<CMinigameObject>& sickle) const
{
    std::shared_ptr<CMinigameObject> image = GetSickleImage(sickle);
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IInput> input = core ? core->GetInput() : nullptr;
    if (!image || !input)
        return 0.0f;
    return SweepAngle(input->GetPointerPosition(), image->GetGlobalPosition());
}

bool CDoorLockMinigame::IsLockOpen() const
{
    for (size_t i = 0; i < m_SickleImages.size(); ++i) {
        if (i >= kMaxSickles)
            return false;
        // The image's own angle: under a turned parent the global one starts
        // at the parent's turn and may stand at the final angle unturned.
        if (!StandsAtFinal(m_SickleImages[i]->GetRotation(), LockDegreesToRadians(m_FinalAngles[i]),
                           kSickleRoundingSlack))
            return false;
    }
    return true;
}

void CDoorLockMinigame::SicklePressed(const SEventCallInfo& call)
{
    // A sickle taken while the sickles turn by themselves would be turned
    // back to 0 when it is let go, the finish included.
    float busyKey = 0.0f;
    if (!IsActive() || IsBusy(busyKey))
        return;
    auto sickle = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender);
    if (!sickle || m_HeldSickle)
        return;
    m_HeldSickle = sickle;
    m_StartAngle = GetSickleAngle(m_HeldSickle);
}

void CDoorLockMinigame::SickleLostFocus(const SEventCallInfo& call)
{
    if (!IsActive() || !m_HeldSickle)
        return;
    if (std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender) == m_HeldSickle)
        DropHoldObject();
}

void CDoorLockMinigame::DropHoldObject()
{
    CBaseMinigame::DropHoldObject();
    if (std::shared_ptr<CMinigameObject> image = GetSickleImage(m_HeldSickle))
        RotateObject(image, -image->GetRotation(), kLockReleaseSeconds, 0.0f);
    m_HeldSickle.reset();
}

void CDoorLockMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    // While a sickle docks or the skip turns them, the pointer turns nothing.
    float busyKey = 0.0f;
    if (!IsActive() || IsEditing() || IsFinished() || IsBusy(busyKey))
        return;
    if (IsLockOpen()) {
        SetPiecesOverCursor(m_Sickles, false);
        FinishMinigame();
    }
    std::shared_ptr<CMinigameObject> image = GetSickleImage(m_HeldSickle);
    if (!image)
        return;
    float turn = SweptTurn(GetSickleAngle(m_HeldSickle), m_StartAngle);
    const int index = IndexOfSickle(m_HeldSickle);
    if (index < 0 || static_cast<size_t>(index) >= kMaxSickles)
        return;
    const float target = LockDegreesToRadians(m_FinalAngles[static_cast<size_t>(index)]);
    // A turn against the allowed way, or none, measures afresh from here.
    if (TurnsAgainstFinal(turn, target)) {
        turn = 0.0f;
        m_StartAngle = GetSickleAngle(m_HeldSickle);
    }
    // Counted from the image's own rest, whatever its parent's turn.
    image->SetRotation(turn);
    if (TurnReachesDock(turn, target, m_MinimumAngleFactor)) {
        m_HeldSickle->SetNoInput(true);
        RotateObject(image, target - turn, m_DockSickleTime, 0.0f);
        m_HeldSickle.reset();
    }
}

void CDoorLockMinigame::PerformSkip()
{
    m_HeldSickle.reset();
    for (size_t i = 0; i < m_SickleImages.size() && i < kMaxSickles; ++i) {
        const float rotation = m_SickleImages[i]->GetRotation();
        const float target = LockDegreesToRadians(m_FinalAngles[i]);
        if (std::fabs(rotation) < std::fabs(target))
            RotateObject(m_SickleImages[i], target - rotation, kLockSkipSeconds, 0.0f);
    }
}

void CDoorLockMinigame::Destroy()
{
    m_Sickles.clear();
    m_SickleImages.clear();
    m_HeldSickle.reset();
    CBaseMinigame::Destroy();
}

} // namespace Kelvo
