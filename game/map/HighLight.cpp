#include "game/map/HighLight.h"

#include "core/base/TextConversions.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/objects/HUD.h"
#include "graphics/interface/IGfxObject.h"
#include "logic/actions/CommentTargets.h"
#include "logic/actions/ItemTargets.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/BaseScene2D.h"
#include "sound/interface/ISoundManager.h"
#include "widgets/Label.h"
#include "widgets/LineBreaking.h"
#include "widgets/WidgetImage.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CHighLight, 0)

namespace {

constexpr const char* kItemPickEvent = "OnItemPickFromInv";
constexpr const char* kItemSelectedFunction = "OnAnyItemSelected";
constexpr int32_t kDropKey = 2;
constexpr int kFinishSteps = 10;
constexpr int kHighlightRunOutSteps = 100;
constexpr int32_t kHighlightBlendMode = 1;
constexpr int32_t kBackgroundStageA = 0;
constexpr int32_t kBackgroundStageB = 3;

struct SPendingFlashlightTarget
{
    vec2 m_Point{0.0f, 0.0f};
    bool m_Pending = false;
};

SPendingFlashlightTarget& PendingFlashlightTarget()
{
    static SPendingFlashlightTarget s_Target;
    return s_Target;
}

std::shared_ptr<CHierarchyObject> InventoryObject()
{
    return std::dynamic_pointer_cast<CHierarchyObject>(GetPlayerInventory());
}

} // namespace

bool CHighLight::DeclareClass(CClassDeclaration<CHighLight>& c)
{
    using C = CHighLight;
    c.Field<&C::m_Target>("Target");
    c.Field<&C::m_Offset>("Offset");
    c.Field<&C::m_Radius>("Radius");
    c.Field<&C::m_ShowSpeed>("Show Speed");
    c.Field<&C::m_TextEnterDelay>("Text enter delay");
    c.Field<&C::m_ShowTime>("Show time");
    c.Field<&C::m_MaxAlpha>("Max alpha");
    c.Field<&C::m_DelayTime>("Delay time");
    c.Field<&C::m_Label>("Label");
    c.Field<&C::m_BackgroundTexture>("Background texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_SpotTexture>("Spot texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_FadeTime>("Fade time");
    c.Field<&C::m_FollowCursor>("Follow the cursor");
    c.Field<&C::m_MoveToHud>("Move HL to HUD");
    c.Field<&C::m_FlashlightSpot>("Flashlight Spot");
    c.Field<&C::m_CatchInput>("Catch input");
    c.Field<&C::m_FollowSpeed>("Flashlight follow Speed");
    c.Field<&C::m_HLActive>("HL Active").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ParentObject>("ParentObject").Flags(FIELD_FLAG_MARKED);
    c.EventField("DoFlashlightDrop");
    c.EventField("OnShow");
    c.EventField("OnHLFinished");
    c.EventField("OnDropFlashlight");
    c.EventField("OnFlashlightReachTarget");
    c.Function(kItemSelectedFunction, &C::OnAnyItemSelected);
    return true;
}

CHighLight::CHighLight() = default;

CHighLight::~CHighLight() = default;

void CHighLight::SetFlashlightTarget(const vec2& globalPoint)
{
    PendingFlashlightTarget() = {globalPoint, true};
}

float CHighLight::GetFullAlpha() const
{
    return m_BackgroundTexture.empty() ? static_cast<float>(m_MaxAlpha) / 255.0f : 1.0f;
}

bool CHighLight::IsMapPaused() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map && map->IsEditorHierarchy();
}

bool CHighLight::IsInHudMap() const
{
    std::shared_ptr<CHUD> hud = CHUD::GetInstance();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return hud && map && hud->GetHierarchy() == map;
}

std::shared_ptr<CLabel> CHighLight::CaptionLabel() const
{
    return m_Label.Get();
}

vec2 CHighLight::NativeResolution() const
{
    return HighlightNativeResolution(*this);
}

vec2 CHighLight::ScreenOrigin() const
{
    auto scene = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene());
    return scene ? scene->GetViewportOffset() : vec2{0.0f, 0.0f};
}

