#include "game/objects/HierarchySwitcher.h"

#include "core/base/Log.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "core/reflection/Trigger.h"
#include "game/objects/GameObjectServices.h"
#include "game/objects/GameScreenSize.h"
#include "game/objects/SwitcherProject.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/ItemTargets.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/BaseScene2D.h"
#include "scenario/IFaderScenarioRegistry.h"
#include "scenario/Scenario.h"
#include "scenario/Track.h"
#include "sound/interface/ISoundManager.h"
#include "widgets/CursorContextDisplay.h"
#include "widgets/Label.h"
#include "widgets/WidgetImage.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CHierarchySwitcher, 0)

namespace {

// Labels keep this far from the right edge of the screen.
constexpr float kLabelEdgeMargin = 10.0f;

bool HasTouchInput()
{
    std::shared_ptr<IInput> input = GetCurrentInput();
    return input && input->HasTouch();
}

} // namespace

bool CHierarchySwitcher::DeclareClass(CClassDeclaration<CHierarchySwitcher>& c)
{
    using C = CHierarchySwitcher;
    c.DefaultCategory("Logic");
    c.Field<&C::m_Cursor>("Cursor").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_CustomCursor>("Custom Cursor").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_Target>("Target").Describe("Select the target Project_Hierarchy object to switch to.");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_SWITCH_ACTIVE>("Active");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_NO_FADE>("NoFade");
    c.Field<&C::m_HighlightScenario>("OnHighlightScenario");
    c.Field<&C::m_SwitchScenario>("On Switch Target Scenario");
    c.Field<&C::m_HintImage>("Hint Image").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_CursorContextText>("Cursor Context Text").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_SwitchSound>("Switch sound").EditAs(FIELD_FLAG_FILE_NAME);
    c.Group("Zooming On Switch");
    c.Field<&C::m_ZoomEnabled>("Enable");
    c.Field<&C::m_TargetScale>("Target Scale");
    c.Field<&C::m_CustomOffsetEnabled>("Custom Offset Enable");
    c.Field<&C::m_CustomOffset>("Custom Offset").Precision(1).Step(0.5f);
    c.Group("");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_FIXED_SWITCHER>("FixedSwitcher").Flags(FIELD_FLAG_MARKED);
    DeclareListField(c.Type(), "Conditions", ConditionListTag());
    c.EventField("OnMove");
    c.DefaultCategory("");
    c.Function("SwitchToTarget", &C::SwitchToTarget);
    c.Function("DoSwitchTarget", &C::DoSwitchTarget);
    c.Trigger("AfterEnterTarget");
    return true;
}

CHierarchySwitcher::CHierarchySwitcher() = default;

CHierarchySwitcher::~CHierarchySwitcher() = default;

// ---- the switch ----

void CHierarchySwitcher::SwitchToTarget()
{
    std::shared_ptr<IHierarchy> target = GetTargetHierarchy();
    if (target && target == GetHierarchy())
        return;
    if (!CheckConditions())
        return;
    if (std::shared_ptr<CScenario> scenario = m_SwitchScenario.Get()) {
        scenario->Play();
        scenario->ConnectTriggerOnce("OnEnd", GetSelf(), "DoSwitchTarget");
        if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter()) {
            filter->ClearEntry(kSwitchFilterKey);
            filter->AddBlockedClass("CWidget", kSwitchFilterKey);
        }
    } else {
        DoSwitchTarget();
    }
    StartZoom();
    FireActionList("OnMove");
    if (!m_SwitchSound.empty()) {
        IMesk* core = GetMeskInstance();
        if (std::shared_ptr<ISoundManager> sounds = core ? core->GetSoundManager() : nullptr)
            sounds->PlaySound(m_SwitchSound);
    }
}

void CHierarchySwitcher::DoSwitchTarget()
{
    ReleaseSwitchScenario();
    // No change notification: the editor's change of "Active" clears the mark.
    m_ObjectFlags |= OBJECT_FLAG_SWITCH_ACTIVE;
}

bool CHierarchySwitcher::IsWaitingForSwitchScenario() const
{
    std::shared_ptr<CScenario> scenario = m_SwitchScenario.Get();
    std::shared_ptr<CTrigger> end = scenario ? scenario->FindTrigger("OnEnd") : nullptr;
    return end && end->HasConnection(GetSelf(), "DoSwitchTarget");
}

