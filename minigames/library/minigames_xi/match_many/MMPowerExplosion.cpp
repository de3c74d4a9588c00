#include "minigames/library/minigames_xi/match_many/MMPowerExplosion.h"

#include "core/engine/DeviceTypeInfo.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/library/minigames_xi/match_many/MMMeterScenario.h"
#include "minigames/library/minigames_xi/match_many/MMObject.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"
#include "platform/input/ICursor.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/Track.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CMMPowerExplosion, 0)

CMMPowerExplosion::CMMPowerExplosion() = default;
CMMPowerExplosion::~CMMPowerExplosion() = default;

bool CMMPowerExplosion::DeclareClass(CClassDeclaration<CMMPowerExplosion>& c)
{
    using C = CMMPowerExplosion;
    c.Field<&C::m_ActivationCount>("Activation object count");
    c.Field<&C::m_Count>("corrent_objects_count").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ObjectTemplate>("Object template");
    c.Field<&C::m_ShakePower>("Shake power");
    c.Field<&C::m_ShakeCount>("Shake count");
    c.Field<&C::m_ShakeInterval>("Shake interval");
    c.Field<&C::m_ExplosionType>("Explosion type").Flags(FIELD_FLAG_EDITOR_HINT).Tag(0);
    c.Field<&C::m_ExplosionSize>("Explosion size");
    c.Field<&C::m_ExplosionMaxOffset>("Explosion max offset");
    c.Field<&C::m_ExplosionEffect>("Explosion particle effect");
    c.Field<&C::m_CenterEffect>("Center particle effect");
    c.Field<&C::m_OnFullScenario>("OnFull scenario");
    c.Field<&C::m_OnUseScenario>("OnUse scenario");
    c.Field<&C::m_ProgressScenario>("Progress scenario");
    c.Field<&C::m_AlignToPointerY>("Set powerup to mouse height");
    c.Field<&C::m_AlignToPointerX>("Set powerup to mouse X");
    c.Field<&C::m_DelayToExplosion>("Delay to explosion");
    c.EventField("OnPowerUpFull");
    c.Function("OnOpenDialog", &C::OnOpenDialog);
    return true;
}

std::shared_ptr<CMatchManyMinigame> CMMPowerExplosion::FindMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

bool CMMPowerExplosion::MatchesTemplate(const std::shared_ptr<CMMObject>& piece) const
{
    std::shared_ptr<CMMObject> source = piece ? piece->GetTemplateObject() : nullptr;
    std::shared_ptr<CMMObject> counted = m_ObjectTemplate.Get();
    return source && counted && source->GetGUID() == counted->GetGUID();
}

void CMMPowerExplosion::CountPiece(const std::shared_ptr<CMMObject>& piece)
{
    if (MatchesTemplate(piece)) {
        if (m_Count + 1 == m_ActivationCount)
            if (std::shared_ptr<CScenario> scenario = m_OnFullScenario.Get()) {
                scenario->Play();
                FireActionList("OnPowerUpFull");
            }
        ++m_Count;
    }
    m_Count = std::min(m_Count, m_ActivationCount);
    ShowRatio();
}

void CMMPowerExplosion::ShowRatio()
{
    const float ratio = m_ActivationCount > 0 ? static_cast<float>(m_Count) / static_cast<float>(m_ActivationCount) : 1.0f;
    SetValue(ratio);
    PoseScenarioAtRatio(m_ProgressScenario.Get(), ratio);
}

void CMMPowerExplosion::ResetPower()
{
    m_Count = 0;
    SetValue(0.0f);
    PoseScenarioAtRatio(m_ProgressScenario.Get(), 0.0f);
}

// ---- carrying ----

void CMMPowerExplosion::GetExpectedGestures(GestureKindSet& kinds)
{
    std::shared_ptr<CMatchManyMinigame> board = FindMinigame();
    if ((board && board->IsHintScreenVisible()) || !IsFull())
        return;
    if (IsDesktopDevice())
        kinds.insert(GESTURE_GRAB);
    else if (IsMobileDevice())
        kinds.insert(GESTURE_DRAG);
}

