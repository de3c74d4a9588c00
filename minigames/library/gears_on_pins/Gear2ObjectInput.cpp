// How the player moves a gear: a grab (mouse or touch) or a drag (touch)
// picks it up and carries it; the drop asks the minigame for a pin, then for
// a put-down area, and else sends the gear back or keeps it in the hand.
#include "minigames/library/gears_on_pins/Gear2Object.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/gears_on_pins/Gear2PinAndArea.h"
#include "minigames/library/gears_on_pins/Gears2Minigame.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/IWidgetsInputManager.h"

namespace Kelvo {

namespace {

constexpr int32_t kCursorPriority = 8;
constexpr int32_t kHandCursorId = 2;
constexpr int32_t kRightButton = 2;

bool IsMovedGrab(const SGrabGestureEventInfo& info)
{
    return info.grabStep == GRAB_STEP_DRAG_STARTED || info.grabStep == GRAB_STEP_DRAGGING ||
           info.grabStep == GRAB_STEP_DRAG_ENDED;
}

std::shared_ptr<IInput> InputOfCore()
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    return core ? core->GetInput() : nullptr;
}

std::shared_ptr<ICursor> CursorOfCore()
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    return core ? core->GetCursor() : nullptr;
}

} // namespace

bool CGear2Object::PlayableInActiveMinigame()
{
    std::shared_ptr<CGears2Minigame> owner = GetOwner();
    return !m_Locked && owner && owner->IsActive();
}

void CGear2Object::SetLocked(bool locked)
{
    if (m_Locked == locked)
        return;
    m_Locked = locked;
    // The input manager asks a widget for its gestures when a pointer comes
    // onto it: one resting on the gear as the board is won would still take it.
    std::shared_ptr<IInput> input = InputOfCore();
    if (std::shared_ptr<IWidgetsInputManager> widgets = input ? input->GetWidgetsInputManager() : nullptr)
        widgets->AskGesturesAnew(GetSelf());
}

void CGear2Object::LetGo()
{
    if (!m_Held)
        return;
    m_Held = false;
    m_HandedOver = false;
    m_Cancelled = false;
    StopSelectionFx();
    ReturnAfterFailedDrop();
}

void CGear2Object::RaiseOnAttachedPin(const char* event)
{
    if (std::shared_ptr<CGear2Pin> pin = GetAttachedPin())
        pin->FireActionList(event);
}

void CGear2Object::ReturnAfterFailedDrop()
{
    SetPosition(m_ReturnPosition);
    if (std::shared_ptr<CGears2Minigame> owner = GetOwner())
        owner->RebuildMeshing();
    RaiseOnAttachedPin("OnGearAttached");
}

bool CGear2Object::HitTest(float x, float y)
{
    return vec2::Distance(vec2{x, y}, GetGlobalPosition()) < GetDrawnRadius();
}

void CGear2Object::GetExpectedGestures(GestureKindSet& kinds)
{
    if (!PlayableInActiveMinigame())
        return;
    kinds.insert(GESTURE_GRAB);
    std::shared_ptr<IInput> input = InputOfCore();
    if (input && input->HasTouch())
        kinds.insert(GESTURE_DRAG);
}

void CGear2Object::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseEnter(sender, position);
    std::shared_ptr<ICursor> cursor = CursorOfCore();
    if (cursor && PlayableInActiveMinigame())
        cursor->SetCursorById(kCursorPriority, kHandCursorId);
}

void CGear2Object::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseLeave(sender, position);
    if (std::shared_ptr<ICursor> cursor = CursorOfCore())
        cursor->SetCursor(kCursorPriority, "");
}

void CGear2Object::OnMouseButtonDown(int32_t keyCode)
{
    CPanel::OnMouseButtonDown(keyCode);
    if (keyCode != kRightButton || !m_Held)
        return;
    StopSelectionFx();
    if (std::shared_ptr<CGears2Minigame> owner = GetOwner()) {
        std::shared_ptr<IInput> input = InputOfCore();
        owner->PutDownGear(SelfAs<CGear2Object>(), input ? input->GetPointerPosition() : GetGlobalPosition(), true);
        owner->RebuildMeshing();
    }
    RaiseOnAttachedPin("OnGearAttached");
    m_Held = false;
}

