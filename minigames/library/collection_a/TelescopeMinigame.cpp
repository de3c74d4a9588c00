#include "minigames/library/collection_a/TelescopeMinigame.h"

#include "core/base/MathUtils.h"
#include "core/engine/DeviceTypeInfo.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/items/Inventory.h"
#include "game/objects/HierarchySwitcher.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/library/collection_a/TurnAngles.h"
#include "platform/input/IInput.h"
#include "platform/input/IInputPositionsTransformer.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/BaseScene2D.h"
#include "widgets/Widget.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kFadeOutDelay = 0.3f;
// Within this many units of the centre the telescope stands still; full
// speed is reached this many units further out.
constexpr float kDeadZone = 30.0f;
constexpr float kSpeedRamp = 200.0f;
// Running this far into the border pushes the view back.
constexpr float kBorderPushDepth = 20.0f;
constexpr float kBorderLockSeconds = 5.0f;
constexpr float kBorderPushSeconds = 0.2f;
constexpr float kScaleTravel = 0.485f;
const vec2 kDefaultCenter{512.0f, 384.0f};
constexpr const char* kMoveOutOfBorder = "Move out of border";

float RectWidth(const rect& r)
{
    return r.x1 - r.x0;
}

float RectHeight(const rect& r)
{
    return r.y1 - r.y0;
}

vec2 RectCenter(const rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

std::string ControlPointEventName(int index)
{
    return "OnFoundCtrlPoint_" + std::to_string(index + 1);
}

// A quotient that is not above -1 (0 by 0 included) gives -1.
float ClampScaleShare(float value)
{
    if (!(value > -1.0f))
        return -1.0f;
    return std::min(value, 1.0f);
}

} // namespace

KELVO_REGISTER_CLASS(CTelescopeMinigame, 0)

template <size_t I>
reference_ptr<CWidget>* CTelescopeMinigame::ViewGroupField(CRttiClass* object)
{
    return &static_cast<CTelescopeMinigame*>(object)->m_ViewGroups[I];
}

template <size_t I>
reference_ptr<CWidget>* CTelescopeMinigame::ClipWindowField(CRttiClass* object)
{
    return &static_cast<CTelescopeMinigame*>(object)->m_ClipWindows[I];
}

template <size_t I>
reference_ptr<CWidget>* CTelescopeMinigame::ControlPointField(CRttiClass* object)
{
    return &static_cast<CTelescopeMinigame*>(object)->m_ControlPoints[I];
}

