#include "game/hidden_object/HOInstance.h"

#include "core/base/Random.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "game/hidden_object/HOEffects.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOItem.h"
#include "game/hidden_object/HOMinigame.h"
#include "game/hidden_object/HOPlugins.h"
#include "game/hidden_object/HOProfile.h"
#include "game/hidden_object/HOProject.h"
#include "game/objects/Comment.h"
#include "game/objects/HUD.h"
#include "logic/actions/ActionLogic.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CHOInstance, 0)

namespace {

// The tutorial's entry of the active-widgets filter.
constexpr int32_t kTutorialFilter = 10;
// The cursor request a running scene holds.
constexpr int32_t kGameCursorPriority = 1;

std::vector<std::weak_ptr<CHOInstance>>& Registry()
{
    static std::vector<std::weak_ptr<CHOInstance>> s_Instances;
    return s_Instances;
}

} // namespace

bool CHOInstance::DeclareClass(CClassDeclaration<CHOInstance>& c)
{
    using C = CHOInstance;
    c.Field<&C::m_SceneRoot>("HO Scene Root");
    c.Field<&C::m_RequiredItems>("HO Required Items count").Describe("Required HO items count in HO instance");
    c.Field<&C::m_OrderNumber>("Order Number")
        .Describe("The sequence of HO instances will be sorted by this property and activated in ascending order.");
    c.Field<&C::m_MinigameMap>("Minigame hierarchy");
    c.Field<&C::m_MinigameTarget>("Minigame target node");
    c.Field<&C::m_HoMinigame>("Ho Minigame").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Mini>("Mini HO Instance");
    c.Field<&C::m_Frog>("FROG Instance");
    c.Field<&C::m_RequiredItem1>("Required item 1");
    c.Field<&C::m_RequiredItem2>("Required item 2");
    c.Field<&C::m_RequiredItem3>("Required item 3");
    c.Field<&C::m_SwitcherHint>("Hint text on switcher").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_Extras>("Extras Instance");
    c.Field<&C::m_BuiltInLocation>("Built in location");
    c.Field<&C::m_GameCursor>("Ho game cursor");
    c.Field<&C::m_ShowItemEffects>("Show Ho Item effects on collect");
    c.Field<&C::m_FindingSound>("HO Finding Sound")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .Describe("Overwrites standard mechanics sound of gathering HO items");
    c.Group("Launch on enter location");
    c.Field<&C::m_LaunchOnEnter>("LaunchOnEnter").Flags(FIELD_FLAG_MARKED);
    c.Group("");
    c.Field<&C::m_FoundItems>("FoundItems").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_RealItemsToFind>("RealHoItemsToFound").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CallOnFinishedEvents>("CallOnFinishedEvents").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_FirstTimeStarted>("First Time Started").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ItemsAssigned>("ItemsAssigned").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ItemsToCollect>("ItemsToCollect").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnStarted");
    c.EventField("OnHOStart");
    c.EventField("OnHOResume");
    c.EventField("OnHOStop");
    c.EventField("OnFinished");
    DeclareListField(c.Type(), "Conditions", ConditionListTag());
    c.Function("StartHoGame", &C::StartHoGame);
    c.Function("OnMinigameLoaded", &C::OnMinigameLoaded);
    c.Trigger("OnMinigameLoaded");
    c.Trigger("On HO Instance Started");
    c.Trigger("On HO Instance Finished");
    c.Trigger("On HO Instance Paused");
    c.Trigger("OnWin");
    return true;
}

CHOInstance::CHOInstance() = default;

CHOInstance::~CHOInstance() = default;

// ---- the registry ----

std::vector<std::shared_ptr<CHOInstance>> CHOInstance::GetRegisteredInstances()
{
    std::vector<std::shared_ptr<CHOInstance>> live;
    for (const std::weak_ptr<CHOInstance>& entry : Registry())
        if (std::shared_ptr<CHOInstance> instance = entry.lock())
            live.push_back(instance);
    return live;
}

void CHOInstance::AutoStartAll()
{
    for (const std::shared_ptr<CHOInstance>& instance : GetRegisteredInstances())
        instance->TryAutoStart();
}

