#include "widgets/Widget.h"

#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/Trigger.h"
#include "core/reflection/TriggerDef.h"
#include "platform/input/IInput.h"
#include "platform/input/ILowLevelInputSource.h"
#include "platform/input/InputServiceAccess.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Kelvo {

KELVO_REGISTER_CLASS(CWidget, 0)

namespace {

// A fade of no time would divide by zero.
constexpr float kShortestFade = 0.0001f;
// Long enough for any fade to reach its end.
constexpr float kFinishFade = 10000.0f;
// Fades finished in a row when a new one starts, against handlers that always start another.
constexpr int kMostFadesFinished = 8;
// The largest wide-display factor: the float just below 1.25.
constexpr float kWidestFactor = 1.2499999f;
// Offsets this small in the widget's space count as none.
constexpr float kOffsetThreshold = 0.1f;

// Device class 4 keeps its layout like desktops do.
constexpr int kUnscaledDeviceClass = 4;

// What the editor offers for "WidgetComponents": the component classes.
std::shared_ptr<CDropDownList> WidgetComponentChoices()
{
    return ClassNameChoices("CWidgetComponent");
}

// Gesture events carry a pointer to the record.
template <class Info>
void RaiseGesture(CWidget& widget, const char* event, Info& info)
{
    Info* argument = &info;
    widget.FireEventWithArgument(event, &argument);
}

} // namespace

HitMaskLoader& HitMaskSource()
{
    static HitMaskLoader loader;
    return loader;
}

bool CWidget::DeclareClass(CClassDeclaration<CWidget>& c)
{
    using C = CWidget;
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_NO_INPUT>("No Input").Describe(
        "When true, the object is transparent to input, regardless of other properties. Read the documentation for "
        "more information.");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_ENABLED>("Enabled").Describe(
        "When true, the object will receive input events. Read the documentation for more information.");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_FIT_WIDESCREEN>("FitWidescreen")
        .Describe("When true, the object grows with wide displays on handheld devices.");
    c.Field<&C::m_Tag>("Tag").Describe("Tag");
    c.Field<&C::m_ActiveAreaOffset>("Active Area Offset").Precision(1).Step(0.5f);
    c.Field<&C::m_HitmapFile>("Hitmap file")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("")
        .Describe("Provide a filename of a hitmap file.");
    // A list of child components, not actions: no group.
    SetFieldTag(c.Type()->AddField(SetFieldFlags(CreateEventField("", "WidgetComponents"), FIELD_FLAG_EVENT)),
                reinterpret_cast<uintptr_t>(&WidgetComponentChoices));
    c.EventField("OnClick");
    for (const char* name : {"OnMouseEnter", "OnMouseLeave", "OnMouseMoveOver", "OnMouseButtonDown",
                             "OnMouseLeftButtonDown", "OnMouseRightButtonDown", "OnMouseMiddleButtonDown",
                             "OnMouseButtonUp", "OnMouseLeftButtonUp", "OnMouseRightButtonUp",
                             "OnMouseMiddleButtonUp"})
        c.Trigger(name);
    c.Trigger<void(vec2)>("OnClick");
    for (const char* name :
         {"OnTouchClick", "OnMouseClick", "OnMouseLeftClick", "OnMouseRightClick", "OnMouseMiddleClick",
          "OnRotateStart", "OnRotateUpdate", "OnRotateEnd", "OnRotateCancel", "OnZoomStart", "OnZoomUpdate",
          "OnZoomEnd", "OnZoomCancel", "OnFadeInFinished", "OnFadeOutFinished"})
        c.Trigger(name);
    for (const char* name : {"OnDragStart", "OnDragUpdate", "OnDragEnd", "OnDragCancel"})
        c.Trigger<void(SDragGestureEventInfo*)>(name);
    for (const char* name : {"OnGrabStart", "OnGrabUpdate", "OnGrabEnd", "OnGrabCancel"})
        c.Trigger<void(SGrabGestureEventInfo*)>(name);
    return true;
}

CWidget::CWidget()
{
    m_ObjectFlags |= OBJECT_FLAG_ENABLED;
    m_ObjectFlags &= ~OBJECT_FLAG_FIT_WIDESCREEN;
}

// The fade record goes without finishing: no event, nothing restored.
CWidget::~CWidget() = default;