void CHierarchySwitcher::ReleaseSwitchScenario()
{
    if (std::shared_ptr<CScenario> scenario = m_SwitchScenario.Get()) {
        scenario->DisconnectTrigger("OnEnd", GetSelf(), "DoSwitchTarget");
        if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
            filter->ClearEntry(kSwitchFilterKey);
    }
}

void CHierarchySwitcher::MarkActiveSwitch()
{
    if (IsSwitchActive())
        m_ObjectFlags |= OBJECT_FLAG_ACTIVE_SWITCH_MARK;
}

void CHierarchySwitcher::StartZoom()
{
    if (!m_ZoomEnabled)
        return;
    std::shared_ptr<CBaseScene2D> scene = FindScene();
    if (!scene)
        return;
    // Amounts up to 100 percent keep the current zoom: a switch never zooms out.
    const float scale = std::max(m_TargetScale / 100.0f, 1.0f);
    const float zoomRect = scene->GetDefaultZoomRect().GetSize().Length();
    const float visible = scene->GetViewportSize().Length();
    const float zoom = zoomRect / std::max(visible / scale, 1.0f);
    const vec2 local = m_CustomOffsetEnabled ? m_CustomOffset : GetPivot();
    const vec2 point = scene->ScreenToScene(LocalToGlobal(local, true));
    scene->ZoomAround(point, ZoomTime(), {zoom, zoom}, false);
}

float CHierarchySwitcher::ZoomTime() const
{
    std::shared_ptr<CHierarchyObject> project = GetOwnerProject();
    // The fade-out the project plays before the map change takes as long.
    if (auto* faders = dynamic_cast<IFaderScenarioRegistry*>(project.get()))
        return faders->GetFaderDuration(1, 0);
    return kDefaultZoomTime;
}

// ---- target and questions ----

void CHierarchySwitcher::SetTarget(const std::shared_ptr<CHierarchyObject>& target)
{
    if (!target)
        return;
    std::shared_ptr<IProperty> property = FindProperty("Target", "");
    if (!property) {
        Log("Switcher '%s': no \"Target\" field to set", GetName().c_str());
        return;
    }
    property->SetId(target->GetGUID());
}

std::shared_ptr<CHierarchyObject> CHierarchySwitcher::GetTargetReference() const
{
    return m_Target.Get();
}

std::shared_ptr<IHierarchy> CHierarchySwitcher::GetTargetHierarchy()
{
    return GetNodeHierarchyInstance(m_Target.Get());
}

const std::string& CHierarchySwitcher::CursorName() const
{
    return m_CustomCursor.empty() ? m_Cursor : m_CustomCursor;
}

std::string CHierarchySwitcher::GetHintImageName()
{
    if (!m_HintImage.empty())
        return m_HintImage;
    std::shared_ptr<ICursor> cursor = GetCurrentCursor();
    return cursor ? cursor->ResolvePresetName(CursorName()) : CursorName();
}

bool CHierarchySwitcher::CheckConditions()
{
    return CheckConditionList("Conditions", true);
}

bool CHierarchySwitcher::IsSwitchAllowedNow()
{
    return !GetHeldItem();
}

std::shared_ptr<CBaseScene2D> CHierarchySwitcher::FindScene() const
{
    return std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene());
}

// ---- input ----

void CHierarchySwitcher::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseEnter(sender, position);
    if (CheckConditions()) {
        if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
            cursor->SetCursor(kCursorPriority, CursorName());
    }
    if (m_ShowsCursorContext && !GetHeldItem()) {
        if (std::shared_ptr<ICursorContextDisplay> display = GetCursorContextDisplay())
            display->ShowCursorContext(m_CursorContextText, color{1.0f, 1.0f, 1.0f, 1.0f}, "");
    }
    if (std::shared_ptr<CScenario> highlight = m_HighlightScenario.Get()) {
        if (highlight->IsPlaying()) {
            if (!highlight->IsForwardDirection())
                highlight->ChangeDirection();
        } else {
            highlight->PlayForward();
        }
    }
}