void CHighLight::PlaceOnScreen()
{
    const vec2 size = NativeResolution();
    SetWidth(size.x);
    SetHeight(size.y);
    SetPosition({0.0f, 0.0f});
    SetGlobalPosition(ScreenOrigin());
}

// ---- running ----

void CHighLight::Start()
{
    if (m_FadingIn)
        return;
    MoveToHighlightParent();
    if (std::shared_ptr<CLabel> label = CaptionLabel())
        label->Hide();
    m_DelayLeft = m_DelayTime;
    m_Waiting = true;
    m_FadingIn = false;
    m_FadingOut = false;
    m_HLActive = true;
    m_TargetReached = false;

    if (m_FollowCursor) {
        SetNoInput(true);
        if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
            widgets->AddListener(GetSelf(), {GESTURE_FIRST_TOUCH, GESTURE_DRAG});
        PlaceFlashlightAtStart();
    } else {
        SetNoInput(!m_CatchInput);
        if (std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory())
            inventory->Block(GetSelf());
    }
    if (m_DelayTime == 0.0f)
        BeginShow();
}

void CHighLight::MoveToHighlightParent()
{
    std::shared_ptr<CLabel> label = CaptionLabel();
    const vec2 labelPosition = label ? label->GetGlobalPosition() : vec2{0.0f, 0.0f};
    const vec2 p0 = GetPosition();
    const float w0 = GetWidth();
    const float h0 = GetHeight();
    std::shared_ptr<CHUD> hud = m_MoveToHud ? CHUD::GetInstance() : nullptr;
    if (hud) {
        std::shared_ptr<CHierarchyObject> parent = hud->GetHighlightParent();
        // Started again while it runs, it sits under the HUD already: the parent
        // noted at the first start is where it goes back to.
        const bool moved = parent && parent == GetParent() && m_ParentObject.Get();
        if (!moved) {
            m_ParentObject = reference_ptr<IHierarchyObject>(std::static_pointer_cast<IHierarchyObject>(GetParent()));
            m_HomeName = GetName();
        }
        if (parent && parent != GetParent())
            MoveUnderFreeName(GetSelf(), parent, true);
    }
    const vec2 size = NativeResolution();
    SetWidth(size.x);
    SetHeight(size.y);
    SetGlobalPosition({0.0f, 0.0f});
    const vec2 p1 = GetPosition();
    if (w0 != 0.0f && h0 != 0.0f) {
        const float left = (p1.x - p0.x) / w0;
        const float top = (p1.y - p0.y) / h0;
        m_TexRect = {left, top, left + GetWidth() / w0, top + GetHeight() / h0};
    }
    if (label)
        label->SetGlobalPosition(labelPosition);
    ShowDirect();
}

void CHighLight::BeginShow()
{
    m_Waiting = false;
    FireActionList("OnShow");
    if (m_FollowCursor)
        PlaceFlashlightAtStart();
    m_FadingIn = true;
    m_FadingOut = false;
    if (std::shared_ptr<CLabel> label = CaptionLabel()) {
        label->SetNoInput(true);
        m_TypedTime = 0.0f;
        m_TextEnterLeft = m_TextEnterDelay;
        m_CaptionKey = label->GetText();
        if (m_ShowSpeed == 0.0f)
            label->SetTextKey(m_CaptionKey);
        else
            label->SetText("");
        label->ShowDirect();
    }
    if (m_FadeTime <= 0.0f) {
        m_Alpha = GetFullAlpha();
        m_FadingIn = false;
        m_ShowLeft = m_ShowTime;
        ApplyAlpha();
    }
    IMesk* core = GetMeskInstance();
    if (core && core->GetSoundManager() && !m_CaptionKey.empty())
        if (std::shared_ptr<ICommentObjects> comments = GetCommentObjects())
            comments->PlayCommentSound(m_CaptionKey);
}

