#include "game/hidden_object/HintLogic.h"

#include <algorithm>

#include "core/base/Random.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/Trigger.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOItem.h"
#include "game/items/Inventory.h"
#include "game/items/Item.h"
#include "game/items2/ItemV2Instance.h"
#include "game/items2/ItemV2Inventory.h"
#include "game/items2/ItemV2Pickup.h"
#include "game/map/GameMap.h"
#include "game/objects/GameObject.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/zoom/HOSwitcher.h"
#include "game/zoom/SceneSwitchers.h"
#include "game/zoom/ZoomContent.h"
#include "game/zoom/ZoomScene.h"
#include "game/zoom/ZoomScenes.h"
#include "game/zoom/ZoomSwitcher.h"
#include "logic/actions/ActionProbe.h"
#include "logic/actions/MinigameTargets.h"
#include "widgets/Button.h"

namespace Kelvo {

namespace {

// While alive, the close-up content holding the root answers as if it were
// shown, so what lies inside a shut close-up can be judged.
class CAssumeShown
{
public:
    explicit CAssumeShown(const std::shared_ptr<CHierarchyObject>& root)
    {
        if (std::shared_ptr<CHierarchyObject> owner = root ? root->GetZoomContent() : nullptr) {
            m_Hook = dynamic_cast<IZoomContentHook*>(owner.get());
            m_Owner = owner;
            m_Was = m_Hook->IsAssumeShown();
            m_Hook->SetAssumeShown(true);
        }
    }
    ~CAssumeShown()
    {
        if (m_Hook)
            m_Hook->SetAssumeShown(m_Was);
    }
    CAssumeShown(const CAssumeShown&) = delete;
    CAssumeShown& operator=(const CAssumeShown&) = delete;

private:
    std::shared_ptr<CHierarchyObject> m_Owner;
    IZoomContentHook* m_Hook = nullptr;
    bool m_Was = false;
};

// Whether the object's own logic would run an action for the test.
template <class Test>
bool ProbeAnswers(Test&& test)
{
    ResetActionProbe();
    test();
    return GetActionProbeResult();
}

// A minigame not running and not finished, in the shut close-up the search
// looks into: opening that close-up starts it, so it is a step to show
// although it cannot finish yet.
bool WaitsInShutCloseUp(CGameObject& object)
{
    auto* minigame = dynamic_cast<IMinigameControl*>(&object);
    if (!minigame || minigame->IsActive() || minigame->IsFinished())
        return false;
    std::shared_ptr<CHierarchyObject> owner = object.GetZoomContent();
    auto* content = dynamic_cast<IZoomContentHook*>(owner.get());
    return content && content->IsAssumeShown() && object.IsVisibleInTree() && object.BlocksInput() &&
           object.IsInputEnabled();
}

std::shared_ptr<SHintData> MakeStep(int32_t kind)
{
    auto step = std::make_shared<SHintData>();
    step->m_Kind = kind;
    return step;
}

} // namespace

std::shared_ptr<CHierarchyObject> SSwitcherHolder::GetTargetRoot() const
{
    if (m_Zoom)
        return m_Zoom->GetTargetContent().Get();
    if (m_Hierarchy)
        if (std::shared_ptr<IHierarchy> map = m_Hierarchy->GetTargetHierarchy())
            return map->GetRoot();
    return {};
}

bool IsHOInstanceInSearchRoot(const std::shared_ptr<CHOInstance>& instance,
                              const std::shared_ptr<CHierarchyObject>& root)
{
    if (!instance || !root || instance->GetHierarchy() != root->GetHierarchy())
        return false;
    std::shared_ptr<CHierarchyObject> owner = instance->GetZoomContent();
    return !owner || owner == root;
}

template <class T>
void CPAHintLogic::Shuffle(std::vector<T>& list, size_t from)
{
    if (!m_Shuffle || list.size() <= from + 1)
        return;
    for (size_t k = 1; k < list.size() - from; ++k)
        std::swap(list[from + k], list[from + static_cast<size_t>(EngineRandom(static_cast<int>(k + 1)))]);
}

bool CPAHintLogic::Search(const std::shared_ptr<CHierarchyObject>& root, bool fullSearch, HintSteps& out,
                          bool shuffle)
{
    m_Shuffle = shuffle;
    SetActionProbeMode(true);
    std::shared_ptr<CInventory> inventory = CInventory::GetInstance();
    std::shared_ptr<CItem> held = inventory ? inventory->GetHeldCItem() : nullptr;
    m_Result.clear();
    if (root)
        CollectHeldInstances(root);

    bool found = root && (SearchScene(root) || SearchPaths(root, !fullSearch));
    found = found || FindOpenZoom() || (root && FindGameMap(root));

    SetActionProbeMode(false);
    if (inventory)
        inventory->SetHeldItemRaw(held);
    if (found)
        out = m_Result;
    m_Objects.clear();
    m_Items.clear();
    m_Pickups.clear();
    m_InstancesHeld.clear();
    m_Result.clear();
    m_Cache.clear();
    ResetActionProbe();
    return found;
}

bool CPAHintLogic::SearchScene(const std::shared_ptr<CHierarchyObject>& root)
{
    CAssumeShown mark(root);
    if (FindHOItem(root))
        return true;
    CollectCandidates(root);
    return FindMinigame() || FindItemV2Use() || FindItemUse() || FindObjectUse() || FindPickUp();
}

const CPAHintLogic::ObjectList& CPAHintLogic::GetObjectsUnder(const std::shared_ptr<CHierarchyObject>& root)
{
    auto cached = m_Cache.find(root.get());
    if (cached != m_Cache.end())
        return cached->second;
    ObjectList& objects = m_Cache[root.get()];
    if (std::shared_ptr<IHierarchyObjectCollection> found = root->CollectObjects(CGameObject::GetStaticTypeInfo()))
        for (int i = 0; i < found->GetCount(); ++i)
            if (auto object = std::dynamic_pointer_cast<CGameObject>(found->GetAt(i)))
                objects.push_back(object);
    return objects;
}

void CPAHintLogic::CollectCandidates(const std::shared_ptr<CHierarchyObject>& root)
{
    m_Items.clear();
    m_Objects.clear();
    for (const std::shared_ptr<CGameObject>& object : GetObjectsUnder(root)) {
        if (!object->IsActive() && !WaitsInShutCloseUp(*object))
            continue;
        std::vector<std::shared_ptr<CHierarchyObject>> held;
        object->CollectItems(held);
        for (const std::shared_ptr<CHierarchyObject>& item : held)
            if (auto asItem = std::dynamic_pointer_cast<CItem>(item))
                m_Items.push_back(asItem);
        m_Objects.push_back(object);
    }
    m_Pickups.clear();
    if (std::shared_ptr<IHierarchyObjectCollection> found = root->CollectObjects(CItemV2Pickup::GetStaticTypeInfo()))
        for (int i = 0; i < found->GetCount(); ++i)
            if (auto pickup = std::dynamic_pointer_cast<CItemV2Pickup>(found->GetAt(i)); pickup && pickup->IsHintable())
                m_Pickups.push_back(pickup);
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        inventory->GetItems(m_Items);
    Shuffle(m_Items);
    Shuffle(m_Objects);
    Shuffle(m_Pickups);
}

void CPAHintLogic::CollectHeldInstances(const std::shared_ptr<CHierarchyObject>& root)
{
    m_InstancesHeld.clear();
    std::shared_ptr<IHierarchy> map = root->GetHierarchy();
    std::shared_ptr<CHierarchyObject> top = map ? map->GetRoot() : root;
    if (!top)
        return;
    if (std::shared_ptr<IHierarchyObjectCollection> found = top->CollectObjects(CItemV2Inventory::GetStaticTypeInfo()))
        for (int i = 0; i < found->GetCount(); ++i)
            if (auto inventory = std::dynamic_pointer_cast<CItemV2Inventory>(found->GetAt(i)))
                inventory->CollectInstances(m_InstancesHeld);
}

bool CPAHintLogic::FindHOItem(const std::shared_ptr<CHierarchyObject>& root)
{
    std::shared_ptr<CHOInventory> list = CHOInventory::GetActive();
    std::shared_ptr<CHOInstance> instance = list ? list->GetHOInstance() : nullptr;
    if (!IsHOInstanceInSearchRoot(instance, root)) {
        instance.reset();
        for (const std::shared_ptr<CHOInstance>& candidate : CHOInstance::GetRegisteredInstances()) {
            if (IsHOInstanceInSearchRoot(candidate, root) && candidate->IsRunningOrPending()) {
                instance = candidate;
                break;
            }
        }
    }
    if (!instance)
        return false;
    std::shared_ptr<CHOItemBase> item;
    if (instance->IsActive() && !instance->HandsHintsToMinigame()) {
        item = instance->PickRandomItemForHint(true);
        if (!item)
            return false;
    }
    std::shared_ptr<SHintData> step = MakeStep(SHintData::KIND_HO_ITEM);
    step->m_HOInstance = instance;
    step->m_HOItem = item;
    Append(step);
    return true;
}

bool CPAHintLogic::FindMinigame()
{
    for (const std::shared_ptr<CGameObject>& object : m_Objects) {
        auto* minigame = dynamic_cast<IMinigameControl*>(object.get());
        if (minigame && (minigame->CanFinish() || WaitsInShutCloseUp(*object))) {
            std::shared_ptr<SHintData> step = MakeStep(SHintData::KIND_MINIGAME);
            step->m_Minigame = object;
            Append(step);
            return true;
        }
    }
    return false;
}

bool CPAHintLogic::FindItemV2Use()
{
    for (const std::shared_ptr<CGameObject>& object : m_Objects) {
        if (std::dynamic_pointer_cast<CZoomSwitcher>(object))
            continue;
        for (const std::shared_ptr<CItemV2Instance>& instance : m_InstancesHeld) {
            if (!instance || instance->IsExcludedFromHintUse())
                continue;
            if (object->IsItemUseAvailable() || ProbeAnswers([&] { object->UseItem(instance); })) {
                std::shared_ptr<SHintData> step = MakeStep(SHintData::KIND_USE_ITEM_V2);
                step->m_Object = object;
                step->m_ItemV2 = instance;
                Append(step);
                return true;
            }
        }
    }
    return false;
}

bool CPAHintLogic::FindItemUse()
{
    std::shared_ptr<CInventory> inventory = CInventory::GetInstance();
    if (!inventory)
        return false;
    bool found = false;
    for (const std::shared_ptr<CGameObject>& object : m_Objects) {
        for (const std::shared_ptr<CItem>& item : m_Items) {
            if (item->IsCollectable() && item->GetObjectState() != 1)
                continue;
            inventory->SetHeldItemRaw(item);
            if (object->IsItemUseAvailable() || ProbeAnswers([&] { object->TestUseOnObject(); })) {
                std::shared_ptr<SHintData> step = MakeStep(SHintData::KIND_USE_ITEM);
                step->m_Object = object;
                step->m_Item = item;
                Append(step);
                found = true;
                break;
            }
        }
        if (found)
            break;
    }
    inventory->SetHeldItemRaw(nullptr);
    return found;
}

bool CPAHintLogic::FindObjectUse()
{
    for (const std::shared_ptr<CGameObject>& object : m_Objects) {
        if (object->IsUseAvailable() || ProbeAnswers([&] { object->TestUseObject(); })) {
            std::shared_ptr<SHintData> step = MakeStep(SHintData::KIND_USE_OBJECT);
            step->m_Object = object;
            Append(step);
            return true;
        }
    }
    return false;
}

bool CPAHintLogic::FindPickUp()
{
    for (const std::shared_ptr<CGameObject>& object : m_Objects) {
        if (object->CanPickUp()) {
            std::shared_ptr<SHintData> step = MakeStep(SHintData::KIND_PICK_UP);
            step->m_PickUpObject = object;
            Append(step);
            return true;
        }
    }
    for (const std::shared_ptr<CItemV2Pickup>& pickup : m_Pickups) {
        if (pickup->IsHintable()) {
            std::shared_ptr<SHintData> step = MakeStep(SHintData::KIND_PICK_UP_ITEM_V2);
            step->m_ItemV2 = pickup->GetItemInstance();
            Append(step);
            return true;
        }
    }
    return false;
}

bool CPAHintLogic::FindOpenZoom()
{
    if (m_TestMode || !IsZoomOpen())
        return false;
    Append(MakeStep(SHintData::KIND_LEAVE_ZOOM));
    return true;
}

bool CPAHintLogic::FindGameMap(const std::shared_ptr<CHierarchyObject>& root)
{
    std::shared_ptr<CGameMap> map = Kelvo::FindGameMap(root->GetHierarchy());
    if (!map || !map->HasMapHint())
        return false;
    std::shared_ptr<SHintData> step = MakeStep(SHintData::KIND_GAME_MAP);
    step->m_GameMap = map;
    Append(step);
    return true;
}

std::vector<std::shared_ptr<SSwitcherHolder>> CPAHintLogic::CollectSwitchers(
    const std::shared_ptr<CHierarchyObject>& root, bool restrict)
{
    CAssumeShown mark(root);
    std::vector<std::shared_ptr<SSwitcherHolder>> front;
    std::vector<std::shared_ptr<SSwitcherHolder>> back;
    for (const std::shared_ptr<CGameObject>& object : GetObjectsUnder(root)) {
        if (auto zoom = std::dynamic_pointer_cast<CZoomSwitcher>(object)) {
            if (zoom->IsActive()) {
                auto holder = std::make_shared<SSwitcherHolder>();
                holder->m_Zoom = zoom;
                front.insert(front.begin(), holder);
            }
        } else if (auto switcher = std::dynamic_pointer_cast<CHierarchySwitcher>(object)) {
            if (!switcher->IsActive() || (restrict && switcher->CanSwitch()))
                continue;
            auto holder = std::make_shared<SSwitcherHolder>();
            holder->m_Hierarchy = switcher;
            if (std::dynamic_pointer_cast<CHOSwitcher>(switcher))
                front.insert(front.begin(), holder);
            else
                back.push_back(holder);
        }
    }
    const size_t backStart = front.size();
    front.insert(front.end(), back.begin(), back.end());
    Shuffle(front, backStart);
    return front;
}

bool CPAHintLogic::SearchPaths(const std::shared_ptr<CHierarchyObject>& root, bool restrict)
{
    struct SRootInfo
    {
        std::shared_ptr<CHierarchyObject> m_Root;
        std::shared_ptr<SSwitcherHolder> m_First;
    };
    std::vector<SRootInfo> queue{{root, nullptr}};
    std::shared_ptr<SSwitcherHolder> result;
    for (size_t position = 0; !result && position < queue.size(); ++position) {
        // The queue grows while it is walked: copy the entry.
        const SRootInfo entry = queue[position];
        for (const std::shared_ptr<SSwitcherHolder>& holder : CollectSwitchers(entry.m_Root, restrict)) {
            std::shared_ptr<CHierarchyObject> target = holder->GetTargetRoot();
            const bool queued = std::any_of(queue.begin(), queue.end(),
                                            [&](const SRootInfo& info) { return info.m_Root == target; });
            if (!target || queued)
                continue;
            std::shared_ptr<SSwitcherHolder> first = entry.m_First ? entry.m_First : holder;
            if (SearchScene(target)) {
                result = first;
                break;
            }
            queue.push_back({target, first});
        }
    }
    if (!result)
        return false;
    int32_t kind = SHintData::KIND_ZOOM_SWITCHER;
    if (result->m_Hierarchy)
        kind = std::dynamic_pointer_cast<CMinigameSwitcher>(result->m_Hierarchy) ? SHintData::KIND_MINIGAME_SWITCHER
                                                                                 : SHintData::KIND_HIERARCHY_SWITCHER;
    std::shared_ptr<SHintData> step = MakeStep(kind);
    step->m_HierarchySwitcher = result->m_Hierarchy;
    step->m_ZoomSwitcher = result->m_Zoom;
    Append(step);
    return true;
}

bool CPAHintLogic::CanHint(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!object)
        return false;
    bool pickable = false;
    for (const std::shared_ptr<CGameObject>& candidate : GetObjectsUnder(object)) {
        if (!candidate->IsActive())
            continue;
        if (candidate->IsUseAvailable() || ProbeAnswers([&] { candidate->TestUseObject(); }))
            return true;
        pickable = pickable || candidate->CanPickUp();
    }
    return pickable;
}