void CWidget::SetNoInput(bool on)
{
    if (IsNoInput() == on)
        return;
    SetObjectFlags(on ? (m_ObjectFlags | OBJECT_FLAG_NO_INPUT) : (m_ObjectFlags & ~OBJECT_FLAG_NO_INPUT));
    NotifyPropertyChanged(FieldOf<&CWidget::m_ObjectFlags, OBJECT_FLAG_NO_INPUT>());
}

void CWidget::SetEnabled(bool on)
{
    if (IsInputEnabled() == on)
        return;
    SetObjectFlags(on ? (m_ObjectFlags | OBJECT_FLAG_ENABLED) : (m_ObjectFlags & ~OBJECT_FLAG_ENABLED));
    NotifyPropertyChanged(FieldOf<&CWidget::m_ObjectFlags, OBJECT_FLAG_ENABLED>());
}

bool CWidget::IsNoInput() const
{
    return (m_ObjectFlags & OBJECT_FLAG_NO_INPUT) != 0;
}

bool CWidget::IsInputEnabled()
{
    return (m_ObjectFlags & OBJECT_FLAG_ENABLED) != 0;
}

bool CWidget::BlocksInput()
{
    return !IsNoInput();
}

bool CWidget::IsInToolsMap() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map && map->IsEditorHierarchy();
}

void CWidget::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_TAP);
}

void CWidget::OnMouseEnter(const std::shared_ptr<CHierarchyObject>&, const vec2&)
{
    FireTrigger("OnMouseEnter");
}

void CWidget::OnMouseLeave(const std::shared_ptr<CHierarchyObject>&, const vec2&)
{
    FireTrigger("OnMouseLeave");
}

void CWidget::OnMouseMoveOver(const vec2&)
{
    FireTrigger("OnMouseMoveOver");
}

void CWidget::OnMouseButtonDown(int32_t keyCode)
{
    FireTrigger("OnMouseButtonDown");
    static const char* const kNames[] = {"OnMouseLeftButtonDown", "OnMouseRightButtonDown", "OnMouseMiddleButtonDown"};
    if (keyCode >= 1 && keyCode <= 3)
        FireTrigger(kNames[keyCode - 1]);
}

void CWidget::OnMouseButtonUp(int32_t keyCode)
{
    FireTrigger("OnMouseButtonUp");
    static const char* const kNames[] = {"OnMouseLeftButtonUp", "OnMouseRightButtonUp", "OnMouseMiddleButtonUp"};
    if (keyCode >= 1 && keyCode <= 3)
        FireTrigger(kNames[keyCode - 1]);
}

void CWidget::OnClick(int32_t kind, const vec2& position)
{
    // Handlers may delete the widget; keep it alive through the raises.
    std::shared_ptr<CRttiClass> keep = shared_from_this();
    vec2 where = position;
    switch (kind) {
    case CLICK_LEFT:
        FireTrigger("OnMouseClick");
        FireTrigger("OnMouseLeftClick");
        break;
    case CLICK_RIGHT:
        FireTrigger("OnMouseClick");
        FireTrigger("OnMouseRightClick");
        return;
    case CLICK_MIDDLE:
        FireTrigger("OnMouseClick");
        FireTrigger("OnMouseMiddleClick");
        return;
    case CLICK_TOUCH:
        FireTrigger("OnTouchClick");
        break;
    default:
        return;
    }
    FireEventWithArgument("OnClick", &where);
    FireActionList("OnClick");
}

void CWidget::HandleMouseWheel(float, uint32_t) {}

int CWidget::FireEventWithArgument(const std::string& eventName, void* argument)
{
    std::shared_ptr<CTrigger> trigger = FindTrigger(eventName);
    if (!trigger)
        return CTrigger::kNoInstance;
    return trigger->RaiseWithArgument(shared_from_this(), argument);
}

void CWidget::HandleDragUpdate(SDragGestureEventInfo& info)
{
    SetGlobalPosition(info.position + info.grabOffset);
}

void CWidget::HandleDragEnd(SDragGestureEventInfo& info)
{
    HandleDragUpdate(info);
}

void CWidget::HandleGrabUpdate(SGrabGestureEventInfo& info)
{
    SetGlobalPosition(info.position + info.grabOffset);
}

void CWidget::HandleGrabEnd(SGrabGestureEventInfo& info)
{
    HandleGrabUpdate(info);
}

void CWidget::HandleRotateUpdate(SRotationGestureEventInfo& info)
{
    SetRotation(info.widgetRotation + info.rotation);
}

