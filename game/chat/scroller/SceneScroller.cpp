#include "game/chat/scroller/SceneScroller.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/items/Inventory.h"
#include "game/objects/HUD.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/BaseScene2D.h"
#include "scenario/IScene2DProject.h"

#include <cmath>

namespace Kelvo {

namespace {

// A multiplier this small counts as switched off.
constexpr float kSmallestMultiplier = 0.001f;
// Squared distances from the destination: beyond the far one the glide eases
// by the remaining time, within the snap one it lands at once.
constexpr float kFarDistanceSquared = 100.0f;
constexpr float kSnapDistanceSquared = 3.0f;
constexpr float kNearFraction = 0.2f;
// The far fraction is (kEaseEnd - remaining time) / kEaseDivisor.
constexpr float kEaseEnd = 1.3f;
constexpr float kEaseDivisor = 5.0f;
constexpr float kRestartTime = 0.3f;
// Shorter applied steps count as arrived (squared).
constexpr float kArrivedStepSquared = 1.0f;

float LengthSquared(const vec2& v)
{
    return v.x * v.x + v.y * v.y;
}

} // namespace

KELVO_REGISTER_CLASS(CSceneScroller, 0)

bool CSceneScroller::DeclareClass(CClassDeclaration<CSceneScroller>& c)
{
    using C = CSceneScroller;
    c.Field<&C::m_AutocenterTarget>("Autocenter Target")
        .Describe("If a value is provided, when finishing drag, the screen will center on selected Widget, instead "
                  "of the point of origin.");
    c.Field<&C::m_Duration>("Duration")
        .Describe("The approximate duration, in seconds, of autocenter/return animation. Can be insignificantly "
                  "longer due to smoothing.");
    c.Field<&C::m_ScrollRangeMultiplier>("Scroll Range Multiplier")
        .Describe("Bigger values will make screen scroll further for the same drag. Set ot 0 to disable. This "
                  "property can be animated.");
    c.Field<&C::m_EnableScrolling>("Enable Scrolling")
        .Describe("When selected, player will be able to scroll the scene manually.");
    c.Field<&C::m_ConstantAutocenter>("Constant Autocenter")
        .Describe("When selected, the Scroller will try to keep Target in the center constantly.");
    c.Trigger("OnScrollFinished");
    c.Function("AutocenterScreen", &C::AutocenterScreen);
    c.Function("DisableInput", &C::DisableInput);
    c.Function("EnableInput", &C::EnableInput);
    c.Function("DisableConstant", &C::DisableConstant);
    c.Function("EnableConstant", &C::EnableConstant);
    return true;
}

CSceneScroller::CSceneScroller() = default;

CSceneScroller::~CSceneScroller() = default;

// ---- listening ----

void CSceneScroller::RegisterDragListener(bool skip)
{
    if (skip || m_Registered || IsInToolsMap())
        return;
    std::shared_ptr<IWidgetsInputManager> manager = GetCurrentWidgetsInputManager();
    if (!manager)
        return;
    manager->AddListener(GetSelf(), GestureKindSet{GESTURE_DRAG});
    m_Registered = true;
}

void CSceneScroller::UnregisterDragListener()
{
    if (!m_Registered)
        return;
    m_Registered = false;
    if (std::shared_ptr<IWidgetsInputManager> manager = GetCurrentWidgetsInputManager())
        manager->RemoveListener(GetSelf());
}

void CSceneScroller::OnHierarchyActivated()
{
    CWidget::OnHierarchyActivated();
    RegisterDragListener(!m_EnableScrolling);
}

void CSceneScroller::OnHierarchyDeactivated()
{
    CWidget::OnHierarchyDeactivated();
    UnregisterDragListener();
}

void CSceneScroller::DisableInput()
{
    UnregisterDragListener();
}

void CSceneScroller::EnableInput()
{
    RegisterDragListener(false);
}

void CSceneScroller::DisableConstant()
{
    m_ConstantAutocenter = false;
}

void CSceneScroller::EnableConstant()
{
    m_ConstantAutocenter = true;
}

// ---- drags ----

bool CSceneScroller::TakesDrag(const std::shared_ptr<CHierarchyObject>& widget, const SGestureEventInfo& gesture)
{
    if (gesture.kind != GESTURE_DRAG || std::fabs(m_ScrollRangeMultiplier) <= kSmallestMultiplier || !m_Registered)
        return false;
    if (auto* project = dynamic_cast<IScene2DProject*>(GetOwnerProject().get()); project && project->IsSwitchingMap())
        return false;
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance();
        inventory && inventory->ContainsPoint(gesture.position))
        return false;
    if (std::shared_ptr<CHUD> hud = widget ? CHUD::GetInstance() : nullptr;
        hud && widget->GetParentScene() == hud->GetParentScene())
        return false;
    return true;
}