bool CHighLight::TypeCaption(float seconds)
{
    if (m_TextEnterLeft > 0.0f) {
        m_TextEnterLeft -= seconds;
        if (m_TextEnterLeft > 0.0f)
            return true;
        seconds = -m_TextEnterLeft;
        m_TextEnterLeft = 0.0f;
    }
    std::shared_ptr<CLabel> label = CaptionLabel();
    if (!label)
        return false;
    const std::string full = DictionaryText(m_CaptionKey);
    const std::string shown = DictionaryText(label->GetText());
    if (shown.size() >= full.size())
        return false;
    m_TypedTime += seconds;
    const double typed = std::floor(static_cast<double>(m_TypedTime) * static_cast<double>(m_ShowSpeed));
    const size_t n = typed <= 0.0 ? 0 : static_cast<size_t>(std::min(typed, static_cast<double>(full.size())));
    if (n > shown.size() && full[n - 1] != '\\') {
        label->SetText(full.substr(0, n));
        return true;
    }
    // Still typing unless only a trailing backslash is left to wait for.
    return n < full.size();
}

void CHighLight::ApplyAlpha()
{
    color tint = GetColor();
    const float full = GetFullAlpha();
    tint.a = full > 0.0f ? m_Alpha / full : 0.0f;
    SetColor(tint);
    RefreshOverlayColor();
}

void CHighLight::Close()
{
    if (m_HLActive && !TypeCaption(kCompleteStep))
        EndShow();
}

void CHighLight::EndShow()
{
    if (!m_HLActive || m_FadingOut)
        return;
    m_FadingIn = false;
    m_FadingOut = true;
    if (IsInHudMap())
        return;
    for (int i = 0; i < kHighlightRunOutSteps && IsActive(); ++i)
        FadeOut(kCompleteStep);
}

void CHighLight::FadeOut(float seconds)
{
    if (!m_HLActive)
        return;
    const float full = GetFullAlpha();
    if (m_FadeTime > 0.0f)
        m_Alpha -= full * seconds / m_FadeTime;
    else
        m_Alpha = 0.0f;
    if (m_Alpha <= 0.0f)
        Finish();
    ApplyAlpha();
}

void CHighLight::Finish()
{
    m_Alpha = 0.0f;
    m_Waiting = m_FadingIn = m_FadingOut = m_HLActive = false;
    if (auto parent = std::dynamic_pointer_cast<CHierarchyObject>(m_ParentObject.Get()); parent && parent != GetParent())
        MoveHomeUnderOldName(GetSelf(), parent, m_HomeName, true);
    PlaceOnScreen();
    m_TexRect = {0.0f, 0.0f, 1.0f, 1.0f};
    Hide();
    if (std::shared_ptr<CLabel> label = CaptionLabel())
        label->Hide();
    if (!m_FollowCursor)
        if (std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory())
            inventory->Unblock(GetSelf());
    FireActionList("OnHLFinished");
    if (m_FollowCursor)
        if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
            widgets->RemoveListener(GetSelf());
}

void CHighLight::Update(float seconds)
{
    CLogicObject::Update(seconds);
    if (seconds == 0.0f)
        return;
    if (m_HLActive) {
        if (m_Waiting) {
            m_DelayLeft -= seconds;
            if (m_DelayLeft <= 0.0f) {
                m_DelayLeft = 0.0f;
                BeginShow();
            }
        } else if (m_FadingIn) {
            const float full = GetFullAlpha();
            if (m_FadeTime > 0.0f)
                m_Alpha += full * seconds / m_FadeTime;
            else
                m_Alpha = 1.0f;
            if (m_Alpha >= full) {
                m_FadingIn = false;
                m_Alpha = full;
                m_ShowLeft = m_ShowTime;
            }
            ApplyAlpha();
        } else if (m_FadingOut) {
            FadeOut(seconds);
        } else if (!TypeCaption(seconds) && !m_FollowCursor) {
            m_ShowLeft -= seconds;
            if (m_ShowLeft <= 0.0f)
                EndShow();
        }
    }
    StepFlashlight(seconds);
    if (m_HLActive || IsMapPaused())
        RebuildOverlay(false);
    if (!m_TargetReached && m_HLActive && m_FollowCursor && m_FlashlightSpot.Get())
        TestTargetReached(SpotPoint());
}