namespace {

// A button below the content one of whose events hides the content.
std::shared_ptr<CHierarchyObject2D> ButtonThatHides(const std::shared_ptr<CZoomContent>& content)
{
    std::shared_ptr<IHierarchyObjectCollection> buttons = content->CollectObjects(CButton::GetStaticTypeInfo());
    for (int i = 0; buttons && i < buttons->GetCount(); ++i) {
        std::shared_ptr<CHierarchyObject> button = buttons->GetAt(i);
        for (int t = 0; button && t < button->GetTriggerCount(); ++t) {
            std::shared_ptr<CTrigger> trigger = button->GetTrigger(t);
            if (trigger && trigger->HasConnection(content, "Hide"))
                return std::dynamic_pointer_cast<CHierarchyObject2D>(button);
        }
    }
    return nullptr;
}

} // namespace

std::shared_ptr<CHierarchyObject2D> LeaveZoomTarget()
{
    std::shared_ptr<CZoomContent> content = GetOpenZoomContent();
    if (!content)
        return nullptr;
    if (std::shared_ptr<CHierarchyObject2D> close = content->GetCloseButton())
        return close;
    if (std::shared_ptr<CHierarchyObject2D> close = ButtonThatHides(content))
        return close;
    return GetVisibleZoomScene();
}

} // namespace Kelvo