bool CTelescopeMinigame::DeclareClass(CClassDeclaration<CTelescopeMinigame>& c)
{
    using C = CTelescopeMinigame;
    constexpr const char* kControlPointText = "Select a control point widget.";
    constexpr const char* kPanelText = "Select a panel on which the telesope will start to move.";
    c.DefaultCategory("Logic");
    c.Field<&C::ViewGroupField<0>>("Close view group").Describe("Close view group");
    c.Field<&C::ViewGroupField<1>>("Middle view group").Describe("Middle view group");
    c.Field<&C::ViewGroupField<2>>("Far view group").Describe("Far view group");
    c.Field<&C::ClipWindowField<0>>("Close clip window");
    c.Field<&C::ClipWindowField<1>>("Middle clip window");
    c.Field<&C::ClipWindowField<2>>("Far clip window");
    c.Field<&C::m_PanoramaGroup>("Panorama group").Describe("Panorama group");
    c.Field<&C::m_CenterOfTelescope>("Center of Telescope").Describe("Center of Telescope");
    c.Field<&C::m_PanoramaSize>("Panorama size").Describe("Panorama size");
    c.Field<&C::m_MaxSpeed>("Max speed telescope").Describe("Max speed telescope");
    c.Field<&C::m_InclinationScale>("Inclination scale").Describe("Inclination scale");
    c.Field<&C::m_DirectionScale>("Direction scale").Describe("Direction scale");
    c.Field<&C::ControlPointField<0>>("Control point 1").Describe(kControlPointText);
    c.EventField(ControlPointEventName(0));
    c.Field<&C::ControlPointField<1>>("Control point 2").Describe(kControlPointText);
    c.EventField(ControlPointEventName(1));
    c.Field<&C::ControlPointField<2>>("Control point 3").Describe(kControlPointText);
    c.EventField(ControlPointEventName(2));
    c.Field<&C::ControlPointField<3>>("Control point 4").Describe(kControlPointText);
    c.EventField(ControlPointEventName(3));
    c.Field<&C::ControlPointField<4>>("Control point 5").Describe(kControlPointText);
    c.EventField(ControlPointEventName(4));
    c.Field<&C::ControlPointField<5>>("Control point 6").Describe(kControlPointText);
    c.EventField(ControlPointEventName(5));
    c.Field<&C::m_ControlArea>("Control Area").Describe("Control Area");
    c.Field<&C::m_BorderWidget>("Border widget")
        .Describe("Select a HierarchyObject object to specify the boundaries for the telescope.");
    c.Field<&C::m_ActiveCursorAreaRadius>("Active cursor area radius")
        .Describe("The radius where the pointer will be active and the telescope will be movable.");
    c.Field<&C::m_OverCursor>("Over cursor")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("Cur (*.cur)")
        .Describe("Select a filename for the cursor texture.");
    c.Field<&C::m_MoveSound>("Telescope move sound")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)")
        .Describe("Select a sound to indicate the movement of the telescope.");
    c.Field<&C::m_SoundStepDistance>("Telescope distance to play sound")
        .Describe("Specify the distance the telescope has to move to play the sound.");
    c.EventField(kMoveOutOfBorder);
    c.Field<&C::m_BackSwitcher>("Back switcher").Describe("Select a location switcher to return to the location.");
    c.Field<&C::m_MovingPanel>("Telescope moving panel").Describe(kPanelText);
    c.Field<&C::m_StopMovingPanel>("Telescope stop moving panel").Describe(kPanelText);
    c.DefaultCategory("");
    c.Field<&C::m_CurrentFocus>("Current focus").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DirectionScalePos>("Direction scale Pos").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_InclinationScalePos>("Inclination scale Pos").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DragTelMov>("DragTelMov").Flags(FIELD_FLAG_MARKED);
    // Last, so that the fields before it keep their numbers.
    c.Field<&C::m_Moving>("Moving").Flags(FIELD_FLAG_MARKED);
    c.Function("OnMovePanelTap", &C::OnMovePanelTap);
    c.Function("SwitchToCloseView", &C::SwitchToCloseView);
    c.Function("SwitchToMiddleView", &C::SwitchToMiddleView);
    c.Function("SwitchToFarView", &C::SwitchToFarView);
    c.Function("StartStopMove", &C::StartStopMove);
    c.Function("StartMove", &C::StartMove);
    c.Function("StopMove", &C::StopMove);
    c.Function("RemoveTelescopeBorder", &C::RemoveTelescopeBorder);
    c.Function("SkipToCtrlPoint1", &C::SkipToControlPoint1);
    c.Function("SkipToCtrlPoint2", &C::SkipToControlPoint2);
    c.Function("SkipToCtrlPoint3", &C::SkipToControlPoint3);
    c.Function("SkipToCtrlPoint4", &C::SkipToControlPoint4);
    c.Function("SkipToCtrlPoint5", &C::SkipToControlPoint5);
    c.Function("SkipToCtrlPoint6", &C::SkipToControlPoint6);
    c.Function("PauseGame", &C::PauseGame);
    c.Function("ResumeGame", &C::ResumeGame);
    c.Function("ViewDragStart", &C::ViewDragStart);
    c.Function("ViewDragEnd", &C::ViewDragEnd);
    return true;
}

// ---- geometry ----