void CSceneScroller::OnDragStart(const std::shared_ptr<CHierarchyObject>& widget, SGestureEventInfo* gesture)
{
    if (!gesture || !TakesDrag(widget, *gesture))
        return;
    m_Dragging = true;
    // Until a glide has been started, a drag returns to where it began.
    if (!m_Centring)
        m_Destination = GetGlobalPosition();
    m_LastDragPoint = gesture->position;
}

void CSceneScroller::OnDragUpdate(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo* gesture)
{
    if (!gesture || !m_Dragging || !GetParentScene())
        return;
    DragTo(gesture->position, m_ScrollRangeMultiplier, m_ScrollRangeMultiplier);
}

void CSceneScroller::OnDragEnd(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo*)
{
    if (m_Dragging)
        AutocenterScreen();
}

void CSceneScroller::OnDragCancel(const std::shared_ptr<CHierarchyObject>& widget, SGestureEventInfo* gesture)
{
    OnDragEnd(widget, gesture);
}

bool CSceneScroller::GetZoomRect(SZoomRectangle& rect) const
{
    auto scene = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene());
    if (!scene)
        return false;
    rect = scene->GetZoomRect();
    return true;
}

void CSceneScroller::DragTo(const vec2& point, float multiplierX, float multiplierY)
{
    SZoomRectangle rect;
    if (!GetZoomRect(rect))
        return;
    const vec2 moved = point - m_LastDragPoint;
    // A scroller without size moves nothing along that axis.
    const float width = GetWidth();
    const float height = GetHeight();
    const vec2 displacement{
        width > 0.0f ? (rect.m_BottomRight.x - rect.m_TopLeft.x) * multiplierX / width * moved.x : 0.0f,
        height > 0.0f ? (rect.m_BottomRight.y - rect.m_TopLeft.y) * multiplierY / height * moved.y : 0.0f};
    MoveClamped(displacement, rect);
    m_LastDragPoint = point;
}

bool CSceneScroller::MoveClamped(const vec2& displacement, const SZoomRectangle& rect)
{
    const float l = rect.m_TopLeft.x;
    const float t = rect.m_TopLeft.y;
    const float r = rect.m_BottomRight.x;
    const float b = rect.m_BottomRight.y;
    // No bounds follow from an empty rectangle: stand still rather than jump
    // to an infinite place.
    if (!(r > l) || !(b > t))
        return true;
    const vec2 scene = GetSceneSize();
    vec2 next = GetGlobalPosition() + displacement;
    const float limitW = GetWidth() * scene.x / (r - l);
    const float limitH = GetHeight() * scene.y / (b - t);
    const float right = l + scene.x;
    const float bottom = t + scene.y;
    if (next.x > 0.0f && next.x + limitW > right)
        next.x = 0.0f;
    if (next.x < l && right - l > next.x + limitW)
        next.x = right - limitW - l;
    if (next.y > 0.0f && next.y + limitH > bottom)
        next.y = 0.0f;
    if (next.y < t && bottom - t > next.y + limitH)
        next.y = bottom - limitH - t;
    const vec2 applied = next - GetGlobalPosition();
    SetGlobalPosition(next);
    return LengthSquared(applied) < kArrivedStepSquared;
}