void CWidget::HandleZoomUpdate(SPinchGestureEventInfo& info)
{
    SetScale({info.widgetScale.x * info.scale, info.widgetScale.y * info.scale});
}

void CWidget::OnDragStart(SDragGestureEventInfo& info)
{
    HandleDragStart(info);
    RaiseGesture(*this, "OnDragStart", info);
}

void CWidget::OnDragUpdate(SDragGestureEventInfo& info)
{
    HandleDragUpdate(info);
    RaiseGesture(*this, "OnDragUpdate", info);
}

void CWidget::OnDragEnd(SDragGestureEventInfo& info)
{
    HandleDragEnd(info);
    RaiseGesture(*this, "OnDragEnd", info);
}

void CWidget::OnDragCancel(SDragGestureEventInfo& info)
{
    HandleDragCancel(info);
    RaiseGesture(*this, "OnDragCancel", info);
}

void CWidget::OnGrabStart(SGrabGestureEventInfo& info)
{
    HandleGrabStart(info);
    RaiseGesture(*this, "OnGrabStart", info);
}

void CWidget::OnGrabUpdate(SGrabGestureEventInfo& info)
{
    HandleGrabUpdate(info);
    RaiseGesture(*this, "OnGrabUpdate", info);
}

// The one entry whose event comes before its hook: handlers see the widget before its final move.
void CWidget::OnGrabEnd(SGrabGestureEventInfo& info)
{
    RaiseGesture(*this, "OnGrabEnd", info);
    HandleGrabEnd(info);
}

void CWidget::OnGrabCancel(SGrabGestureEventInfo& info)
{
    HandleGrabCancel(info);
    RaiseGesture(*this, "OnGrabCancel", info);
}

void CWidget::OnRotateStart(SRotationGestureEventInfo& info)
{
    HandleRotateStart(info);
    FireTrigger("OnRotateStart");
}

void CWidget::OnRotateUpdate(SRotationGestureEventInfo& info)
{
    HandleRotateUpdate(info);
    FireTrigger("OnRotateUpdate");
}

void CWidget::OnRotateEnd(SRotationGestureEventInfo& info)
{
    HandleRotateEnd(info);
    FireTrigger("OnRotateEnd");
}

void CWidget::OnRotateCancel(SRotationGestureEventInfo& info)
{
    HandleRotateCancel(info);
    FireTrigger("OnRotateCancel");
}

void CWidget::OnZoomStart(SPinchGestureEventInfo& info)
{
    HandleZoomStart(info);
    FireTrigger("OnZoomStart");
}

void CWidget::OnZoomUpdate(SPinchGestureEventInfo& info)
{
    HandleZoomUpdate(info);
    FireTrigger("OnZoomUpdate");
}

void CWidget::OnZoomEnd(SPinchGestureEventInfo& info)
{
    HandleZoomEnd(info);
    FireTrigger("OnZoomEnd");
}

void CWidget::OnZoomCancel(SPinchGestureEventInfo& info)
{
    HandleZoomCancel(info);
    FireTrigger("OnZoomCancel");
}

void CWidget::ProcessGestureStart(SGestureEventInfo& info) { HandleGestureStart(info); }
void CWidget::ProcessGestureUpdate(SGestureEventInfo& info) { HandleGestureUpdate(info); }
void CWidget::ProcessGestureEnd(SGestureEventInfo& info) { HandleGestureEnd(info); }
void CWidget::ProcessGestureCancel(SGestureEventInfo& info) { HandleGestureCancel(info); }
void CWidget::ProcessGesture(SGestureEventInfo& info) { HandleGesture(info); }

bool CWidget::DragOverEnter(const std::shared_ptr<CWidget>&, SDragGestureEventInfo&) { return false; }
bool CWidget::DragOverMove(const std::shared_ptr<CWidget>&, SDragGestureEventInfo&) { return false; }
bool CWidget::DragOverLeave(const std::shared_ptr<CWidget>&, SDragGestureEventInfo&) { return false; }
bool CWidget::DragOverEnd(const std::shared_ptr<CWidget>&, SDragGestureEventInfo&) { return false; }
bool CWidget::GrabOverEnter(const std::shared_ptr<CWidget>&, SGrabGestureEventInfo&) { return false; }
bool CWidget::GrabOverMove(const std::shared_ptr<CWidget>&, SGrabGestureEventInfo&) { return false; }
bool CWidget::GrabOverLeave(const std::shared_ptr<CWidget>&, SGrabGestureEventInfo&) { return false; }
bool CWidget::GrabOverEnd(const std::shared_ptr<CWidget>&, SGrabGestureEventInfo&) { return false; }