vec2 CTelescopeMinigame::GetViewScale()
{
    if (m_ViewScale != vec2())
        return m_ViewScale;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    std::shared_ptr<CHierarchyObject> root = map ? map->GetRoot() : nullptr;
    std::shared_ptr<IHierarchyObjectCollection> scenes =
        root ? root->CollectObjects(CBaseScene2D::GetStaticTypeInfo()) : nullptr;
    auto scene = scenes && scenes->GetCount() > 0 ? std::dynamic_pointer_cast<CBaseScene2D>(scenes->GetAt(0))
                                                  : nullptr;
    if (!scene)
        return {1.0f, 1.0f};
    m_ViewScale = scene->GetZoomScale();
    return m_ViewScale;
}

vec2 CTelescopeMinigame::GetPanoramaPosition()
{
    std::shared_ptr<CWidget> panorama = m_PanoramaGroup.Get();
    return panorama ? panorama->GetGlobalPosition() : vec2();
}

vec2 CTelescopeMinigame::GetTelescopeCenter()
{
    std::shared_ptr<CHierarchyObject2D> center = m_CenterOfTelescope.Get();
    return center ? center->GetGlobalPosition() : kDefaultCenter;
}

rect CTelescopeMinigame::GetPanoramaRect()
{
    const vec2 position = GetPanoramaPosition();
    const vec2 scale = GetViewScale();
    return {position.x, position.y, position.x + m_PanoramaSize.x * scale.x, position.y + m_PanoramaSize.y * scale.y};
}

rect CTelescopeMinigame::GetObjectRect(const std::shared_ptr<CHierarchyObject2D>& object)
{
    if (!object)
        return {};
    const vec2 position = object->GetGlobalPosition();
    const vec2 scale = GetViewScale();
    return {position.x, position.y, position.x + object->GetWidth() * scale.x,
            position.y + object->GetHeight() * scale.y};
}

// ---- views ----

void CTelescopeMinigame::ShowViewPart(const std::shared_ptr<CWidget>& part, bool instant)
{
    if (!part)
        return;
    part->ShowDirect();
    if (instant)
        part->SetAlpha(1.0f);
    else
        part->FadeIn(kFadeSeconds);
}

void CTelescopeMinigame::HideViewPart(const std::shared_ptr<CWidget>& part, bool instant)
{
    if (!part)
        return;
    if (instant) {
        part->SetAlpha(0.0f);
        part->Hide();
    } else {
        FadeObject(part, false, kFadeSeconds, kFadeOutDelay);
    }
}

void CTelescopeMinigame::SwitchToView(uint32_t view)
{
    if (view == m_CurrentFocus || view >= kViews)
        return;
    for (uint32_t i = 0; i < kViews; ++i) {
        if (i == view) {
            ShowViewPart(m_ViewGroups[i].Get(), false);
            ShowViewPart(m_ClipWindows[i].Get(), false);
        } else {
            const bool instant = i != m_CurrentFocus;
            HideViewPart(m_ViewGroups[i].Get(), instant);
            HideViewPart(m_ClipWindows[i].Get(), instant);
        }
    }
    m_CurrentFocus = view;
}

// ---- set-up and life cycle ----

void CTelescopeMinigame::InitMinigame()
{
    if (IsFirstTimeInitialized()) {
        // Both scales are meant to be set; a missing one is skipped.
        if (std::shared_ptr<CWidget> scale = m_DirectionScale.Get())
            m_DirectionScalePos = scale->GetGlobalPosition();
        if (std::shared_ptr<CWidget> scale = m_InclinationScale.Get())
            m_InclinationScalePos = scale->GetGlobalPosition();
        for (uint32_t i = 0; i < kViews; ++i) {
            const std::shared_ptr<CWidget> group = m_ViewGroups[i].Get();
            const std::shared_ptr<CWidget> clip = m_ClipWindows[i].Get();
            for (const auto& part : {group, clip})
                if (part)
                    part->ShowDirect();
            if (i == m_CurrentFocus) {
                ShowViewPart(group, true);
                ShowViewPart(clip, true);
            } else {
                HideViewPart(group, true);
                HideViewPart(clip, true);
            }
        }
        CenterPanorama();
        if (std::shared_ptr<CMinigameObject> panel = m_MovingPanel.Get()) {
            std::shared_ptr<IInput> input = GetCurrentInput();
            std::shared_ptr<CRttiClass> self = LockSelf();
            if (input && input->HasTouch()) {
                m_DragTelMov = true;
                panel->SetPieceFlagA(true);
                panel->SetMoveWithDrag(false);
                panel->ConnectTriggerOnce("OnDragStart", self, "ViewDragStart");
                panel->ConnectTriggerOnce("OnDragEnd", self, "ViewDragEnd");
                panel->ConnectTriggerOnce("OnDragCancel", self, "ViewDragEnd");
                panel->ConnectTriggerOnce("OnClick", self, "OnMovePanelTap");
            } else {
                panel->ConnectTriggerOnce("OnClick", self, "StartStopMove");
                std::shared_ptr<CWidget> stop = m_StopMovingPanel.Get();
                (stop ? stop : panel)->ConnectTriggerOnce("OnClick", self, "StartStopMove");
            }
        }
    }
    // A game saved while panning goes on panning after the load: only the
    // stop panel takes input then, as before the save.
    if (m_Moving && !m_DragTelMov && !IsFinished())
        StartMove();
    else
        StopMove();
}

