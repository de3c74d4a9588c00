#include "game/hidden_object/HintSystem.h"

#include <limits>

#include "core/base/Random.h"
#include "core/engine/interface/GameEvent.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/hidden_object/HOItem.h"
#include "game/hidden_object/HOProfile.h"
#include "game/hidden_object/HintCompass.h"
#include "game/hidden_object/HintGlimmer.h"
#include "game/items/Item.h"
#include "game/items2/ItemV2Instance.h"
#include "game/items2/ItemV2Owner.h"
#include "game/objects/GameObject.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/project/interface/IHUDSceneHolder.h"
#include "game/zoom/ZoomContent.h"
#include "game/zoom/ZoomScenes.h"
#include "game/zoom/ZoomSwitcher.h"
#include "scenario/Scenario.h"
#include "widgets/Widget.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CHintSystem, 0)

namespace {

constexpr const char* kHintInvoked = "Hint invoked";
constexpr const char* kHintSound = "Hint_Invoking";

std::weak_ptr<CHintSystem>& Instance()
{
    static std::weak_ptr<CHintSystem> s_Instance;
    return s_Instance;
}

// The game object that automatic play acts on for the step.
std::shared_ptr<CHierarchyObject> ActedObject(const SHintData& step)
{
    switch (step.m_Kind) {
    case SHintData::KIND_PICK_UP:
        return step.m_PickUpObject;
    case SHintData::KIND_MINIGAME:
        return step.m_Minigame;
    case SHintData::KIND_HO_ITEM:
        return step.m_HOItem;
    case SHintData::KIND_ZOOM_SWITCHER:
        return step.m_ZoomSwitcher;
    case SHintData::KIND_HIERARCHY_SWITCHER:
    case SHintData::KIND_MINIGAME_SWITCHER:
        return step.m_HierarchySwitcher;
    default:
        return step.m_Object;
    }
}

} // namespace

bool CHintSystem::DeclareClass(CClassDeclaration<CHintSystem>& c)
{
    using C = CHintSystem;
    using P = CHintPresenter;
    c.IndirectField<&C::m_Presenter, &P::m_HOEffect>("HO hint scenario")
        .Describe("Scenario played on HO objects to indicate a hint." " The first track should animate the Position property of the hint FX or widget.");
    c.IndirectField<&C::m_Presenter, &P::m_ItemEffect>("Item hint scenario")
        .Describe("Scenario played on Item objects in game to indicate a hint." " The first track should animate the Position property of the hint FX or widget.");
    c.IndirectField<&C::m_Presenter, &P::m_ItemInInvEffect>("Item in Inv hint scenario")
        .Describe("Scenario played on Items in inventory to indicate a hint." " The first track should animate the Position property of the hint FX or widget.");
    c.IndirectField<&C::m_Presenter, &P::m_ActiveElementEffect>("AE hint scenario")
        .Describe("Scenario played on Active Elements to indicate a hint." " The first track should animate the Position property of the hint FX or widget.");
    c.IndirectField<&C::m_Presenter, &P::m_HOSwitcherEffect>("HO switcher hint scenario")
        .Describe("Scenario played on HO switchers to indicate a hint." " The first track should animate the Position property of the hint FX or widget.");
    c.IndirectField<&C::m_Presenter, &P::m_MinigameSwitcherEffect>("MG switcher hint scenario")
        .Describe("Scenario played on Minigame switchers to indicate a hint." " The first track should animate the Position property of the hint FX or widget.");
    c.IndirectField<&C::m_Presenter, &P::m_LocationSwitcherEffect>("Location switcher hint scenario")
        .Describe("Scenario played on Location switchers to indicate a hint." " The first track should animate the Position property of the hint FX or widget.");
    c.IndirectField<&C::m_Presenter, &P::m_FlyToLocationEffect>("Fly to Location switcher scenario")
        .Describe("Scenario played on FX flight to Location switcher." " The first track should animate the Position property of the hint FX or widget.");
    c.IndirectField<&C::m_Presenter, &P::m_ZoomSwitcherEffect>("Zoom switcher hint scenario")
        .Describe("Scenario played on Zoom switchers to indicate a hint." " The first track should animate the Position property of the hint FX or widget.");
    c.IndirectField<&C::m_Presenter, &P::m_GlimmerEffect>("Glimmering scenario")
        .Describe("Scenario played on objects in game to periodically show a glimmering visual cue.");
    c.Field<&C::m_LoadTime>("Hint load time").Describe("The duration of hint recharge process.");
    c.Field<&C::m_AdvancedLoadTime>("Hint advanced load time")
        .Describe("The duration of hint recharge process when playing in Advanced mode.");
    c.Field<&C::m_ExpertLoadTime>("Hint expert load time")
        .Describe("The duration of hint recharge process when playing in Expert mode.");
    c.Field<&C::m_RechargeScenario>("Recharge hint scenario")
        .Describe("Scenario played to indicate the recharging of the hint button.");
    c.Field<&C::m_GlimmerDelta>("Glimmering delta time").Describe("The duration between glimmering effects on objects.");
    c.Field<&C::m_Button>("Hint button").Describe("Select a button which will release a hint.");
    c.IndirectField<&C::m_Presenter, &P::m_Floating>("Floating Hint Effect")
        .Describe("When selected, the hint effects will fly through the screen from hint button to the highlighted "
                  "object.");
    c.IndirectField<&C::m_Presenter, &P::m_FloatingSpeed>("Floating Hint Effect Speed")
        .Describe("Animation speed of flying hint effect.");
    c.IndirectField<&C::m_Presenter, &P::m_FloatingMinTime>("Floating Hint Effect Min Time")
        .Describe("Lower bound of flight animation time for flying hint effect.");
    c.IndirectField<&C::m_Presenter, &P::m_CommentTime>("Comment show time")
        .Describe("The amount of time before the comment related to the hint is automatically hidden.");
    c.Field<&C::m_Compass>("Hint compass").Describe("Compass pointing to hint target");
    c.Field<&C::m_StartMarker>("Hint Start Marker");
    c.Field<&C::m_Enabled>("HintSystemEnabled").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_GlimmeringEnabled>("GlimmeringEnabled").Flags(FIELD_FLAG_MARKED);
    c.EventField(kHintInvoked);
    c.Function("ShowHint", static_cast<void (C::*)()>(&C::ShowHint));
    c.Function("ForceShowHint", &C::ForceShowHint);
    c.Function("Enable", &C::Enable);
    c.Function("Disable", &C::Disable);
    c.Function("LoadHintScenarioFinished", &C::LoadHintScenarioFinished);
    c.Trigger(kHintInvoked);
    return true;
}