bool CHighLight::IsBusy(float& key)
{
    if (!m_HLActive || (m_FollowCursor && !m_FadingOut))
        return CLogicObject::IsBusy(key);
    key = kCompleteStep;
    return true;
}

void CHighLight::FinishAnimations()
{
    CLogicObject::FinishAnimations();
    if (!m_HLActive || (m_FollowCursor && !m_FadingOut))
        return;
    const float step = std::max(kCompleteStep, m_ShowTime + 1.0f);
    for (int i = 0; i < kFinishSteps && IsActive(); ++i)
        Update(step);
}

void CHighLight::OnClick(int32_t kind, const vec2& position)
{
    CLogicObject::OnClick(kind, position);
    if ((kind == CLICK_LEFT || kind == CLICK_TOUCH) && m_HLActive && !TypeCaption(kCompleteStep))
        EndShow();
}

void CHighLight::HandleKeyDown(int32_t keyCode)
{
    CLogicObject::HandleKeyDown(keyCode);
    if (m_HLActive && m_FollowCursor && keyCode == kDropKey)
        FireActionList("OnDropFlashlight");
}

void CHighLight::OnAnyItemSelected()
{
    if (m_FollowCursor && m_HLActive)
        FireActionList("DoFlashlightDrop");
}

// ---- the overlay ----

vec2 CHighLight::SpotPoint()
{
    if (!m_FollowCursor) {
        if (std::shared_ptr<CWidget> target = m_Target.Get())
            return target->GetGlobalPosition() - m_Offset;
        return {kReferenceCentreX, kReferenceCentreY};
    }
    if (std::shared_ptr<CHierarchyObject2D> spot = m_FlashlightSpot.Get())
        return spot->GetGlobalPosition();
    return GetInputPointerPosition() - m_Offset;
}

void CHighLight::CreateOverlay()
{
    if (m_Overlay)
        RemoveGfxObject(m_Overlay);
    m_Overlay = CreateCustom2D();
    SetUpOverlay();
}

void CHighLight::SetUpOverlay()
{
    PlaceOnScreen();
    if (!m_Overlay)
        return;
    m_Overlay->SetTexture(m_SpotTexture);
    if (!m_BackgroundTexture.empty()) {
        m_Overlay->SetDrawFlagB(true);
        m_Overlay->SetSecondTexture(m_BackgroundTexture);
        m_Overlay->SetStageOpA(kBackgroundStageA);
        m_Overlay->SetStageOpB(kBackgroundStageB);
    } else {
        m_Overlay->SetDrawFlagB(false);
    }
    m_Overlay->SetBlendMode(GetAlphaBlendMode());
    RebuildOverlay(true);
}

void CHighLight::RebuildOverlay(bool full)
{
    if (!m_Overlay)
        return;
    const vec2 spot = GlobalToLocal(SpotPoint(), true);
    const SOverlayMesh mesh = BuildSingleSpotOverlay(spot, m_Radius, {GetWidth(), GetHeight()}, m_TexRect);
    WriteOverlayMesh(*m_Overlay, mesh, full);
    RefreshOverlayColor();
    m_Overlay->SetVisible(IsVisibleInTree());
}

void CHighLight::RefreshOverlayColor()
{
    if (m_Overlay)
        m_Overlay->SetColor({1.0f, 1.0f, 1.0f, IsMapPaused() ? GetFullAlpha() : m_Alpha});
}

void CHighLight::ApplyColorToGfxObjects()
{
    CLogicObject::ApplyColorToGfxObjects();
    RefreshOverlayColor();
}

void CHighLight::RefreshAppearance()
{
    CLogicObject::RefreshAppearance();
    TypeCaption(0.0f);
}

// ---- the flashlight ----

vec2 CHighLight::FlashlightStartPoint()
{
    if (auto scene = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene())) {
        const SZoomRectangle& rect = scene->GetZoomRect();
        return (rect.m_BottomRight - rect.m_TopLeft) * 0.5f;
    }
    return GetInputPointerPosition();
}