void CTelescopeMinigame::Destroy()
{
    if (m_Moving && !m_DragTelMov)
        StopMove();
    CBaseMinigame::Destroy();
}

void CTelescopeMinigame::FinishMinigame()
{
    StopMove();
    CBaseMinigame::FinishMinigame();
}

// ---- moving ----

void CTelescopeMinigame::StartMove()
{
    m_Moving = true;
    SetMoveMode(true);
    if (std::shared_ptr<CHierarchySwitcher> back = m_BackSwitcher.Get())
        back->SetNoInput(true);
    SetPanelsInput(false, true);
}

void CTelescopeMinigame::StopMove()
{
    m_Moving = false;
    SetMoveMode(false);
    if (std::shared_ptr<CHierarchySwitcher> back = m_BackSwitcher.Get())
        back->SetNoInput(false);
    SetPanelsInput(true, false);
}

void CTelescopeMinigame::StartStopMove()
{
    if (m_DragTelMov)
        return;
    if (m_Moving)
        StopMove();
    else
        StartMove();
}

void CTelescopeMinigame::ViewDragStart()
{
    if (std::shared_ptr<CMinigameObject> panel = m_MovingPanel.Get())
        m_DragStart = panel->GetLastDragPoint();
    if (!m_Moving)
        StartMove();
}

void CTelescopeMinigame::ViewDragEnd()
{
    if (m_Moving)
        StopMove();
}

void CTelescopeMinigame::SetPanelsInput(bool movingPanel, bool stopPanel)
{
    std::shared_ptr<CWidget> stop = m_StopMovingPanel.Get();
    // Without a stop panel the moving panel's own click stops the move; made
    // deaf while moving, it would leave the telescope moving for good.
    if (std::shared_ptr<CMinigameObject> panel = m_MovingPanel.Get())
        panel->SetNoInput(!(movingPanel || (stopPanel && !stop)));
    if (stop)
        stop->SetNoInput(!stopPanel);
}

void CTelescopeMinigame::SetMoveMode(bool on)
{
    const bool changed = m_MoveModeApplied != on;
    m_MoveModeApplied = on;
    if (changed && IsDesktopDevice())
        SetCustomCursorAtOrigin(on ? m_OverCursor : std::string());
    IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
    if (!filter)
        return;
    if (!on) {
        if (changed)
            filter->ClearEntry(kFilterLayer);
        return;
    }
    // Held every frame, since a map switch empties the whole filter; added
    // only when missing, so the lists do not grow with each frame.
    if (std::shared_ptr<CWidget> stop = m_StopMovingPanel.Get()) {
        if (!filter->HasBlockedClass("CWidget", kFilterLayer))
            filter->AddBlockedClass("CWidget", kFilterLayer);
        if (!filter->HasAllowedObject(stop, kFilterLayer))
            filter->AddAllowedObject(stop, kFilterLayer);
    }
}