void CWidget::HandleKeyDown(int32_t) {}
void CWidget::HandleKeyUp(int32_t) {}
void CWidget::HandleCharInput(int32_t) {}

int CWidget::GetTagAsInt() const
{
    return std::atoi(m_Tag.c_str());
}

void CWidget::SetVisible(bool visible)
{
    if (IsVisibleFlagSet() == visible)
        return;
    SetObjectFlags(visible ? (m_ObjectFlags | OBJECT_FLAG_VISIBLE) : (m_ObjectFlags & ~OBJECT_FLAG_VISIBLE));
    NotifyPropertyChanged(FieldOf<&CWidget::m_ObjectFlags, OBJECT_FLAG_VISIBLE>());
}

// ---- hit test ----

bool CWidget::ContainsPoint(const vec2& point)
{
    if (IsNoInput() && !IsInToolsMap())
        return true;
    return HitTest(point.x, point.y);
}

bool CWidget::HitTest(float x, float y)
{
    return TestActiveArea({x, y}, m_ActiveAreaOffset, false);
}

bool CWidget::TestActiveArea(const vec2& point, const vec2& offset, bool useMaskWithOffset)
{
    // Measured from the upper left corner, where the rectangle starts, not from the pivot.
    const vec2 local = GlobalToLocal(point, true);
    vec2 reach{0.0f, 0.0f};
    if (!IsInToolsMap()) {
        // Turn the offset back by the widget's rotation before scaling it into its space.
        const float angle = -GetGlobalRotation();
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        reach = GlobalToLocalVector({offset.x * c - offset.y * s, offset.x * s + offset.y * c});
    }
    const bool offsetSet = std::fabs(reach.x) > kOffsetThreshold || std::fabs(reach.y) > kOffsetThreshold;
    const float width = GetWidth();
    const float height = GetHeight();
    if (!(-reach.x < local.x && local.x < width + reach.x && -reach.y < local.y && local.y < height + reach.y))
        return false;
    if (offsetSet && !useMaskWithOffset)
        return true;
    if (!m_HitMask && !m_HitmapFile.empty())
        LoadHitmap();
    if (!m_HitMask)
        return true;
    const float u = std::clamp((local.x + reach.x) / (width + 2.0f * reach.x), 0.0f, 1.0f);
    const float v = std::clamp((local.y + reach.y) / (height + 2.0f * reach.y), 0.0f, 1.0f);
    return m_HitMask->IsHit(u, v);
}

vec2 CWidget::GetTouchMargin(float factor)
{
    constexpr float kCentimetresPerInch = 2.54f;
    const float least = factor * GetInputSourceDpi() / kCentimetresPerInch;
    // Global units per local unit along the widget's own axes.
    const vec2 alongX = LocalToGlobalVector({1.0f, 0.0f});
    const vec2 alongY = LocalToGlobalVector({0.0f, 1.0f});
    const float width = GetWidth() * std::hypot(alongX.x, alongX.y);
    const float height = GetHeight() * std::hypot(alongY.x, alongY.y);
    return {std::max(0.0f, (least - width) * 0.5f), std::max(0.0f, (least - height) * 0.5f)};
}

void CWidget::LoadHitmap()
{
    m_HitMask.reset();
    if (const HitMaskLoader& loader = HitMaskSource())
        m_HitMask = loader(m_HitmapFile);
}

// ---- fades ----

void SWidgetFade::Advance(float seconds)
{
    std::shared_ptr<CWidget> widget = m_Target.lock();
    if (!m_Active || !widget)
        return;
    color tint = widget->GetColor();
    tint.a = std::clamp(tint.a + m_Rate * seconds, 0.0f, 1.0f);
    widget->SetColor(tint);
    const bool outDone = m_Rate < 0.0f && tint.a <= 0.0f;
    const bool inDone = !outDone && m_Rate > 0.0f && tint.a >= 1.0f;
    if (!outDone && !inDone)
        return;
    m_Active = false;
    if (outDone)
        widget->Hide();
    widget->EndFadeBlendMode(m_SavedBlendMode);
    widget->SetEnabled(m_SavedEnabled);
    // A handler may start a new fade and so delete this record: touch nothing after.
    if (outDone)
        widget->NotifyFadeOutFinished();
    else
        widget->NotifyFadeInFinished();
}