bool CHOInstance::ResetInstancesOfMap(const std::shared_ptr<IHierarchy>& map)
{
    bool any = false;
    for (const std::shared_ptr<CHOInstance>& instance : GetRegisteredInstances()) {
        if (!map || instance->GetHierarchy() != map)
            continue;
        instance->ResetScene();
        any = true;
    }
    return any;
}

void CHOInstance::PreloadResources(bool fromFile)
{
    CLogicObject::PreloadResources(fromFile);
    std::vector<std::weak_ptr<CHOInstance>>& registry = Registry();
    // Expired entries go so the registry does not grow with every map loaded.
    std::erase_if(registry, [](const std::weak_ptr<CHOInstance>& entry) { return entry.expired(); });
    registry.push_back(SelfAs<CHOInstance>());
}

// ---- lookups ----

std::shared_ptr<CHierarchyObject> CHOInstance::GetSceneRoot() const
{
    return m_SceneRoot.Get();
}

std::shared_ptr<CHierarchyObject> CHOInstance::GetSearchRoot() const
{
    if (std::shared_ptr<CHierarchyObject> root = GetSceneRoot())
        return root;
    return m_Hierarchy && m_Hierarchy->HasRoot() ? m_Hierarchy->GetRoot() : nullptr;
}

std::shared_ptr<CWidget> CHOInstance::GetTargetNode() const
{
    return m_MinigameTarget.Get();
}

std::shared_ptr<CHierarchyObject> CHOInstance::FindUnderTarget(const char* className) const
{
    std::shared_ptr<CWidget> target = GetTargetNode();
    std::shared_ptr<CClassTypeInfo> type = FindClassByName(className);
    std::shared_ptr<IHierarchyObjectCollection> found = target && type ? target->CollectObjects(type) : nullptr;
    return found && found->GetCount() > 0 ? found->GetAt(0) : nullptr;
}

std::shared_ptr<CHOInventory> CHOInstance::GetInventory() const
{
    return CHOInventory::FindByKey(m_Mini, m_Frog);
}

bool CHOInstance::IsItemOfKind(const std::shared_ptr<CHOItemBase>& item) const
{
    return item && item->HasOwnerObject() == m_Mini && item->IsFrogItem() == m_Frog;
}

void CHOInstance::GetItems(std::vector<std::shared_ptr<CHOItemBase>>& items)
{
    items.clear();
    std::shared_ptr<CHierarchyObject> root = GetSearchRoot();
    std::shared_ptr<IHierarchyObjectCollection> found =
        root ? root->CollectObjects(CHOItemBase::GetStaticTypeInfo()) : nullptr;
    const int count = found ? found->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        auto item = std::dynamic_pointer_cast<CHOItemBase>(found->GetAt(i));
        if (item && item->GetHOInstance().get() == this && IsItemOfKind(item))
            items.push_back(item);
    }
}

void CHOInstance::LinkRequiredItems()
{
    // An item that an ordinary and an extras scene both name belongs to the
    // scene of the content being played, whichever of them loads last.
    if (!IsForCurrentContent())
        return;
    std::shared_ptr<CHOInstance> self = SelfAs<CHOInstance>();
    for (int i = 0; i < GetChildCount(); ++i)
        if (auto item = std::dynamic_pointer_cast<CHOItemBase>(GetChild(i)))
            item->SetHOInstance(self);
    for (const reference_ptr<CHOItemBase>* required : {&m_RequiredItem1, &m_RequiredItem2, &m_RequiredItem3})
        if (std::shared_ptr<CHOItemBase> item = required->Get())
            item->SetHOInstance(self);
}

void CHOInstance::SetItemsToCollect(const std::vector<std::weak_ptr<CHOItemBase>>& items)
{
    m_ItemsToCollect.clear();
    for (const std::weak_ptr<CHOItemBase>& item : items)
        m_ItemsToCollect.emplace_back(item.lock());
}