void CHighLight::PlaceFlashlightAtStart()
{
    const vec2 start = FlashlightStartPoint();
    m_Goal = GlobalToLocal(start, true);
    m_SpotPosition = start;
    if (std::shared_ptr<CHierarchyObject2D> spot = m_FlashlightSpot.Get())
        spot->SetGlobalPosition(start + m_Offset);
}

void CHighLight::StepFlashlight(float seconds)
{
    if (!m_FollowCursor)
        return;
    if (m_Moved) {
        m_Dragging = true;
        m_Moved = false;
        m_MovingToGoal = false;
    }
    SPendingFlashlightTarget& pending = PendingFlashlightTarget();
    if (pending.m_Pending) {
        m_MovingToGoal = true;
        m_PointerOffset = {0.0f, 0.0f};
        m_Goal = GlobalToLocal(pending.m_Point, true);
        pending.m_Pending = false;
    }
    const vec2 before = m_SpotPosition;
    const vec2 goalPoint = LocalToGlobal(m_Goal, true) + m_PointerOffset;
    if (m_MovingToGoal) {
        const float scale = GlobalToLocal({100.0f, 1.0f}, true).x / m_ReferenceLength;
        const vec2 origin = LocalToGlobal({0.0f, 0.0f}, true);
        const float largest = (LocalToGlobal({m_FollowSpeed * scale, 0.0f}, true) - origin).x * seconds;
        const vec2 difference = goalPoint - m_SpotPosition;
        const float distance = difference.Length();
        if (largest >= distance)
            m_SpotPosition = goalPoint;
        else
            m_SpotPosition = m_SpotPosition + difference * (largest / distance);
        m_MovingToGoal = !(m_SpotPosition == goalPoint);
    } else if (m_Dragging) {
        m_SpotPosition = goalPoint;
    }
    auto scene = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene());
    if (scene && m_Dragging) {
        m_Goal = GlobalToLocal(GetInputPointerPosition(), true);
        scene->SetEdgeScrollFromPoint(m_SpotPosition - m_PointerOffset);
    }
    const bool moved = !(before == m_SpotPosition);
    if ((m_Dragging || moved) && m_HLActive) {
        if (std::shared_ptr<CHierarchyObject2D> spot = m_FlashlightSpot.Get()) {
            spot->SetGlobalPosition(m_SpotPosition + m_Offset);
            if (!m_TargetReached)
                TestTargetReached(m_SpotPosition + m_Offset);
        }
    }
}

void CHighLight::TestTargetReached(const vec2& globalPoint)
{
    std::shared_ptr<CWidget> target = m_Target.Get();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!target || !map || m_TargetReached)
        return;
    if (map->FindObjectAt(globalPoint, false) == target) {
        m_TargetReached = true;
        FireActionList("OnFlashlightReachTarget");
    }
}

void CHighLight::OnMouseMove(const std::shared_ptr<CHierarchyObject>&, const vec2& position, int32_t)
{
    m_Goal = GlobalToLocal(position, true);
    m_PointerOffset = {0.0f, 0.0f};
    m_Moved = true;
}

void CHighLight::OnDragUpdate(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo* info)
{
    if (!info)
        return;
    m_Dragging = info->state != GESTURE_BEGAN;
    m_PointerOffset = CurrentDragOffset();
    m_Goal = GlobalToLocal(info->position, true);
}

void CHighLight::OnDragEnd(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo* info)
{
    if (!info)
        return;
    m_Dragging = false;
    m_PointerOffset = CurrentDragOffset();
    m_Goal = GlobalToLocal(info->position, true);
}

void CHighLight::OnDragCancel(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info)
{
    OnDragEnd(target, info);
}