CHintSystem::CHintSystem() = default;

CHintSystem::~CHintSystem() = default;

std::shared_ptr<CHintSystem> CHintSystem::GetInstance()
{
    return Instance().lock();
}

// ---- the button and its recharge ----

float CHintSystem::GetRechargeTime()
{
    if (IsHOCheatModeOn())
        return 0.05f;
    float time = m_LoadTime;
    int32_t difficulty = 0;
    if (GetHODifficulty(difficulty)) {
        if (difficulty == 1)
            time = m_AdvancedLoadTime;
        else if (difficulty == 2 || difficulty == 3)
            time = m_ExpertLoadTime;
    }
    return time <= 0.0f ? 0.001f : time;
}

void CHintSystem::ShowHint()
{
    if (!m_Enabled)
        return;
    if (std::shared_ptr<CScenario> recharge = m_RechargeScenario.Get(); recharge && recharge->IsPlaying())
        return;
    ForceShowHint();
}

void CHintSystem::ForceShowHint()
{
    if (!FindAndPresentHint())
        return;
    PostProjectMessageNoSubject(GAME_EVENT_USE, GAME_EVENT_OBJECT_HINT, kGameEventNoTime);
    PlayMechanicsSound(kHintSound);
    FireTrigger(kHintInvoked);
    FireActionList(kHintInvoked);
}

bool CHintSystem::FindAndPresentHint()
{
    if (!RunSearch(GetSearchRoot(), true, m_LastHint, true))
        return false;
    m_Presenter->Present(m_LastHint, m_StartMarker.Get());
    const std::shared_ptr<SHintData> step = m_LastHint.back();
    bool recharge = true;
    switch (step->m_Kind) {
    case SHintData::KIND_HIERARCHY_SWITCHER:
    case SHintData::KIND_LEAVE_ZOOM:
        recharge = false;
        break;
    case SHintData::KIND_USE_OBJECT:
        recharge = step->m_Object && step->m_Object->AllowsHintIndicator();
        break;
    case SHintData::KIND_MINIGAME:
        recharge = step->m_Minigame && step->m_Minigame->AllowsHintIndicator();
        break;
    default:
        break;
    }
    if (recharge)
        BeginRecharge();
    if (std::shared_ptr<CHintCompass> compass = m_Compass.Get())
        compass->PointAtHint(step);
    return true;
}

void CHintSystem::BeginRecharge()
{
    if (GetRechargeTime() < kMinRecharge)
        return;
    StartRecharge();
    SetHintButtonEnabled(false);
}

