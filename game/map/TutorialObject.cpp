#include "game/map/TutorialObject.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "game/map/HOInputLabels.h"
#include "game/objects/HUD.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/actions/ActionLogic.h"
#include "platform/input/InputServiceAccess.h"
#include "platform/input/IWidgetsInputManager.h"
#include "scenario/BaseScene2D.h"
#include "scenario/ZoomingRectangle.h"
#include "widgets/Checkbox.h"
#include "widgets/input/ActiveWidgetsFilter.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CTutorialObject, 0)
KELVO_REGISTER_CLASS(CLocationSwitcherTutorialObject, 0)

namespace {

constexpr const char* kClickEvent = "OnClick";
constexpr const char* kToggleEvent = "OnCheckboxToggled";
constexpr const char* kTargetClicked = "TargetClicked";
constexpr const char* kSkipTutorial = "SkipTutorial";
constexpr const char* kTargetListPrefix = "OnClickTarget";
constexpr const char* kLegacyTargetPrefix = "Target";

std::weak_ptr<CTutorialObject>& ActiveTutorial()
{
    static std::weak_ptr<CTutorialObject> s_Active;
    return s_Active;
}

std::shared_ptr<IProfile> ActiveProfile()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    return profiles ? profiles->GetActiveProfile() : nullptr;
}

std::shared_ptr<CWidget> StandIn(const std::shared_ptr<CWidget>& target)
{
    if (target && target->HasSubstitute())
        if (std::shared_ptr<CWidget> substitute = target->GetSubstitute())
            return substitute;
    return target;
}

} // namespace

bool CTutorialObject::DeclareClass(CClassDeclaration<CTutorialObject>& c)
{
    using C = CTutorialObject;
    for (int i = 1; i <= kTargetEvents; ++i)
        c.EventField(kTargetListPrefix + std::to_string(i));
    c.Field<&C::m_Targets>("Targets");
    c.Field<&C::m_Compulsory>("Compulsory");
    c.Field<&C::m_SkipButton>("Skip button");
    c.Field<&C::m_AllConditions>("All conditions must be true");
    c.Field<&C::m_FadeTime>("Fade Time");
    c.Field<&C::m_HOLabelsAreTargets>("HO labels are targets");
    c.Field<&C::m_ZoomingRectangle>("ZoomingRectangle for tutorial");
    c.Field<&C::m_Finished>("Tutorial finished").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnShow");
    c.EventField("OnHide");
    c.EventField("OnCommit");
    c.EventField("OnRollBack");
    DeclareListField(c.Type(), "Activate Conditions", ConditionListTag(), "Events");
    c.Function(kTargetClicked, &C::TargetClicked);
    c.Function(kSkipTutorial, &C::SkipTutorial);
    c.Function("SetTutorialAsNotCompulsory", &C::SetTutorialAsNotCompulsory);
    return true;
}

CTutorialObject::CTutorialObject() = default;
CTutorialObject::~CTutorialObject() = default;

bool CTutorialObject::IsAnyTutorialActive()
{
    return !ActiveTutorial().expired();
}

std::shared_ptr<CTutorialObject> CTutorialObject::GetActiveTutorial()
{
    return ActiveTutorial().lock();
}

bool CTutorialObject::IsMapPaused() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map && map->IsEditorHierarchy();
}

std::vector<std::shared_ptr<CWidget>> CTutorialObject::ResolvedTargets() const
{
    std::vector<std::shared_ptr<CWidget>> targets;
    for (const reference_ptr<CWidget>& reference : m_Targets)
        if (std::shared_ptr<CWidget> target = StandIn(reference.Get()))
            targets.push_back(target);
    return targets;
}

bool CTutorialObject::IsTarget(const std::shared_ptr<CHierarchyObject>& object) const
{
    if (!object)
        return false;
    for (const reference_ptr<CWidget>& reference : m_Targets)
        if (reference.Get() == object)
            return true;
    return false;
}

// ---- showing ----