// ---- picking up ----

void CGear2Object::HandleGrabStart(SGrabGestureEventInfo& info)
{
    // A gear pushed off a pin keeps the place it was handed from.
    if (!m_HandedOver)
        m_ReturnPosition = GetPosition();
    m_HandedOver = false;
    m_Held = true;
    info.grabOffset = vec2{0.0f, 0.0f};
    if (std::shared_ptr<CGears2Minigame> owner = GetOwner()) {
        owner->RebuildMeshing();
        if (info.targetCode == GESTURE_TARGET_TOUCH) {
            std::shared_ptr<CGear2Object> self = SelfAs<CGear2Object>();
            RestartSelectionFx();
            owner->ShowSelection(self);
            owner->SetSelectedGear(self);
        }
    }
    RaiseOnAttachedPin("OnGearDetached");
}

void CGear2Object::HandleDragStart(SDragGestureEventInfo& info)
{
    std::shared_ptr<CGears2Minigame> owner = GetOwner();
    if (owner)
        if (std::shared_ptr<CGear2Object> selected = owner->GetSelectedGear()) {
            const vec2 at = selected->GetGlobalPosition();
            if (!owner->TryAttachGear(selected, at, nullptr))
                owner->PutDownGear(selected, at, true);
        }
    m_ReturnPosition = GetPosition();
    m_Held = true;
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<IPortingManager> porting = core ? core->GetPortingManager() : nullptr;
    info.grabOffset = porting ? porting->GetDragOffset() : vec2{0.0f, 0.0f};
    if (owner)
        owner->RebuildMeshing();
    RaiseOnAttachedPin("OnGearDetached");
}

// ---- carrying ----

void CGear2Object::HandleGrabUpdate(SGrabGestureEventInfo& info)
{
    if (!m_Held)
        return;
    CPanel::HandleGrabUpdate(info);
    if (info.grabStep != GRAB_STEP_DRAG_STARTED)
        return;
    StopSelectionFx();
    if (std::shared_ptr<CGears2Minigame> owner = GetOwner())
        owner->HideSelection();
}

// ---- dropping ----

void CGear2Object::HandleGrabEnd(SGrabGestureEventInfo& info)
{
    if (!m_Held)
        return;
    m_Held = false;
    StopSelectionFx();
    std::shared_ptr<CGears2Minigame> owner = GetOwner();
    const bool moved = IsMovedGrab(info);
    if (owner) {
        std::shared_ptr<CGear2Object> self = SelfAs<CGear2Object>();
        owner->SetSelectedGear(nullptr);
        owner->HideSelection();
        if (owner->TryAttachGear(self, info.position, moved ? nullptr : &info) ||
            owner->PutDownGear(self, info.position, false))
            return;
    }
    if (moved) {
        ReturnAfterFailedDrop();
        return;
    }
    if (m_Cancelled) {
        m_Cancelled = false;
        // A carry broken off (a save, a leave) with no area to take the gear
        // sends it back: left where the pointer was, it would hang off every
        // pin, still naming the one it came from.
        if (!owner || !owner->PutDownGear(SelfAs<CGear2Object>(), info.position, true))
            ReturnAfterFailedDrop();
        return;
    }
    // Not moved and nowhere to go: the gear stays in the hand.
    m_Held = true;
    info.keepGrabbing = true;
}

void CGear2Object::HandleGrabCancel(SGrabGestureEventInfo& info)
{
    m_Cancelled = true;
    HandleGrabEnd(info);
}

void CGear2Object::HandleDragEnd(SDragGestureEventInfo& info)
{
    if (!m_Held)
        return;
    m_Held = false;
    if (std::shared_ptr<CGears2Minigame> owner = GetOwner()) {
        std::shared_ptr<CGear2Object> self = SelfAs<CGear2Object>();
        const vec2 dropAt = info.position + info.grabOffset;
        if (owner->TryAttachGear(self, dropAt, nullptr) || owner->PutDownGear(self, dropAt, false))
            return;
    }
    ReturnAfterFailedDrop();
}

void CGear2Object::HandleDragCancel(SDragGestureEventInfo& info)
{
    HandleDragEnd(info);
}

} // namespace Kelvo