void CMMPowerExplosion::PrepareRender()
{
    CProgressBar::PrepareRender();
    // Handed over again every frame: the next preparation numbers it anew.
    if (m_Dragging)
        SetRenderIndex(kCarriedGfxScene);
}

void CMMPowerExplosion::BeginDrag()
{
    m_HomePosition = GetGlobalPosition();
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetRequestVisible(kCarryCursorPriority, false);
    LockBoardInput();
    m_Dragging = true;
}

void CMMPowerExplosion::CancelDrag()
{
    m_Dragging = false;
    SetGlobalPosition(m_HomePosition);
    RemoveCursorRequest();
    ClearInputFilter();
}

void CMMPowerExplosion::OnOpenDialog()
{
    if (m_Dragging)
        CancelDrag();
}

void CMMPowerExplosion::LockBoardInput()
{
    ClearInputFilter();
    std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager();
    if (!widgets)
        return;
    IActiveWidgetsFilter& filter = widgets->GetActiveWidgetsFilter();
    filter.AddBlockedClass("CWidget", kCarryFilterKey);
    for (const char* allowed : {"CMMGem", "CMMShield", "CMMObject", "CMMPowerExplosion"})
        filter.AddAllowedClass(allowed, kCarryFilterKey);
}

void CMMPowerExplosion::ClearInputFilter()
{
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
        widgets->GetActiveWidgetsFilter().ClearEntry(kCarryFilterKey);
}

void CMMPowerExplosion::RemoveCursorRequest()
{
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->RemoveRequest(kCarryCursorPriority);
}

bool CMMPowerExplosion::Drop(const vec2& point)
{
    m_DropPoint = point;
    std::shared_ptr<CMatchManyMinigame> board = FindMinigame();
    vec2 target;
    const bool found = board && board->FindNearestPiecePosition(point, target);
    const float dx = target.x - point.x;
    const float dy = target.y - point.y;
    if (!found || std::sqrt(dx * dx + dy * dy) >= kDropReach) {
        m_Dragging = true;
        return false;
    }
    if (m_AlignToPointerY)
        AlignUseScenario(true);
    if (m_AlignToPointerX)
        AlignUseScenario(false);
    SetGlobalPosition(m_HomePosition);
    ClearInputFilter();
    if (std::shared_ptr<CParticleEffect2D> effect = m_ExplosionEffect.Get()) {
        if (m_CenterEffect)
            effect->SetGlobalPosition(point);
        effect->Play();
    }
    if (std::shared_ptr<CScenario> scenario = m_OnUseScenario.Get())
        scenario->Play();
    RemoveCursorRequest();
    ResetPower();
    if (m_DelayToExplosion <= 0.0f)
        Explode();
    else
        m_ExplosionTimer = 0.0f;
    return true;
}

void CMMPowerExplosion::AlignUseScenario(bool alongY)
{
    std::shared_ptr<CScenario> scenario = m_OnUseScenario.Get();
    std::shared_ptr<CMatchManyMinigame> board = FindMinigame();
    vec2 nearest;
    if (!scenario || !board || !board->FindNearestPiecePosition(m_DropPoint, nearest))
        return;
    auto aligned = [&](vec2 value) {
        (alongY ? value.y : value.x) = alongY ? nearest.y : nearest.x;
        return value;
    };
    for (unsigned i = 0; i < scenario->GetTrackCount(); ++i) {
        std::shared_ptr<CTrack> track = scenario->GetTrack(i);
        auto target = track ? std::dynamic_pointer_cast<CHierarchyObject2D>(track->GetTargetObject()) : nullptr;
        if (!target)
            continue;
        target->SetGlobalPosition(aligned(target->GetGlobalPosition()));
        for (unsigned key = 0; key < track->GetKeyCount(); ++key) {
            vec2 value;
            if (track->GetKeyVec2(key, value))
                track->SetKeyVec2(key, aligned(value));
        }
    }
}