void CTutorialObject::Update(float seconds)
{
    CWidget::Update(seconds);
    if (IsMapPaused() || m_Finished || IsVisibleInTree() || IsAnyTutorialActive())
        return;
    if (CheckConditionList("Activate Conditions", m_AllConditions))
        TryShowTutorial();
}

bool CTutorialObject::CanShowTutorial() const
{
    if (auto project = std::dynamic_pointer_cast<IProjectHook>(GetOwnerProject()); project && project->IsGamePaused())
        return false;
    if (m_Compulsory)
        return true;
    std::shared_ptr<IProfile> profile = ActiveProfile();
    return profile && profile->IsTutorialEnabled();
}

void CTutorialObject::TryShowTutorial()
{
    if (IsVisibleInTree())
        return;
    if (CanShowTutorial()) {
        FadeIn(m_FadeTime);
        ActivateTutorial();
        FireActionList("OnShow");
        return;
    }
    m_Finished = true;
    ApplyZoom(false);
}

void CTutorialObject::HideTutorial(bool finished)
{
    DisconnectTargets();
    ConnectSkipButton();
    if (IsVisibleInTree())
        FadeOut(m_FadeTime);
    if (finished) {
        m_Finished = true;
        ApplyZoom(false);
    }
}

void CTutorialObject::HandleFadeOutFinished()
{
    CWidget::HandleFadeOutFinished();
    DeactivateTutorial();
    FireActionList("OnHide");
    FireActionList(m_Finished ? "OnCommit" : "OnRollBack");
}

// ---- input ----

void CTutorialObject::AdmitOwnWidgets(const std::shared_ptr<CHierarchyObject>& object)
{
    IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
    if (!filter || !object)
        return;
    if (std::dynamic_pointer_cast<CWidget>(object))
        filter->AddAllowedObject(object, kFilterKey);
    for (int i = 0; i < object->GetChildCount(); ++i)
        AdmitOwnWidgets(object->GetChild(i));
}

void CTutorialObject::ActivateTutorial()
{
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter()) {
        filter->ClearEntry(kFilterKey);
        filter->AddBlockedClass("CWidget", kFilterKey);
        for (const std::shared_ptr<CWidget>& target : ResolvedTargets()) {
            filter->AddAllowedObject(target, kFilterKey);
            ConnectTarget(target);
        }
        AdmitOwnWidgets(GetSelf());
        if (std::shared_ptr<CHUD> hud = CHUD::GetInstance())
            if (std::shared_ptr<CWidget> menu = hud->GetMenuButton())
                filter->AddAllowedObject(menu, kFilterKey);
        if (m_HOLabelsAreTargets)
            if (std::shared_ptr<IHOInputLabels> labels = GetActiveHOInputLabels())
                labels->AllowItemsInInputFilter();
        if (std::shared_ptr<CWidget> skip = m_SkipButton.Get()) {
            filter->AddAllowedObject(skip, kFilterKey);
            filter->AddGestureExemptObject(skip, kFilterKey);
        }
    }
    ConnectSkipButton();
    ActiveTutorial() = SelfAs<CTutorialObject>();
    ApplyZoom(true);
}

void CTutorialObject::ConnectTarget(const std::shared_ptr<CWidget>& widget)
{
    if (widget)
        widget->ConnectTriggerOnce(kClickEvent, GetSelf(), kTargetClicked);
}

void CTutorialObject::DisconnectTargets()
{
    for (const std::shared_ptr<CWidget>& target : ResolvedTargets())
        target->DisconnectTrigger(kClickEvent, GetSelf(), kTargetClicked);
}

void CTutorialObject::ConnectSkipButton()
{
    std::shared_ptr<CWidget> skip = m_SkipButton.Get();
    if (!skip)
        return;
    const char* event = std::dynamic_pointer_cast<CCheckbox>(skip) ? kToggleEvent : kClickEvent;
    skip->ConnectTriggerOnce(event, GetSelf(), kSkipTutorial);
}

void CTutorialObject::DeactivateTutorial()
{
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
        filter->ClearEntry(kFilterKey);
    DisconnectTargets();
    ConnectSkipButton();
    ActiveTutorial().reset();
}