void CWidget::FadeIn(float seconds)
{
    StartFade(seconds, true);
}

void CWidget::FadeOut(float seconds)
{
    StartFade(seconds, false);
}

void CWidget::StartFade(float seconds, bool fadeIn)
{
    // Finishing the running fade runs its finished handler, which may start a
    // fade of its own that has already disabled the widget and switched its
    // blend mode: that one is finished too, so that the state saved below is
    // the widget's own. Handlers that keep starting fades give way after a
    // few rounds, and the saved state of the fade they left is taken over.
    for (int round = 0; m_Fade && round < kMostFadesFinished; ++round)
        StopFade();
    const std::unique_ptr<SWidgetFade> left = std::move(m_Fade);
    const float duration = seconds > kShortestFade ? seconds : kShortestFade;
    const float alpha = GetColor().a;
    const float distance = fadeIn ? 1.0f - alpha : alpha;
    const float rate = distance > 0.0f ? distance / duration : 1.0f;

    auto fade = std::make_unique<SWidgetFade>();
    fade->m_Target = std::dynamic_pointer_cast<CWidget>(shared_from_this());
    fade->m_Rate = fadeIn ? rate : -rate;
    fade->m_Active = true;
    fade->m_SavedEnabled = left ? left->m_SavedEnabled : IsInputEnabled();
    fade->m_SavedBlendMode = left ? left->m_SavedBlendMode : BeginFadeBlendMode();
    SetEnabled(false);
    if (fadeIn)
        ShowDirect();
    m_Fade = std::move(fade);
}

bool CWidget::IsFading()
{
    return m_Fade && m_Fade->m_Active;
}

void CWidget::UpdateFade(float seconds)
{
    if (!m_Fade)
        return;
    // Held here while it runs: a finished handler may start a new fade, which
    // then takes the widget's place for the record.
    std::unique_ptr<SWidgetFade> fade = std::move(m_Fade);
    fade->Advance(seconds);
    if (!m_Fade && fade->m_Active)
        m_Fade = std::move(fade);
}

void CWidget::StopFade()
{
    if (!m_Fade)
        return;
    std::unique_ptr<SWidgetFade> fade = std::move(m_Fade);
    fade->Advance(kFinishFade);
}

void CWidget::NotifyFadeInFinished()
{
    FireTrigger("OnFadeInFinished");
    HandleFadeInFinished();
}

void CWidget::NotifyFadeOutFinished()
{
    FireTrigger("OnFadeOutFinished");
    HandleFadeOutFinished();
}

void CWidget::Update(float seconds)
{
    CHierarchyObject2D::Update(seconds);
    UpdateFade(seconds);
}

bool CWidget::IsBusy(float& key)
{
    if (IsFading())
        return true;
    return CHierarchyObject2D::IsBusy(key);
}

void CWidget::FinishAnimations()
{
    CHierarchyObject2D::FinishAnimations();
    if (IsFading())
        StopFade();
}

// ---- wide displays ----

void CWidget::OnLoad()
{
    CHierarchyObject2D::OnLoad();
    FitWidescreen();
}

void CWidget::FitWidescreen()
{
    if ((m_ObjectFlags & OBJECT_FLAG_FIT_WIDESCREEN) == 0 || IsInToolsMap() || IsDesktopDevice() ||
        IsDeviceType(kUnscaledDeviceClass))
        return;
    vec2 display{1024.0f, 768.0f};
    IMesk* core = GetMeskInstance();
    if (std::shared_ptr<IInput> input = core ? core->GetInput() : nullptr)
        if (std::shared_ptr<ILowLevelInputSource> source = input->GetLowLevelInputSource())
            display = source->GetClientSize();
    if (display.y <= 0.0f)
        return;
    const float ratio = (display.x / display.y) / (4.0f / 3.0f);
    const float factor = std::min(ratio, kWidestFactor);
    const vec2 scale = GetScale();
    // A zero horizontal scale has no proportion to keep.
    if (scale.x == 0.0f)
        return;
    SetScale({factor, scale.y * factor / scale.x});
}

void CollectWidgets(std::vector<std::shared_ptr<CWidget>>& out, const std::shared_ptr<CHierarchyObject>& root)
{
    if (root)
        root->CollectDescendants(out);
}

} // namespace Kelvo