void CHOInstance::GetItemsToCollect(std::vector<std::weak_ptr<CHOItemBase>>& items)
{
    items.clear();
    for (const reference_ptr<CHOItemBase>& reference : m_ItemsToCollect)
        if (std::shared_ptr<CHOItemBase> item = reference.Get())
            items.push_back(item);
}

bool CHOInstance::IsRequiredCountReached(bool countPending)
{
    const int64_t found = static_cast<int64_t>(m_FoundItems) + (countPending ? m_PendingItems : 0);
    return found >= m_RealItemsToFind;
}

bool CHOInstance::CanStart()
{
    std::shared_ptr<CHOInventory> list = GetInventory();
    if (!list)
        return false;
    if (m_Mini)
        return IsInOpenZoom();
    // Maps of the content stay loaded while not shown, so a list in the
    // scene's own map is not enough: the scene waits until its map is the one
    // shown, as a pending start that the entering runs.
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map && list->GetHierarchy() == map && map->IsActive();
}

bool CHOInstance::IsForCurrentContent()
{
    return IsPlayingExtras(*this) == m_Extras;
}

void CHOInstance::ApplyGameCursor(bool on)
{
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kGameCursorPriority, on ? m_GameCursor : std::string());
}

// ---- start, pause, win ----

void CHOInstance::StartHoGame()
{
    if (m_Running || IsRequiredCountReached(true))
        return;
    if (!CanStart()) {
        m_LaunchOnEnter = true;
        return;
    }
    GetInventory()->EnterInstance(SelfAs<CHOInstance>());
    if (m_FirstTimeStarted) {
        FireTrigger("On HO Instance Started");
        FireActionList("OnHOStart");
        m_FirstTimeStarted = false;
    } else {
        FireActionList("OnHOResume");
        FireActionList("OnStarted");
    }
    // Asked for on the first start, and again on a resume when a save was
    // written before the map arrived: the save holds no board then, and
    // nothing else would ever bring it.
    std::shared_ptr<CHierarchyObject> map = m_MinigameMap.Get();
    if (map && !m_MinigameLoadRequested && !IsReady()) {
        map->ConnectTriggerOnce("OnLoad", GetSelf(), "OnMinigameLoaded");
        if (std::shared_ptr<IHOProject> project = FindHOProject(*this))
            project->RequestCustomMapLoad(map, GetTargetNode());
        m_MinigameLoadRequested = true;
    }
    m_Running = true;
    ApplyGameCursor(true);
}

void CHOInstance::PauseHoGame()
{
    if (!IsActive())
        return;
    if (std::shared_ptr<CHOInventory> list = GetInventory())
        list->Leave();
    FireTrigger("On HO Instance Paused");
    FireActionList("OnHOStop");
    m_Running = false;
    ApplyGameCursor(false);
}

void CHOInstance::SuspendHoGame()
{
    if (IsReady()) {
        if (std::shared_ptr<IMinigameControl> linked = FindLinkedMinigame(); linked && !linked->QueryHoState())
            linked->HoNotifyB();
        if (std::shared_ptr<IHOMinigame> minigame = GetHoMinigameControl())
            minigame->OnSceneHidden();
    }
    if (m_Running) {
        PauseHoGame();
        m_LaunchOnEnter = true;
    } else if (m_CallOnFinishedEvents) {
        RaiseFinishedEvents();
    }
    if (m_ResetPending)
        ResetScene();
}

void CHOInstance::Win()
{
    m_Running = false;
    m_CallOnFinishedEvents = !m_BuiltInLocation;
    FireTrigger("OnWin");
    if (IsReady()) {
        std::shared_ptr<CWidget> target = GetTargetNode();
        std::shared_ptr<IHierarchy> map = target->GetHierarchy();
        // The board is gone: a start after a reset asks for its map again,
        // and its minigame, read again with the same ids, is bound anew.
        std::shared_ptr<CHierarchyObject> minigame = m_HoMinigame.Get();
        if (minigame && minigame->IsDescendantOf(target))
            m_HoMinigame.Reset();
        for (int i = target->GetChildCount() - 1; i >= 0; --i)
            if (std::shared_ptr<CHierarchyObject> child = target->GetChild(i); child && map)
                map->RemoveObject(child);
        m_MinigameLoadRequested = false;
    }
    if (m_BuiltInLocation)
        RaiseFinishedEvents();
    ApplyGameCursor(false);
}