void CHierarchySwitcher::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseLeave(sender, position);
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kCursorPriority, "");
    if (m_ShowsCursorContext) {
        if (std::shared_ptr<ICursorContextDisplay> display = GetCursorContextDisplay())
            display->HideCursorContext();
    }
    if (std::shared_ptr<CScenario> highlight = m_HighlightScenario.Get()) {
        if (highlight->IsPlaying()) {
            if (highlight->IsForwardDirection())
                highlight->ChangeDirection();
        } else {
            highlight->PlayBackward();
        }
    }
}

void CHierarchySwitcher::OnClick(int32_t kind, const vec2& position)
{
    // The click events may delete the switcher.
    std::shared_ptr<CRttiClass> keep = shared_from_this();
    CGameObject::OnClick(kind, position);
    if (kind == CLICK_LEFT) {
        if (!IsSwitchAllowedNow())
            return;
        HideComments();
        HideHint();
        SwitchToTarget();
    } else if (kind == CLICK_TOUCH) {
        if (!IsSwitchAllowedNow())
            return;
        std::shared_ptr<CHierarchyObject> project = GetOwnerProject();
        auto* setting = dynamic_cast<ITapPreviewSetting*>(project.get());
        const bool preview = !setting || setting->IsTapPreviewOn();
        HideComments();
        // The first tap of a two-tap switcher only shows the hint.
        if (preview && m_TapPreview != 0 && TouchPreview()) {
            m_HintFromTap = true;
            return;
        }
        SwitchToTarget();
    }
}

void CHierarchySwitcher::OnClickAnywhere(const std::shared_ptr<CHierarchyObject>& clicked, const vec2& /*position*/,
                                         int32_t /*keyCode*/, int32_t /*modifiers*/)
{
    if (m_HintShown && clicked.get() != this)
        HideHint();
}

// A finger's tap reaches the listeners only as a tap: one elsewhere puts
// away the hint a tap on the switcher showed. The project's highlights after
// missed taps are the project's to put away.
void CHierarchySwitcher::OnTap(const std::shared_ptr<CHierarchyObject>& target, const vec2& /*position*/)
{
    if (m_HintFromTap && target.get() != this)
        HideHint();
}

void CHierarchySwitcher::GetExpectedGestures(GestureKindSet& kinds)
{
    CGameObject::GetExpectedGestures(kinds);
    kinds.insert(GESTURE_TAP);
    kinds.insert(GESTURE_FIRST_TOUCH);
}

// ---- the touch hint ----

bool CHierarchySwitcher::ShowTouchHint()
{
    if (!IsSwitchAllowedNow())
        return false;
    HideComments();
    HideHint();
    return TouchPreview();
}

bool CHierarchySwitcher::TouchPreview()
{
    if (!HasTouchInput())
        return false;
    if (m_HintShown) {
        HideHint();
        return false;
    }
    if (!ShowHint())
        return false;
    m_HintShown = true;
    return true;
}

bool CHierarchySwitcher::ShowHint()
{
    std::shared_ptr<IHintTemplateSource> hud = GetHintTemplateSource();
    std::shared_ptr<CScenario> hintTemplate = hud ? hud->GetHintScenarioTemplate() : nullptr;
    if (!hintTemplate || !hintTemplate->GetTrack(0))
        return false;
    std::shared_ptr<CScenario> copy = CloneScenario(hintTemplate, hintTemplate->GetParent());
    if (!copy)
        return false;
    std::shared_ptr<CTrack> track = copy->GetTrack(0);
    if (!track) {
        // A copy without its track is of no use; it does not stay in the HUD.
        if (std::shared_ptr<IHierarchy> map = copy->GetHierarchy())
            map->RemoveObject(copy);
        return false;
    }
    copy->SetAutoDelete(false);
    copy->SetAutoLoop(true);
    vec2 where = GetGlobalPosition();
    if (auto panel = std::dynamic_pointer_cast<CPanel>(track->GetTargetObject())) {
        panel->SetGlobalPosition(where);
        where = panel->GetGlobalPosition();
        const std::string image = GetHintImageName();
        if (!image.empty())
            panel->SetTextureName(image);
    }
    if (m_ShowsCursorContext && !m_CursorContextText.empty() && GetCursorContextDisplay() && !GetHeldItem())
        ShowCursorContextLabels(copy, where);
    copy->Play();
    m_Hint = copy;
    return true;
}

