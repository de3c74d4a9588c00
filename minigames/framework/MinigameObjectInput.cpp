// The piece's gestures and cursors, and the free functions on lists of pieces.
#include "minigames/framework/MinigameObject.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"

namespace Kelvo {

std::shared_ptr<ICursor> CMinigameObject::Cursor() const
{
    return GetCurrentCursor();
}

// ---- gestures ----

void CMinigameObject::GetExpectedGestures(GestureKindSet& kinds)
{
    // Connections may change the switches before they are read.
    if (std::shared_ptr<CTriggerDef> definition = s_ExpectedGesturesEvent.lock())
        FireTriggerByDef(definition);
    const std::pair<bool, int32_t> switches[] = {
        {m_AllowTap, GESTURE_TAP},           {m_AllowDrag, GESTURE_DRAG},
        {m_AllowGrab, GESTURE_GRAB},         {m_Rotatable, GESTURE_ROTATION},
        {m_AcceptFirstTouch, GESTURE_FIRST_TOUCH},
    };
    for (const auto& [on, kind] : switches)
        if (on)
            kinds.insert(kind);
}

void CMinigameObject::OnDragBegin(SDragGestureEventInfo& info)
{
    if (m_DragWithOffset) {
        IMesk* core = GetMeskInstance();
        std::shared_ptr<IPortingManager> porting = core ? core->GetPortingManager() : nullptr;
        info.grabOffset = porting ? porting->GetDragOffset() : vec2();
    }
    // The input manager would lift the piece to the drag group otherwise.
    if (m_DragDefaultRenderGroup)
        info.layer = kDefaultRenderGroup;
    m_LastDragPoint = info.position;
}

void CMinigameObject::OnDragMove(SDragGestureEventInfo& info)
{
    m_LastDragPoint = info.position;
    if (m_MoveWithDrag)
        SetGlobalPosition(info.position + info.grabOffset + m_ExtraDragOffset);
}

void CMinigameObject::OnDragFinish(SDragGestureEventInfo& info)
{
    m_LastDragPoint = info.position;
    m_DropTarget = std::dynamic_pointer_cast<CWidget>(info.dropTarget);
    // The drop lands without the extra offset the updates carried.
    if (m_MoveWithDrag)
        SetGlobalPosition(info.position + info.grabOffset);
    if (m_AutoMoveOnTop)
        while (MoveDownInParent()) {
        }
}

void CMinigameObject::OnDragAbort(SDragGestureEventInfo&)
{
    m_DropTarget.reset();
}

void CMinigameObject::OnGrabCursor(SGrabGestureEventInfo&)
{
    if (!m_HideCursorOnGrab)
        return;
    if (std::shared_ptr<ICursor> cursor = Cursor())
        cursor->SetRequestVisible(kGrabCursorPriority, false);
}

void CMinigameObject::FollowDrag(SGrabGestureEventInfo& info)
{
    if (m_FollowGrab)
        SetGlobalPosition(info.position + info.grabOffset);
}

void CMinigameObject::OnDropCursor(SGrabGestureEventInfo& info)
{
    // The piece stays where the last update put it.
    if (!m_HideCursorOnGrab || info.keepGrabbing)
        return;
    if (std::shared_ptr<ICursor> cursor = Cursor())
        cursor->RemoveRequest(kGrabCursorPriority);
}

void CMinigameObject::OnDropCancelCursor(SGrabGestureEventInfo&)
{
    if (!m_HideCursorOnGrab)
        return;
    if (std::shared_ptr<ICursor> cursor = Cursor())
        cursor->RemoveRequest(kGrabCursorPriority);
}

void CMinigameObject::HandleRotateUpdate(SRotationGestureEventInfo& info)
{
    if (m_Rotatable)
        CLogicObject::HandleRotateUpdate(info);
}

void CMinigameObject::HandleRotateEnd(SRotationGestureEventInfo&)
{
    if (m_Rotatable)
        FireTrigger("OnRotationEnd");
}

void CMinigameObject::HandleGesture(SGestureEventInfo& info)
{
    if (info.kind == GESTURE_FIRST_TOUCH)
        FireActionList("OnFirstTouch");
}

// ---- over cursor ----

void CMinigameObject::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CLogicObject::OnMouseEnter(sender, position);
    m_PointerOver = true;
    ApplyOverCursor();
}

void CMinigameObject::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CLogicObject::OnMouseLeave(sender, position);
    m_PointerOver = false;
    ApplyOverCursor();
}

void CMinigameObject::ApplyOverCursor()
{
    if (m_OverCursor == kCursorNone)
        return;
    std::shared_ptr<ICursor> cursor = Cursor();
    if (!cursor)
        return;
    if (!m_PointerOver)
        cursor->SetCursor(kOverCursorPriority, std::string());
    else if (!m_HideOverCursorWithEmptyTexture || CanInteract())
        cursor->SetCursorById(kOverCursorPriority, m_OverCursor);
}

void CMinigameObject::SetOverCursorState(int32_t cursorId)
{
    if (cursorId != m_OverCursor)
        if (std::shared_ptr<ICursor> cursor = Cursor())
            cursor->SetCursor(kOverCursorPriority, std::string());
    m_OverCursor = cursorId;
    ApplyOverCursor();
}

// ---- lists of pieces ----

void CollectMinigameObjects(std::vector<std::shared_ptr<CMinigameObject>>& pieces,
                            const std::shared_ptr<CHierarchyObject>& root, const std::shared_ptr<CRttiClass>& target,
                            const char* functionName)
{
    if (!root)
        return;
    std::shared_ptr<IHierarchyObjectCollection> found = root->CollectObjects(CMinigameObject::GetStaticTypeInfo());
    const int count = found ? found->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        auto piece = std::dynamic_pointer_cast<CMinigameObject>(found->GetAt(i));
        if (!piece)
            continue;
        pieces.push_back(piece);
        if (target && functionName)
            piece->ConnectTriggerOnce("OnMouseLeftButtonDown", target, functionName);
    }
}

void SetOverCursorForPieces(const std::vector<std::shared_ptr<CMinigameObject>>& pieces, bool on)
{
    for (const auto& piece : pieces)
        if (piece)
            piece->SetOverCursorState(on ? CMinigameObject::kCursorUse : CMinigameObject::kCursorNone);
}

void SetInputForPieces(const std::vector<std::shared_ptr<CMinigameObject>>& pieces, bool enable)
{
    for (const auto& piece : pieces) {
        if (!piece)
            continue;
        if (enable)
            piece->EnableInput();
        else
            piece->DisableInput();
    }
}

std::shared_ptr<CMinigameObject> LiftPieceToTop(const std::shared_ptr<CRttiClass>& sender)
{
    auto piece = std::dynamic_pointer_cast<CMinigameObject>(sender);
    if (piece)
        while (piece->MoveDownInParent()) {
        }
    return piece;
}

} // namespace Kelvo