void CTelescopeMinigame::RemoveTelescopeBorder()
{
    m_BorderWidget = reference_ptr<CHierarchyObject2D>();
}

void CTelescopeMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsInToolsMap())
        return;
    if (m_StopMovingPanel.Get()) {
        std::shared_ptr<CInventory> inventory = CInventory::GetInstance();
        const bool holding = inventory && inventory->GetSelectedItem();
        if (std::shared_ptr<CMinigameObject> panel = m_MovingPanel.Get())
            panel->SetEnabled(!holding);
    }
    MoveTelescope(seconds);
    if (IsPointerOverControlPoint()) {
        // The control point takes the click.
        SetPanelsInput(false, false);
        SetMoveMode(false);
    } else {
        SetPanelsInput(!m_Moving, m_Moving);
        SetMoveMode(m_Moving);
    }
    if (IsActive())
        DetectControlPoints();
}

void CTelescopeMinigame::MoveTelescope(float seconds)
{
    if (!m_Moving)
        return;
    std::shared_ptr<IInput> input = GetCurrentInput();
    if (!input || !input->GetPositionsTransformer().WasLastInside())
        return;
    vec2 v;
    if (!m_DragTelMov) {
        v = GlobalToLocal(GetTelescopeCenter(), false) - GlobalToLocal(input->GetPointerPosition(), false);
    } else {
        std::shared_ptr<CMinigameObject> panel = m_MovingPanel.Get();
        const vec2 dragged = panel ? panel->GetLastDragPoint() : m_DragStart;
        v = GlobalToLocal(m_DragStart, false) - GlobalToLocal(dragged, false);
    }
    const float length = v.Length();
    if (length * GetViewScale().x > m_ActiveCursorAreaRadius) {
        SetMoveMode(false);
        return;
    }
    SetMoveMode(true);
    const float speed = std::min(std::max(length - kDeadZone, 0.0f) / kSpeedRamp, 1.0f);
    const vec2 step = Turns::Direction(v) * (m_MaxSpeed * seconds * speed);
    m_SoundDistance += step.Length();
    if (m_SoundStepDistance <= m_SoundDistance) {
        PlaySoundByName(m_MoveSound);
        m_SoundDistance = 0.0f;
    }
    MovePanorama(step, seconds);
    ClampPanorama();
}

void CTelescopeMinigame::MovePanorama(const vec2& delta, float seconds)
{
    std::shared_ptr<CWidget> panorama = m_PanoramaGroup.Get();
    if (!panorama)
        return;
    panorama->MoveBy(delta);
    std::shared_ptr<CHierarchyObject2D> border = m_BorderWidget.Get();
    if (border && delta.y > 0.0f) {
        rect overlap = IntersectRects(GetObjectRect(m_ClipWindows[0].Get()), GetObjectRect(border));
        if (RectHeight(overlap) <= 0.0f) {
            m_BorderLock = 0.0f;
        } else if (m_BorderLock > 0.0f) {
            panorama->MoveBy({0.0f, -delta.y});
            m_BorderLock = std::max(0.0f, m_BorderLock - seconds);
        }
        overlap = IntersectRects(GetObjectRect(m_ClipWindows[0].Get()), GetObjectRect(border));
        const float depth = RectHeight(overlap);
        if (m_BorderLock == 0.0f && depth >= kBorderPushDepth) {
            m_BorderLock = kBorderLockSeconds;
            MoveObjectGlobal(panorama, panorama->GetGlobalPosition() - vec2(0.0f, depth - 1.0f), kBorderPushSeconds);
            FireActionList(kMoveOutOfBorder);
        }
    }
    UpdateScales();
}

void CTelescopeMinigame::ClampPanorama()
{
    const rect clip = GetObjectRect(m_ClipWindows[0].Get());
    const rect panorama = GetPanoramaRect();
    vec2 correction;
    if (panorama.x0 > clip.x0)
        correction.x = clip.x0 - panorama.x0;
    else if (panorama.x1 < clip.x1)
        correction.x = clip.x1 - panorama.x1;
    if (panorama.y1 < clip.y1)
        correction.y = clip.y1 - panorama.y1;
    else if (panorama.y0 > clip.y0)
        correction.y = clip.y0 - panorama.y0;
    if (correction != vec2())
        MovePanorama(correction, 0.0f);
}