vec2 CSceneScroller::GetSceneSize()
{
    // A project that does not know its display size yet counts as none.
    if (auto* project = dynamic_cast<IScene2DProject*>(GetOwnerProject().get())) {
        const vec2& size = project->GetSceneSize();
        if (size.x > 0.0f && size.y > 0.0f)
            return size;
    }
    if (auto scene = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene()))
        return scene->GetSceneSize();
    return SZoomRectangle().m_BottomRight;
}

// ---- centring and the glide ----

void CSceneScroller::AimAt(const vec2& destination, bool notify)
{
    m_Destination = destination;
    m_RemainingTime = m_Duration;
    m_Centring = true;
    m_Dragging = false;
    m_NotifyOnArrival = notify;
}

void CSceneScroller::CenterOnPoint(bool notify, const vec2& point)
{
    if (IsInToolsMap())
        return;
    AimAt(GetGlobalPosition() - point + GetSceneSize() * 0.5f, notify);
}

void CSceneScroller::Autocenter(bool notify)
{
    if (IsInToolsMap())
        return;
    vec2 destination = m_Destination;
    if (std::shared_ptr<CHierarchyObject2D> target = m_AutocenterTarget.Get())
        destination = GetGlobalPosition() - target->GetGlobalPosition() + GetSceneSize() * 0.5f;
    AimAt(destination, notify);
}

void CSceneScroller::AutocenterScreen()
{
    Autocenter(false);
}

void CSceneScroller::ReportArrival()
{
    if (!m_NotifyOnArrival)
        return;
    m_NotifyOnArrival = false;
    FireTrigger("OnScrollFinished");
}

// Neither the glide nor its destination is saved: a save or a leave in the
// middle of one would leave the scene where it stood, so it ends first.
bool CSceneScroller::IsGliding()
{
    // Within the snap distance it still has its last step, the snap, to go.
    return m_Centring && !m_Dragging && !IsInToolsMap() && LengthSquared(GetGlobalPosition() - m_Destination) > 0.0f;
}

bool CSceneScroller::IsBusy(float& key)
{
    if (IsGliding())
        return true;
    return CWidget::IsBusy(key);
}

void CSceneScroller::FinishAnimations()
{
    CWidget::FinishAnimations();
    if (!IsGliding())
        return;
    SZoomRectangle rect;
    GetZoomRect(rect);
    MoveClamped(m_Destination - GetGlobalPosition(), rect);
    // A destination past the scene's edge ends the glide at the edge.
    if (LengthSquared(GetGlobalPosition() - m_Destination) <= kSnapDistanceSquared)
        SetGlobalPosition(m_Destination);
    else
        m_Destination = GetGlobalPosition();
    m_RemainingTime = 0.0f;
    ReportArrival();
}

void CSceneScroller::Update(float seconds)
{
    CWidget::Update(seconds);
    if (IsInToolsMap() || m_Dragging)
        return;
    if (m_Centring) {
        const vec2 position = GetGlobalPosition();
        const float distance = LengthSquared(position - m_Destination);
        if (distance > kSnapDistanceSquared) {
            const bool far = distance > kFarDistanceSquared;
            const float fraction = far ? (kEaseEnd - m_RemainingTime) / kEaseDivisor : kNearFraction;
            SZoomRectangle rect;
            GetZoomRect(rect);
            if (MoveClamped((m_Destination - position) * fraction, rect))
                ReportArrival();
            if (far) {
                m_RemainingTime -= seconds;
                if (m_RemainingTime <= 0.0f)
                    m_RemainingTime = kRestartTime;
            }
        } else {
            SetGlobalPosition(m_Destination);
            m_RemainingTime = 0.0f;
            ReportArrival();
        }
    }
    if (m_ConstantAutocenter)
        Autocenter(false);
}

} // namespace Kelvo