void CHighLight::OnGesture(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo* info)
{
    if (!info || info->kind != GESTURE_FIRST_TOUCH)
        return;
    m_Dragging = false;
    m_PointerOffset = {0.0f, 0.0f};
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    std::shared_ptr<CHierarchyObject> touched = map ? map->FindObjectAt(info->position, false) : nullptr;
    std::shared_ptr<CHUD> hud = CHUD::GetInstance();
    const std::shared_ptr<CHierarchyObject> hudScene = hud ? hud->GetParentScene() : nullptr;
    if (!touched || touched->GetParentScene() != hudScene) {
        m_Goal = GlobalToLocal(info->position, true);
        m_MovingToGoal = true;
    }
}

// ---- life cycle ----

void CHighLight::OnHierarchyActivated()
{
    CLogicObject::OnHierarchyActivated();
    if (!IsMapPaused())
        if (std::shared_ptr<CHierarchyObject> inventory = InventoryObject())
            inventory->ConnectTriggerOnce(kItemPickEvent, GetSelf(), kItemSelectedFunction);
    if (m_HLActive)
        Start();
    if (auto scene = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene()); scene && m_FollowCursor)
        scene->AddHighlight(std::dynamic_pointer_cast<ISceneHighlight>(GetSelf()));
    const float length = GlobalToLocal({100.0f, 1.0f}, true).x;
    m_ReferenceLength = length != 0.0f ? length : 100.0f;
}

void CHighLight::OnHierarchyDeactivated()
{
    CLogicObject::OnHierarchyDeactivated();
    if (auto scene = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene()))
        scene->RemoveHighlight(std::dynamic_pointer_cast<ISceneHighlight>(GetSelf()));
}

void CHighLight::Destroy()
{
    if (m_Overlay) {
        RemoveGfxObject(m_Overlay);
        m_Overlay.reset();
    }
    CLogicObject::Destroy();
}

void CHighLight::PreloadResources(bool fromFile)
{
    CLogicObject::PreloadResources(fromFile);
    if (fromFile)
        return;
    m_ObjectFlags |= OBJECT_FLAG_FORCE_COLOR;
    SetAlphaBlendMode(kHighlightBlendMode);
    CreateOverlay();
}

void CHighLight::OnLoad()
{
    CLogicObject::OnLoad();
    CreateOverlay();
    if (!m_HLActive && !IsMapPaused())
        Hide();
    if (m_LegacyText.empty())
        return;
    std::shared_ptr<CLabel> label = CaptionLabel();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!label && map) {
        label = std::dynamic_pointer_cast<CLabel>(map->CreateObjectEx("HighlightLabel", "CLabel", GetSelf()));
        if (label)
            m_Label = reference_ptr<CLabel>(label);
    }
    if (!label)
        return;
    label->SetGlobalPosition(m_LegacyTextPosition);
    label->SetTextKey(m_LegacyText);
    label->SetFontName(m_LegacyFont);
    label->SetLineSpacing(m_LegacyLineSpacing);
    label->SetWidth(m_LegacyTextWidth);
}

bool CHighLight::LoadLegacyProperty(const std::string& name, const std::string& group, const std::string& text)
{
    if (name == "Text")
        m_LegacyText = text;
    else if (name == "HL font")
        m_LegacyFont = text;
    else if (name == "Line spacing")
        m_LegacyLineSpacing = static_cast<float>(std::atof(text.c_str()));
    else if (name == "Text position")
        m_LegacyTextPosition = StringToVec2(text);
    else if (name == "Text width")
        m_LegacyTextWidth = static_cast<float>(std::atof(text.c_str()));
    else
        return CLogicObject::LoadLegacyProperty(name, group, text);
    return true;
}

void CHighLight::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CLogicObject::OnPropertyChanged(field);
    if (!IsMapPaused())
        return;
    if (IsField<&CHighLight::m_BackgroundTexture>(field) || IsField<&CHighLight::m_SpotTexture>(field))
        SetUpOverlay();
    else if (IsField<&CHighLight::m_Radius>(field) || IsField<&CHighLight::m_Offset>(field) ||
             IsField<&CHighLight::m_Target>(field) || IsAlphaBlendModeField(field))
        RebuildOverlay(true);
}

} // namespace Kelvo