void CTelescopeMinigame::CenterPanorama()
{
    const rect panorama = GetPanoramaRect();
    SetPanoramaPosition(GetTelescopeCenter() - vec2(RectWidth(panorama) / 2.0f, RectHeight(panorama) / 2.0f));
}

void CTelescopeMinigame::SetPanoramaPosition(const vec2& position)
{
    std::shared_ptr<CWidget> panorama = m_PanoramaGroup.Get();
    if (!panorama)
        return;
    panorama->SetGlobalPosition(position);
    UpdateScales();
}

void CTelescopeMinigame::UpdateScales()
{
    std::shared_ptr<CWidget> inclination = m_InclinationScale.Get();
    std::shared_ptr<CWidget> direction = m_DirectionScale.Get();
    if (!inclination || !direction)
        return;
    const rect clip = GetObjectRect(m_ClipWindows[0].Get());
    const rect panorama = GetPanoramaRect();
    const vec2 offset = RectCenter(panorama) - RectCenter(clip);
    const float ny = ClampScaleShare(offset.y / ((RectHeight(panorama) - RectHeight(clip)) * 0.5f));
    const float nx = ClampScaleShare(offset.x / ((RectWidth(panorama) - RectWidth(clip)) * 0.5f));
    inclination->SetGlobalPosition(m_InclinationScalePos);
    direction->SetGlobalPosition(m_DirectionScalePos);
    inclination->MoveBy({0.0f, inclination->GetHeight() * kScaleTravel * ny});
    direction->MoveBy({direction->GetWidth() * kScaleTravel * nx, 0.0f});
}

void CTelescopeMinigame::SkipToControlPoint(int index)
{
    if (index < 0 || index >= kControlPoints)
        return;
    std::shared_ptr<CWidget> area = m_ControlArea.Get();
    std::shared_ptr<CWidget> point = m_ControlPoints[static_cast<size_t>(index)].Get();
    if (!area || !point)
        return;
    const vec2 center =
        GlobalToLocal(area->GetGlobalPosition(), false) + vec2(area->GetWidth() / 2.0f, area->GetHeight() / 2.0f);
    MovePanorama(center - GlobalToLocal(point->GetGlobalPosition(), false), 1.0f);
    ClampPanorama();
}

// ---- control points ----

void CTelescopeMinigame::DetectControlPoints()
{
    const rect area = GetObjectRect(m_ControlArea.Get());
    bool found = false;
    for (int i = 0; i < kControlPoints; ++i) {
        std::shared_ptr<CWidget> point = m_ControlPoints[static_cast<size_t>(i)].Get();
        if (!point || !point->IsVisibleInTree() || !area.Contains(point->GetGlobalPosition()))
            continue;
        found = true;
        if (m_ControlPointInArea && i == m_LastControlPoint)
            continue;
        m_LastControlPoint = i;
        FireActionList(ControlPointEventName(i));
    }
    m_ControlPointInArea = found;
}

std::shared_ptr<CWidget> CTelescopeMinigame::ControlPointAt(const vec2& point)
{
    if (!GetObjectRect(m_ControlArea.Get()).Contains(point))
        return {};
    for (const auto& reference : m_ControlPoints) {
        std::shared_ptr<CWidget> control = reference.Get();
        if (control && control->IsVisibleInTree() && control->ContainsPoint(point))
            return control;
    }
    return {};
}

bool CTelescopeMinigame::IsPointerOverControlPoint()
{
    std::shared_ptr<IInput> input = GetCurrentInput();
    return input && ControlPointAt(input->GetPointerPosition());
}

void CTelescopeMinigame::OnMovePanelTap(vec2 point)
{
    if (std::shared_ptr<CWidget> control = ControlPointAt(point))
        control->OnClick(CLICK_TOUCH, point);
}

} // namespace Kelvo