void CHOInstance::RaiseFinishedEvents()
{
    FireTrigger("On HO Instance Finished");
    FireActionList("OnFinished");
    m_CallOnFinishedEvents = false;
    if (std::shared_ptr<CHUD> hud = CHUD::GetInstance())
        hud->Activate();
}

void CHOInstance::ResetScene()
{
    if (m_Running || m_CallOnFinishedEvents) {
        m_ResetPending = true;
        return;
    }
    m_FirstTimeStarted = true;
    m_ResetPending = false;
    m_FoundItems = 0;
    m_PendingItems = 0;
    m_LaunchOnEnter = false;
    m_Running = false;
    m_CallOnFinishedEvents = false;
    std::vector<std::shared_ptr<CHOItemBase>> items;
    GetItems(items);
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        (*item)->ShowDirect();
        (*item)->SetNoInput(true);
        (*item)->ClearFoundState();
        (*item)->SetHOInstance(nullptr);
    }
    LinkRequiredItems();
}

void CHOInstance::CountFoundItem()
{
    --m_PendingItems;
    ++m_FoundItems;
    if (m_FoundItems < m_RealItemsToFind)
        return;
    if (IsReady())
        // A minigame that is paused or playing a scenario is not told: the
        // scene then finishes by itself.
        if (std::shared_ptr<IMinigameControl> linked = FindLinkedMinigame(); linked && !linked->QueryHoState())
            linked->HoNotifyA();
    if (std::shared_ptr<IHOMinigame> minigame = GetHoMinigameControl(); minigame && minigame->IsPaused())
        minigame->Cancel();
}

// ---- the automatic start ----

void CHOInstance::TryAutoStart()
{
    if (!GetHierarchy())
        return;
    const bool current = IsForCurrentContent();
    std::vector<std::shared_ptr<CHOInstance>> sequence;
    if (current) {
        std::shared_ptr<CHierarchyObject> root = GetSceneRoot();
        for (const std::shared_ptr<CHOInstance>& other : GetRegisteredInstances())
            if (other->GetSceneRoot() == root && !other->IsRequiredCountReached(false) && other->m_Extras == m_Extras)
                sequence.push_back(other);
        std::stable_sort(sequence.begin(), sequence.end(), [](const auto& a, const auto& b) {
            return a->m_OrderNumber < b->m_OrderNumber;
        });
    }
    if (m_Running || m_LaunchOnEnter || IsRequiredCountReached(false))
        return;
    if (current && !sequence.empty() && sequence.front().get() == this && CheckConditionList("Conditions", true))
        StartHoGame();
}

// ---- entering and leaving ----

void CHOInstance::StartEntering()
{
    // A save that plays out a switch into an extras replay backs out of it
    // before it writes: the start, first or not, waits for the player's own
    // entry, so that the save leaves the scene as it was.
    if (IsPlayingExtras(*this))
        if (std::shared_ptr<IHOProject> project = FindHOProject(*this); project && project->IsPlayingOutSaveSwitches())
            return;
    StartHoGame();
    m_LaunchOnEnter = false;
}

void CHOInstance::OnHierarchyActivated()
{
    CLogicObject::OnHierarchyActivated();
    // A mini scene waits for its close-up, unless that is open already: a
    // location entered again, or loaded, with the close-up left open.
    if (m_LaunchOnEnter && (!m_Mini || IsInOpenZoom()))
        StartEntering();
}

void CHOInstance::OnContentShown()
{
    if (m_Mini && m_LaunchOnEnter)
        StartEntering();
}

void CHOInstance::OnHierarchyDeactivated()
{
    CLogicObject::OnHierarchyDeactivated();
    SuspendHoGame();
}

void CHOInstance::OnContentHidden()
{
    SuspendHoGame();
}

void CHOInstance::ConfigureEditorFields()
{
    SetNoInputForClass(*this, "CHOInstance");
}