void CHintSystem::StartRecharge()
{
    std::shared_ptr<CScenario> recharge = m_RechargeScenario.Get();
    if (!recharge)
        return;
    recharge->ScaleDuration(GetRechargeTime());
    recharge->Play();
    recharge->ConnectTriggerOnce("OnEnd", shared_from_this(), "LoadHintScenarioFinished");
}

void CHintSystem::SetHintButtonEnabled(bool enabled)
{
    if (std::shared_ptr<CWidget> button = m_Button.Get())
        button->SetNoInput(!enabled);
}

void CHintSystem::SetHintButtonVisible(bool visible)
{
    std::shared_ptr<CWidget> button = m_Button.Get();
    if (!button)
        return;
    std::shared_ptr<CScenario> recharge = m_RechargeScenario.Get();
    if (visible) {
        button->FadeIn(kButtonFadeTime);
        if (recharge && recharge->IsPaused())
            recharge->Unpause();
    } else {
        button->FadeOut(kButtonFadeTime);
        if (recharge && recharge->IsPlaying())
            recharge->Pause();
    }
}

// ---- searching ----

std::shared_ptr<CHierarchyObject> CHintSystem::GetSearchRoot()
{
    if (std::shared_ptr<CZoomContent> open = GetOpenZoomContent())
        return open;
    if (auto* holder = dynamic_cast<IHUDSceneHolder*>(GetOwnerProject().get()))
        if (std::shared_ptr<IHierarchy> hud = holder->GetHUDScene())
            if (std::shared_ptr<CHierarchyObject> root = hud->GetRoot())
                return root;
    std::shared_ptr<IHierarchy> own = GetHierarchy();
    return own ? own->GetRoot() : nullptr;
}

bool CHintSystem::RunSearch(const std::shared_ptr<CHierarchyObject>& root, bool fullSearch, HintSteps& out,
                            bool shuffle)
{
    out.clear();
    return m_Logic && m_Logic->Search(root, fullSearch, out, shuffle);
}

bool CHintSystem::SearchHint(HintSteps& out)
{
    return RunSearch(GetSearchRoot(), true, out, false);
}

bool CHintSystem::SearchHintDeterministic(HintSteps& out)
{
    SeedRandom(static_cast<uint32_t>(GetEngineRandomSeed()));
    SetEngineRandomDeterministic(true);
    const bool found = RunSearch(GetSearchRoot(), true, out, true);
    SetEngineRandomDeterministic(false);
    return found;
}

bool CHintSystem::TestObjectForHint(const std::shared_ptr<IHierarchy>& map)
{
    std::shared_ptr<CHierarchyObject> root = map ? map->GetRoot() : nullptr;
    if (!root || !m_Logic)
        return false;
    m_Logic->SetTestMode(true);
    HintSteps steps;
    const bool found = RunSearch(root, false, steps, false);
    m_Logic->SetTestMode(false);
    return found;
}

bool CHintSystem::CanHintItem(const std::shared_ptr<CHierarchyObject>& object)
{
    return object && m_Logic && m_Logic->CanHint(object);
}

std::vector<SHintCandidate> CHintSystem::SearchHint(bool seededRun)
{
    HintSteps steps;
    const bool found = seededRun ? SearchHintDeterministic(steps) : SearchHint(steps);
    std::vector<SHintCandidate> candidates;
    if (!found)
        return candidates;
    for (const std::shared_ptr<SHintData>& step : steps) {
        SHintCandidate candidate;
        candidate.m_Kind = step->m_Kind;
        candidate.m_Object = ActedObject(*step);
        candidate.m_Item = step->m_Item;
        candidate.m_GameMap = step->m_GameMap;
        candidate.m_ItemV2 = step->m_ItemV2;
        candidates.push_back(candidate);
    }
    return candidates;
}

// ---- glimmering ----

void CHintSystem::GatherGlimmerCandidates()
{
    m_GlimmerCandidates.clear();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    std::shared_ptr<IHierarchyObjectCollection> widgets =
        map ? map->FindObjectsByType(CWidget::GetStaticTypeInfo()) : nullptr;
    if (!widgets)
        return;
    bool zoomMet = false;
    for (int i = widgets->GetCount(); i-- > 0;) {
        std::shared_ptr<CGlimmerableWrapper> wrapper;
        if (auto object = std::dynamic_pointer_cast<CGameObject>(widgets->GetAt(i)))
            wrapper = std::make_shared<CGlimmerableWrapperImpl<CGameObject>>(object);
        else if (auto owner = std::dynamic_pointer_cast<CItemV2Owner>(widgets->GetAt(i)))
            wrapper = std::make_shared<CGlimmerableWrapperImpl<CItemV2Owner>>(owner);
        else
            continue;
        if (wrapper->IsInOpenZoom()) {
            if (!zoomMet)
                m_GlimmerCandidates.clear();
            zoomMet = true;
            m_GlimmerCandidates.push_back(wrapper);
        } else if (!zoomMet) {
            m_GlimmerCandidates.push_back(wrapper);
        }
    }
}