void CTutorialObject::ApplyZoom(bool zoomIn)
{
    std::shared_ptr<CZoomingRectangle> rectangle = m_ZoomingRectangle.Get();
    auto scene = rectangle ? std::dynamic_pointer_cast<CBaseScene2D>(rectangle->GetParentScene()) : nullptr;
    if (scene)
        scene->SetZoomingRectangle(zoomIn ? rectangle : nullptr, kZoomTime);
}

// ---- the player's answers ----

bool CTutorialObject::RunTargetList(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!object)
        return false;
    for (size_t i = 0; i < m_Targets.size(); ++i) {
        std::shared_ptr<CWidget> target = m_Targets[i].Get();
        if (!target)
            continue;
        if (target != object && StandIn(target) != object)
            continue;
        if (i < static_cast<size_t>(kTargetEvents))
            FireActionList(kTargetListPrefix + std::to_string(i + 1));
        return true;
    }
    return false;
}

void CTutorialObject::TargetClicked(const SEventCallInfo& info)
{
    RunTargetList(std::dynamic_pointer_cast<CWidget>(info.m_Sender));
}

void CTutorialObject::SkipTutorial(const SEventCallInfo& info)
{
    std::shared_ptr<IProfile> profile = ActiveProfile();
    if (auto box = std::dynamic_pointer_cast<CCheckbox>(info.m_Sender)) {
        if (profile)
            profile->SetTutorialEnabled(!box->IsChecked());
        return;
    }
    if (profile)
        profile->SetTutorialEnabled(false);
    HideTutorial(true);
}

// ---- life cycle ----

std::shared_ptr<CClassField> CTutorialObject::GetLegacyField(const std::string& name, const std::string& group,
                                                             bool& wholeValue)
{
    const std::string prefix = kLegacyTargetPrefix;
    if (group.empty() && name.size() == prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0 &&
        name.back() >= '1' && name.back() <= '8') {
        wholeValue = false;
        return FieldOf<&CTutorialObject::m_Targets>();
    }
    return CWidget::GetLegacyField(name, group, wholeValue);
}

void CTutorialObject::OnHierarchyActivated()
{
    CWidget::OnHierarchyActivated();
    if (IsVisibleInTree())
        ActivateTutorial();
}

void CTutorialObject::OnHierarchyDeactivated()
{
    CWidget::OnHierarchyDeactivated();
    if (IsVisibleInTree())
        DeactivateTutorial();
}

void CTutorialObject::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (!fromFile)
        SetNoInput(true);
}

void CTutorialObject::OnLoad()
{
    CWidget::OnLoad();
    SetNoInput(true);
}

// ---- the location-switcher step ----

bool CLocationSwitcherTutorialObject::DeclareClass(CClassDeclaration<CLocationSwitcherTutorialObject>& c)
{
    c.EventField("On Miss Tap");
    return true;
}

CLocationSwitcherTutorialObject::CLocationSwitcherTutorialObject() = default;
CLocationSwitcherTutorialObject::~CLocationSwitcherTutorialObject() = default;

void CLocationSwitcherTutorialObject::ActivateTutorial()
{
    CTutorialObject::ActivateTutorial();
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
        widgets->AddListener(GetSelf(), {});
}

void CLocationSwitcherTutorialObject::DeactivateTutorial()
{
    CTutorialObject::DeactivateTutorial();
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
        widgets->RemoveListener(GetSelf());
}

void CLocationSwitcherTutorialObject::HandleMissTap(const std::shared_ptr<CHierarchyObject>& target)
{
    if (!IsTarget(target))
        FireActionList("On Miss Tap");
}

void CLocationSwitcherTutorialObject::OnTap(const std::shared_ptr<CHierarchyObject>& target, const vec2&)
{
    HandleMissTap(target);
}

void CLocationSwitcherTutorialObject::OnDragStart(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo*)
{
    HandleMissTap(target);
}

void CLocationSwitcherTutorialObject::OnGesture(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo*)
{
    HandleMissTap(target);
}

} // namespace Kelvo