void CHOInstance::OnLoad()
{
    CLogicObject::OnLoad();
    if (!IsInToolsMap())
        LinkRequiredItems();
}

// ---- finding items ----

void CHOInstance::CheatFindAllItems()
{
    if (IsHOCheatModeOn())
        FindAllItems();
}

void CHOInstance::FindAllItems()
{
    if (IsReady() && HasHoMinigame() && IsHoMinigameReady()) {
        std::shared_ptr<IHOMinigame> minigame = GetHoMinigameControl();
        if (minigame && minigame->IsMinigameActive() && !minigame->IsFinished())
            minigame->OnSceneEntered();
        return;
    }
    std::vector<std::shared_ptr<CHOItemBase>> items;
    GetItems(items);
    for (const std::shared_ptr<CHOItemBase>& item : items)
        item->ActivateItem();
    for (const std::shared_ptr<CHOItemBase>& item : items)
        item->PickItem();
}

std::shared_ptr<CHOItemBase> CHOInstance::PickRandomItem(bool activeOnly)
{
    std::vector<std::shared_ptr<CHOItemBase>> items;
    GetItems(items);
    std::erase_if(items, [activeOnly](const std::shared_ptr<CHOItemBase>& item) {
        return item->IsItemFound() || (activeOnly && !item->IsItemActive());
    });
    if (items.empty())
        return {};
    const auto index = static_cast<size_t>(RandomUnit() * static_cast<float>(items.size()));
    return items[std::min(index, items.size() - 1)];
}

std::shared_ptr<CHOItemBase> CHOInstance::PickRandomItemForHint(bool activeOnly)
{
    return PickRandomItem(activeOnly);
}

std::shared_ptr<CHOItemBase> CHOInstance::FindRandomRemainingItem()
{
    std::shared_ptr<CHOItemBase> item = PickRandomItem(false);
    if (item)
        item->PickItem();
    return item;
}

void CHOInstance::AllowItemsInInputFilter()
{
    IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
    if (!filter)
        return;
    std::vector<std::shared_ptr<CHOItemBase>> items;
    GetItems(items);
    for (const std::shared_ptr<CHOItemBase>& item : items)
        if (std::shared_ptr<CHierarchyObject> linked = item->GetLinkedObject())
            filter->AddAllowedObject(linked, kTutorialFilter);
}

// ---- the minigames ----

bool CHOInstance::IsReady()
{
    std::shared_ptr<CWidget> target = GetTargetNode();
    if (!m_MinigameMap.Get() || !target)
        return false;
    for (int i = 0; i < target->GetChildCount(); ++i)
        if (std::shared_ptr<CHierarchyObject> child = target->GetChild(i); child && !child->IsDynamic())
            return true;
    return false;
}

std::shared_ptr<IMinigameControl> CHOInstance::FindLinkedMinigame()
{
    if (!IsReady())
        return {};
    return std::dynamic_pointer_cast<IMinigameControl>(FindUnderTarget("CBaseMinigame"));
}

std::shared_ptr<IHOMinigame> CHOInstance::GetHoMinigameControl()
{
    return std::dynamic_pointer_cast<IHOMinigame>(GetHoMinigame());
}

void CHOInstance::OnMinigameLoaded()
{
    m_MinigameLoaded = true;
    if (std::shared_ptr<CHierarchyObject> map = m_MinigameMap.Get())
        map->DisconnectTrigger("OnLoad", GetSelf(), "OnMinigameLoaded");
    if (IsReady()) {
        if (std::shared_ptr<IMinigameControl> linked = FindLinkedMinigame())
            linked->SetHudVisible(true);
        if (!m_HoMinigame.Get()) {
            auto found = std::dynamic_pointer_cast<CWidget>(FindUnderTarget("CHoMinigameBase"));
            if (auto minigame = std::dynamic_pointer_cast<IHOMinigame>(found)) {
                minigame->BindToInstance(SelfAs<CHOInstance>());
                m_HoMinigame = found;
            }
        }
    }
    FireTrigger("OnMinigameLoaded");
}

