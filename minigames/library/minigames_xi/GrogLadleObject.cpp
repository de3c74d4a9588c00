#include "minigames/library/minigames_xi/GrogLadleObject.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/Object2DFlight.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/minigames_xi/GrogMinigame.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CGrogLadleObject, 0)

bool CGrogLadleObject::DeclareClass(CClassDeclaration<CGrogLadleObject>& c)
{
    using C = CGrogLadleObject;
    c.Field<&C::m_CursorTexture>("Cursor texture");
    c.Field<&C::m_CursorHotspot>("Cursor hotspot");
    c.Field<&C::m_FlightTime>("Flight animation time");
    c.Field<&C::m_CancelWhenOutOfBounds>("Cancel when out of bounds")
        .Describe("When selected, the pattern will reset if the pointer moves out of the designated path.");
    c.Field<&C::m_UseDrag>("Use drag")
        .Describe("When selected, the ladle will be controlled by the drag gesture instead of grab.");
    c.Field<&C::m_Cursor>("Cursor").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_OverrideOnClick>("Override OnClick behavior")
        .Describe("When selected, the ladle will not respond to click or tap.");
    for (const char* name : {"OnLadleTaken", "OnLadlePutDown", "OnGrabStart", "OnGrabEnd", "OnDragStart", "OnDragEnd"})
        c.EventField(name);
    c.Function("PutDown", &C::PutDown);
    c.Function("TakeUp", &C::TakeUp);
    return true;
}

CGrogLadleObject::CGrogLadleObject() = default;

CGrogLadleObject::~CGrogLadleObject() = default;

namespace {

std::shared_ptr<ICursor> LadleCursor()
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    return core ? core->GetCursor() : nullptr;
}

} // namespace

std::shared_ptr<CGrogMinigame> CGrogLadleObject::GetMinigame()
{
    if (std::shared_ptr<CGrogMinigame> cached = m_Minigame.lock())
        return cached;
    std::shared_ptr<CGrogMinigame> minigame = std::dynamic_pointer_cast<CGrogMinigame>(GetParent());
    m_Minigame = minigame;
    return minigame;
}

void CGrogLadleObject::ApplyGestureSwitches(bool taken)
{
    const bool gestures = taken || m_OverrideOnClick;
    SetPieceFlagA(m_UseDrag && gestures);
    SetPieceFlagB(!m_UseDrag && gestures);
}

void CGrogLadleObject::OnLoad()
{
    CMinigameObject::OnLoad();
    ApplyGestureSwitches(false);
}

void CGrogLadleObject::Update(float seconds)
{
    CMinigameObject::Update(seconds);
    if (m_OverrideOnClick || !m_Taken)
        return;
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<IInput> input = core ? core->GetInput() : nullptr;
    if (input && input->WasReleased(CBaseMinigame::kRightButtonKey))
        PutDown();
}

void CGrogLadleObject::OnHierarchyDeactivated()
{
    if (std::shared_ptr<ICursor> cursor = LadleCursor())
        cursor->RemoveRequest(kGrabCursorPriority);
    CancelPattern(true);
    CMinigameObject::OnHierarchyDeactivated();
}

void CGrogLadleObject::CancelPattern(bool cancel)
{
    if (!cancel)
        return;
    if (std::shared_ptr<CGrogMinigame> minigame = GetMinigame())
        minigame->OnMaskLeave();
}

void CGrogLadleObject::TrackFocus(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!SwitchGrogFocus(m_CurrentFocus, object))
        CancelPattern(m_CancelWhenOutOfBounds);
}

void CGrogLadleObject::ReturnToStart(bool endsGrab)
{
    StartFlight(GetPosition(), m_StartPosition, m_FlightTime, false, 0, std::make_shared<CObject2DFlight>());
    if (endsGrab)
        m_Held = false;
    CancelPattern(m_CancelWhenOutOfBounds);
}

void CGrogLadleObject::HandleDragStart(SDragGestureEventInfo& info)
{
    OnDragBegin(info);
    m_StartPosition = GetPosition();
    FireActionList("OnDragStart");
}

void CGrogLadleObject::HandleDragUpdate(SDragGestureEventInfo& info)
{
    OnDragMove(info);
    TrackFocus(info.widgetUnder);
}

void CGrogLadleObject::HandleDragEnd(SDragGestureEventInfo& info)
{
    OnDragFinish(info);
    ReturnToStart(false);
    FireActionList("OnDragEnd");
}

void CGrogLadleObject::HandleDragCancel(SDragGestureEventInfo& info)
{
    OnDragAbort(info);
    ReturnToStart(false);
    FireActionList("OnDragEnd");
}

void CGrogLadleObject::HandleGrabStart(SGrabGestureEventInfo& info)
{
    OnGrabCursor(info);
    m_Held = true;
    m_StartPosition = GetPosition();
    FireActionList("OnGrabStart");
}

void CGrogLadleObject::HandleGrabUpdate(SGrabGestureEventInfo& info)
{
    FollowDrag(info);
    TrackFocus(info.widgetUnder);
}

void CGrogLadleObject::HandleGrabEnd(SGrabGestureEventInfo& info)
{
    OnDropCursor(info);
    ReturnToStart(true);
    FireActionList("OnGrabEnd");
}

void CGrogLadleObject::HandleGrabCancel(SGrabGestureEventInfo& info)
{
    OnDropCancelCursor(info);
    ReturnToStart(true);
    FireActionList("OnGrabEnd");
}

void CGrogLadleObject::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CMinigameObject::OnMouseEnter(sender, position);
    if (m_Cursor != kNoCursor)
        if (std::shared_ptr<ICursor> cursor = LadleCursor())
            cursor->SetCursor(kHoverCursorPriority, m_Cursor);
}

void CGrogLadleObject::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CMinigameObject::OnMouseLeave(sender, position);
    if (m_Cursor != kNoCursor)
        if (std::shared_ptr<ICursor> cursor = LadleCursor())
            cursor->SetCursor(kHoverCursorPriority, std::string());
}

void CGrogLadleObject::OnClick(int32_t kind, const vec2& position)
{
    CWidget::OnClick(kind, position);
    if (m_OverrideOnClick)
        return;
    std::shared_ptr<CGrogMinigame> minigame = GetMinigame();
    if (minigame && minigame->IsActive() && (kind == CLICK_LEFT || kind == CLICK_TOUCH))
        TakeUp();
}

void CGrogLadleObject::TakeUp()
{
    std::shared_ptr<CGrogMinigame> minigame = GetMinigame();
    if (!minigame)
        return;
    if (m_Taken) {
        PutDown();
        return;
    }
    m_Taken = true;
    minigame->SetCustomCursor(m_CursorTexture, m_CursorHotspot);
    if (std::shared_ptr<ICursor> cursor = LadleCursor())
        cursor->SetRequestVisible(kGrabCursorPriority, false);
    SetTextureCopy(true);
    ApplyGestureSwitches(true);
    FireActionList("OnLadleTaken");
}

void CGrogLadleObject::PutDown()
{
    std::shared_ptr<CGrogMinigame> minigame = GetMinigame();
    // A ladle held by a grab stays up.
    if (!minigame || !m_Taken || m_Held)
        return;
    if (std::shared_ptr<ICursor> cursor = LadleCursor())
        cursor->RemoveRequest(kGrabCursorPriority);
    m_Taken = false;
    minigame->SetCustomCursorAtOrigin(std::string());
    ApplyGestureSwitches(false);
    minigame->OnMaskLeave();
    FireActionList("OnLadlePutDown");
}

} // namespace Kelvo