void CHintSystem::CollectGlimmerCandidates()
{
    if (m_GlimmerCandidates.empty()) {
        GatherGlimmerCandidates();
        return;
    }
    const bool zoomOpen = IsZoomOpen();
    std::erase_if(m_GlimmerCandidates, [zoomOpen](const std::shared_ptr<CGlimmerableWrapper>& wrapper) {
        return !wrapper->GetObject() || !wrapper->CanGlimmer() || (zoomOpen && !wrapper->IsInOpenZoom());
    });
    if (m_GlimmerCandidates.empty())
        GatherGlimmerCandidates();
}

void CHintSystem::GlimmerRandomObject()
{
    int32_t difficulty = 0;
    if (GetHODifficulty(difficulty) && difficulty >= 1 && difficulty <= 3)
        return;
    CollectGlimmerCandidates();
    if (m_GlimmerCandidates.empty())
        return;
    const float unit = static_cast<float>(NextRandom() % 10000) / 10000.0f;
    size_t index = static_cast<size_t>(unit * static_cast<float>(m_GlimmerCandidates.size()));
    index = std::min(index, m_GlimmerCandidates.size() - 1);
    std::shared_ptr<CGlimmerableWrapper> wrapper = m_GlimmerCandidates[index];
    m_GlimmerCandidates.erase(m_GlimmerCandidates.begin() + static_cast<std::ptrdiff_t>(index));
    if (std::shared_ptr<CHierarchyObject> object = wrapper->GetObject())
        m_Presenter->PlayGlimmer(object);
}

// ---- the scene object's hooks ----

bool CHintSystem::IsBusy(float& key)
{
    return m_Presenter->HasScheduled() || CHierarchyObject::IsBusy(key);
}

void CHintSystem::FinishAnimations()
{
    if (m_Presenter->HasScheduled())
        m_Presenter->UpdateScheduled(std::numeric_limits<float>::max());
}

void CHintSystem::Update(float seconds)
{
    CHierarchyObject::Update(seconds);
    m_Presenter->UpdateFollowers();
    m_Presenter->UpdateScheduled(seconds);
    if (!m_Enabled || !m_GlimmeringEnabled)
        return;
    m_GlimmerTimer += seconds;
    if (m_GlimmerDelta <= m_GlimmerTimer) {
        m_GlimmerTimer = 0.0f;
        GlimmerRandomObject();
    }
}

void CHintSystem::OnHierarchyDeactivated()
{
    CHierarchyObject::OnHierarchyDeactivated();
    m_GlimmerCandidates.clear();
}

void CHintSystem::Destroy()
{
    m_LastHint.clear();
    m_Logic.reset();
    CHierarchyObject::Destroy();
}

void CHintSystem::PreloadResources(bool fromFile)
{
    CHierarchyObject::PreloadResources(fromFile);
    if (std::shared_ptr<IHierarchy> map = GetHierarchy(); map && map->IsEditorHierarchy())
        RequestMechanicsSound(kHintSound);
}

void CHintSystem::OnLoad()
{
    CHierarchyObject::OnLoad();
    std::shared_ptr<CHintSystem> self = SelfAs<CHintSystem>();
    Instance() = self;
    SetHintRefresher(self);
    SetHintGlimmering(self);
    SetHintSearch(self);
    SetHintButton(self);
    SetMapHintSource(self);
    std::shared_ptr<CWidget> button = m_Button.Get();
    if (button)
        button->ConnectTriggerOnce("OnClick", self, "ShowHint");
    std::shared_ptr<CScenario> recharge = m_RechargeScenario.Get();
    if (recharge)
        recharge->SetCheckSkipAllowed(true);
    // A save taken while the button recharged: the recharge is wound to its
    // end, and the button is usable again even when no recharge can run.
    if (button && button->IsNoInput() && button->IsVisibleInTree()) {
        if (GetRechargeTime() >= kMinRecharge)
            BeginRecharge();
        if (recharge) {
            recharge->SetCheckSkipAllowed(false);
            recharge->FinishAnimations();
            recharge->SetCheckSkipAllowed(true);
        }
        SetHintButtonEnabled(true);
    }
}

} // namespace Kelvo