void CMMPowerExplosion::Explode()
{
    std::shared_ptr<CMatchManyMinigame> board = FindMinigame();
    if (!board)
        return;
    board->ExplodeAtPoint(m_ExplosionType, m_DropPoint, m_ExplosionSize);
    board->ShakeBoard(m_ShakePower);
}

// ---- frames and gestures ----

void CMMPowerExplosion::Update(float seconds)
{
    CProgressBar::Update(seconds);
    if (m_Dragging) {
        std::shared_ptr<CMatchManyMinigame> board = FindMinigame();
        if (!board || !board->IsGameActive() || board->QueryHoState() || seconds == 0.0f) {
            CancelDrag();
            return;
        }
    }
    if (m_HookDialogOnUpdate && !m_DialogHooked) {
        m_DialogHooked = true;
        ConnectDialog(true);
    }
    if (m_ExplosionTimer >= 0.0f) {
        m_ExplosionTimer += seconds;
        if (m_DelayToExplosion < m_ExplosionTimer) {
            m_ExplosionTimer = -1.0f;
            Explode();
        }
    }
}

// The count is spent at the drop and a waiting explosion is not saved: it goes
// off when the map is left, or the power-up would be lost.
bool CMMPowerExplosion::IsBusy(float& key)
{
    if (m_ExplosionTimer >= 0.0f)
        return true;
    return CProgressBar::IsBusy(key);
}

void CMMPowerExplosion::FinishAnimations()
{
    CProgressBar::FinishAnimations();
    if (m_ExplosionTimer < 0.0f)
        return;
    m_ExplosionTimer = -1.0f;
    Explode();
}

void CMMPowerExplosion::ConnectDialog(bool connect)
{
    std::shared_ptr<CHierarchyObject> context = GetOwnerProject();
    if (!context)
        return;
    auto self = std::static_pointer_cast<CRttiClass>(GetSelf());
    if (connect)
        context->ConnectTriggerOnce("OnOpenDialog", self, "OnOpenDialog");
    else
        context->DisconnectTrigger("OnOpenDialog", self, "OnOpenDialog");
}

void CMMPowerExplosion::OnHierarchyActivated()
{
    CProgressBar::OnHierarchyActivated();
    ConnectDialog(true);
}

void CMMPowerExplosion::OnHierarchyDeactivated()
{
    CProgressBar::OnHierarchyDeactivated();
    ConnectDialog(false);
}

void CMMPowerExplosion::OnLoad()
{
    CProgressBar::OnLoad();
    m_HomePosition = GetGlobalPosition();
}

void CMMPowerExplosion::HandleDragStart(SDragGestureEventInfo&)
{
    BeginDrag();
}

void CMMPowerExplosion::HandleGrabStart(SGrabGestureEventInfo&)
{
    BeginDrag();
}

void CMMPowerExplosion::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (m_Dragging)
        CProgressBar::HandleDragUpdate(info);
}

void CMMPowerExplosion::HandleGrabUpdate(SGrabGestureEventInfo& info)
{
    if (m_Dragging)
        CProgressBar::HandleGrabUpdate(info);
}

void CMMPowerExplosion::HandleDragEnd(SDragGestureEventInfo& info)
{
    m_Dragging = false;
    if (!Drop(info.position + info.grabOffset))
        CancelDrag();
}

void CMMPowerExplosion::HandleGrabEnd(SGrabGestureEventInfo& info)
{
    // A grab ended with the right button puts the meter back.
    if (info.button == 1) {
        CancelDrag();
        return;
    }
    m_Dragging = false;
    if (!Drop(info.position + info.grabOffset))
        info.keepGrabbing = true;
}

void CMMPowerExplosion::HandleDragCancel(SDragGestureEventInfo&)
{
    CancelDrag();
}

void CMMPowerExplosion::HandleGrabCancel(SGrabGestureEventInfo&)
{
    CancelDrag();
}

} // namespace Kelvo