void CHierarchySwitcher::HideHint()
{
    if (!m_HintShown)
        return;
    if (std::shared_ptr<CScenario> hint = m_Hint.lock()) {
        hint->Stop();
        // The copy lives in the map of the template it was made from.
        if (std::shared_ptr<IHierarchy> map = hint->GetHierarchy())
            map->RemoveObject(hint);
    }
    m_Hint.reset();
    m_HintShown = false;
    m_HintFromTap = false;
}

void CHierarchySwitcher::ShowCursorContextLabels(const std::shared_ptr<CHierarchyObject>& object, vec2 position)
{
    if (!object)
        return;
    std::shared_ptr<IHierarchyObjectCollection> labels = object->CollectObjects(CLabel::GetStaticTypeInfo());
    if (!labels)
        return;
    const vec2 screen = GetGameScreenSize(*this);
    for (int i = 0; i < labels->GetCount(); ++i) {
        auto label = std::dynamic_pointer_cast<CBaseLabel>(labels->GetAt(i));
        if (!label)
            continue;
        label->SetTextKey(m_CursorContextText);
        label->FitWidthToText();
        label->SetVisible(true);
        label->SetNoInput(true);
        // Sizes and pivots as the switcher's transform scales them.
        const vec2 size = LocalToGlobalVector({label->GetWidth(), label->GetHeight()});
        const vec2 pivot = LocalToGlobalVector(label->GetPivot());
        // Past the right edge the label ends beside the point instead of starting there.
        if (size.x + position.x - pivot.x > screen.x - kLabelEdgeMargin)
            position.x = position.x - size.x + pivot.x + kLabelEdgeMargin;
        // Past the bottom it ends at the bottom edge.
        if (size.y + position.y - pivot.y > screen.y)
            position.y = pivot.y + screen.y - size.y;
        label->SetGlobalPosition(position);
    }
}

// ---- scene-object hooks ----

bool CHierarchySwitcher::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    if (fieldName != "Cursor Context Text")
        return CGameObject::CollectTextKeys(fieldName, edition, keys);
    keys.push_back("CursorContext" + GetEditionSuffix(edition));
    return true;
}

void CHierarchySwitcher::CollectFontTexts(FontTextList& texts)
{
    CGameObject::CollectFontTexts(texts);
    if (std::shared_ptr<ICursorContextDisplay> display = GetCursorContextDisplay())
        texts.emplace_back(display->GetCursorContextFont(), m_CursorContextText);
}

void CHierarchySwitcher::OnHierarchyActivated()
{
    CGameObject::OnHierarchyActivated();
    // An empty set of gestures: the switcher only hears of clicks anywhere.
    if (std::shared_ptr<IWidgetsInputManager> manager = GetCurrentWidgetsInputManager())
        manager->AddListener(GetSelf(), {});
}

void CHierarchySwitcher::OnHierarchyDeactivated()
{
    CGameObject::OnHierarchyDeactivated();
    HideHint();
    // A switch scenario cut short by leaving the map would hold widget input for good.
    if (IsWaitingForSwitchScenario())
        ReleaseSwitchScenario();
    if (std::shared_ptr<IWidgetsInputManager> manager = GetCurrentWidgetsInputManager())
        manager->RemoveListener(GetSelf());
    // A map left through a zooming switcher is shown unzoomed when entered again.
    if (std::shared_ptr<CBaseScene2D> scene = FindScene())
        scene->ResetZoom(0.0f);
}

void CHierarchySwitcher::PreloadResources(bool fromFile)
{
    CGameObject::PreloadResources(fromFile);
    if (!fromFile)
        m_ObjectFlags |= OBJECT_FLAG_FIXED_SWITCHER;
}

void CHierarchySwitcher::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CGameObject::OnPropertyChanged(field);
    if (IsField<&CHierarchySwitcher::m_ObjectFlags, OBJECT_FLAG_SWITCH_ACTIVE>(field))
        m_ObjectFlags &= ~static_cast<uint32_t>(OBJECT_FLAG_ACTIVE_SWITCH_MARK);
}

} // namespace Kelvo