void CHOInstance::Update(float seconds)
{
    CLogicObject::Update(seconds);
    if (!m_MinigameLoaded)
        return;
    // A freshly loaded minigame that came in active is put to rest once; the
    // scene starts it when the player opens it. Ending it with its finish
    // would win a plain minigame unplayed, and would leave a hidden-object
    // board marked active, so that no later start could run.
    if (auto linked = std::dynamic_pointer_cast<IMinigameControl>(FindUnderTarget("CBaseMinigame")))
        linked->PutToRest();
    m_MinigameLoaded = false;
}

bool CHOInstance::IsLinkedMinigameRunning()
{
    if (!IsReady())
        return false;
    if (std::shared_ptr<IHOMinigame> minigame = GetHoMinigameControl();
        minigame && minigame->IsMinigameActive() && !minigame->IsPaused())
        return true;
    std::shared_ptr<IMinigameControl> linked = FindLinkedMinigame();
    return linked && linked->IsActive() && !linked->QueryHoState();
}

bool CHOInstance::IsInMinigamePhase()
{
    if (!IsReady())
        return false;
    if (IsLinkedMinigameRunning())
        if (std::shared_ptr<IMinigameControl> linked = FindLinkedMinigame(); linked && linked->IsHoMinigame())
            return true;
    if (!IsHoMinigameActive())
        return false;
    auto own = std::dynamic_pointer_cast<CHoMinigameBase>(GetHoMinigame());
    return own && own->IsHintTarget() && own->IsShown();
}

void CHOInstance::ShowLinkedMinigame(bool show)
{
    if (!IsReady())
        return;
    if (std::shared_ptr<IMinigameControl> linked = FindLinkedMinigame()) {
        if (!show) {
            linked->SetHudVisible(true);
        } else if (!linked->IsActive()) {
            linked->StartMinigame();
            linked->SetHudVisible(false);
        } else if (linked->QueryHoState()) {
            linked->SetHudVisible(false);
        }
    }
    if (std::shared_ptr<CHOInventory> list = GetInventory(); list && list->GetEffects())
        list->GetEffects()->UpdateList(list->GetItems(), nullptr, {});
}

bool CHOInstance::IsHoMinigameActive()
{
    std::shared_ptr<IHOMinigame> minigame = GetHoMinigameControl();
    return minigame && minigame->IsMinigameActive();
}

bool CHOInstance::IsHoMinigameReady()
{
    std::shared_ptr<IHOMinigame> minigame = GetHoMinigameControl();
    return minigame && minigame->IsShown();
}

bool CHOInstance::HasHoMinigame()
{
    return GetHoMinigameControl() != nullptr;
}

std::shared_ptr<CHierarchyObject> CHOInstance::GetHoMinigame()
{
    return m_HoMinigame.Get();
}

bool CHOInstance::ShowHoMinigame()
{
    std::shared_ptr<IHOMinigame> minigame = GetHoMinigameControl();
    if (!minigame)
        return false;
    minigame->ShowMinigame();
    minigame->Start();
    return true;
}

bool CHOInstance::HideHoMinigame()
{
    std::shared_ptr<IHOMinigame> minigame = GetHoMinigameControl();
    if (!minigame)
        return false;
    minigame->Pause();
    minigame->HideMinigame();
    return true;
}

bool CHOInstance::ShowHoMinigameAlt()
{
    std::shared_ptr<IHOMinigame> minigame = GetHoMinigameControl();
    if (!minigame)
        return false;
    minigame->ShowMinigame();
    minigame->Resume();
    return true;
}

// ---- texts ----

bool CHOInstance::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    if (fieldName != "Hint text on switcher")
        return CLogicObject::CollectTextKeys(fieldName, edition, keys);
    keys.push_back("BlackBar" + GetEditionSuffix(edition));
    return true;
}

void CHOInstance::CollectFontTexts(FontTextList& texts)
{
    CLogicObject::CollectFontTexts(texts);
    std::string font;
    if (CComment::GetMinorCommentFont(font))
        texts.emplace_back(font, m_SwitcherHint);
}

} // namespace Kelvo
