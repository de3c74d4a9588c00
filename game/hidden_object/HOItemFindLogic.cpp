#include "game/hidden_object/HOItemFindLogic.h"

#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "game/hidden_object/HOItemFindSearch.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOItem.h"
#include "graphics/interface/IGfxRenderer.h"

#include <algorithm>
#include <string>

namespace Kelvo {

namespace {

using HOItemList = std::vector<std::shared_ptr<CHOItemBase>>;

// The mix of difficulties the selection aims at.
constexpr float kMediumShare = 0.2f;
constexpr float kHardShare = 0.1f;

enum EDifficultyClass : int
{
    CLASS_ORDINARY = 0,
    CLASS_MEDIUM = 1,
    CLASS_HARD = 2,
};

// Every item of the map, in map order.
HOItemList MapItems(const std::shared_ptr<IHierarchy>& map)
{
    HOItemList items;
    std::shared_ptr<IHierarchyObjectCollection> found =
        map ? map->FindObjectsByType(CHOItemBase::GetStaticTypeInfo()) : nullptr;
    const int count = found ? found->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        if (auto item = std::dynamic_pointer_cast<CHOItemBase>(found->GetAt(i)))
            items.push_back(item);
    return items;
}

// A found item that no scene owns is the copy a found item's effects leave in
// the scene: nobody's to find, whatever its name.
bool IsLeftByEffects(const std::shared_ptr<CHOItemBase>& item)
{
    return item->IsItemFound() && !item->GetHOInstance();
}

void RemoveCandidate(HOItemList& items, const std::shared_ptr<CHOItemBase>& item)
{
    if (auto found = std::find(items.begin(), items.end(), item); found != items.end())
        items.erase(found);
}

// Counts a difficulty that names a class apart from the ordinary one.
void CountDifficulty(int32_t difficulty, int& medium, int& hard)
{
    if (difficulty == CLASS_MEDIUM)
        ++medium;
    else if (difficulty == CLASS_HARD)
        ++hard;
}

} // namespace

void CHOItemFindLogic::SelectItemsOldLogic(const std::shared_ptr<CHOInstance>& instance,
                                           std::vector<std::weak_ptr<CHOItemBase>>& list)
{
    list.clear();
    if (!instance)
        return;
    HOItemList own;
    instance->GetItems(own);
    int remaining = instance->GetRequiredItemsCount();
    for (const std::shared_ptr<CHOItemBase>& item : own) {
        const std::string name = item->GetHOItemName();
        const bool known = std::any_of(list.begin(), list.end(), [&name](const std::weak_ptr<CHOItemBase>& entry) {
            std::shared_ptr<CHOItemBase> listed = entry.lock();
            return listed && listed->GetHOItemName() == name;
        });
        if (!known)
            --remaining;
        list.push_back(item);
    }
    if (remaining > 0) {
        HOItemList chosen;
        ChooseAdditionalItems(remaining, chosen, list, instance);
        for (const std::shared_ptr<CHOItemBase>& item : chosen) {
            list.push_back(item);
            item->SetHOInstance(instance);
        }
    }
    instance->SetRealItemsToFind(static_cast<int32_t>(list.size()));
}

void CHOItemFindLogic::ChooseAdditionalItems(int count, HOItemList& chosen,
                                             const std::vector<std::weak_ptr<CHOItemBase>>& list,
                                             const std::shared_ptr<CHOInstance>& instance)
{
    if (count < 1)
        return;
    HOItemList candidates;
    count = std::min(count, CollectCandidates(candidates, instance));

    // Names already listed pull their copies in.
    int mediumCount = 0;
    int hardCount = 0;
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        std::shared_ptr<CHOItemBase> listed = entry->lock();
        if (!listed)
            continue;
        const std::string name = listed->GetHOItemName();
        for (size_t i = candidates.size(); i-- > 0;) {
            if (candidates[i]->GetHOItemName() != name)
                continue;
            CountDifficulty(candidates[i]->GetDifficulty(), mediumCount, hardCount);
            chosen.push_back(candidates[i]);
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        }
        CountDifficulty(listed->GetDifficulty(), mediumCount, hardCount);
    }

    HOItemList classes[3];
    SplitByDifficulty(candidates, classes[CLASS_ORDINARY], classes[CLASS_MEDIUM], classes[CLASS_HARD]);
    const int sizes[3] = {static_cast<int>(classes[0].size()), static_cast<int>(classes[1].size()),
                          static_cast<int>(classes[2].size())};
    const float total = static_cast<float>(list.size() + static_cast<size_t>(count));
    const int mediumTarget = static_cast<int>(total * kMediumShare + 0.5f);
    const int hardTarget = static_cast<int>(total * kHardShare + 0.5f);
    int quotas[3];
    quotas[CLASS_MEDIUM] = std::clamp(mediumTarget - mediumCount, 0, sizes[CLASS_MEDIUM]);
    quotas[CLASS_HARD] = std::clamp(hardTarget - hardCount, 0, sizes[CLASS_HARD]);
    quotas[CLASS_ORDINARY] = count - quotas[CLASS_MEDIUM] - quotas[CLASS_HARD];
    // Too few ordinary items: the rest comes from the harder classes.
    for (int deficit = quotas[CLASS_ORDINARY] - sizes[CLASS_ORDINARY]; deficit > 0; --deficit) {
        if (deficit % 2 == 0 && quotas[CLASS_HARD] < sizes[CLASS_HARD])
            ++quotas[CLASS_HARD];
        else if (quotas[CLASS_MEDIUM] < sizes[CLASS_MEDIUM])
            ++quotas[CLASS_MEDIUM];
        else if (quotas[CLASS_HARD] < sizes[CLASS_HARD])
            ++quotas[CLASS_HARD];
    }
    quotas[CLASS_ORDINARY] = std::clamp(quotas[CLASS_ORDINARY], 0, sizes[CLASS_ORDINARY]);

    for (int draw = 0; draw < count; ++draw) {
        int drawn = -1;
        for (int c = CLASS_ORDINARY; c <= CLASS_HARD && drawn < 0; ++c)
            if (quotas[c] > 0)
                drawn = c;
        if (drawn < 0)
            for (int c = CLASS_ORDINARY; c <= CLASS_HARD; ++c)
                if (!classes[c].empty())
                    drawn = c;
        if (drawn < 0 || classes[drawn].empty())
            break;
        HOItemList& pool = classes[drawn];
        const auto index = std::min(static_cast<size_t>(RandomUnit() * static_cast<float>(pool.size())), pool.size() - 1);
        std::shared_ptr<CHOItemBase> item = pool[index];
        chosen.push_back(item);
        RemoveCandidate(candidates, item);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
        --quotas[drawn];
        // The drawn name's copies join without using up a draw.
        const std::string name = item->GetHOItemName();
        for (size_t i = candidates.size(); i-- > 0;) {
            std::shared_ptr<CHOItemBase> copy = candidates[i];
            if (copy->GetHOItemName() != name)
                continue;
            chosen.push_back(copy);
            const int32_t difficulty = copy->GetDifficulty();
            // A difficulty outside the three classes was split among the hard ones.
            const int c = difficulty == CLASS_ORDINARY || difficulty == CLASS_MEDIUM ? difficulty : CLASS_HARD;
            --quotas[c];
            RemoveCandidate(classes[c], copy);
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

int CHOItemFindLogic::CollectCandidates(HOItemList& items, const std::shared_ptr<CHOInstance>& instance)
{
    std::shared_ptr<CHOInventory> list = m_List.lock();
    return CollectCandidates(items, instance, !list || list->IsUseOldLogic());
}

int CHOItemFindLogic::CollectCandidates(HOItemList& items, const std::shared_ptr<CHOInstance>& instance,
                                        bool oldForm)
{
    items.clear();
    std::shared_ptr<CHOInventory> list = m_List.lock();
    if (!list || !instance)
        return 0;
    HOItemList unowned;
    std::vector<std::string> ownedNames;
    for (const std::shared_ptr<CHOItemBase>& item : MapItems(list->GetHierarchy())) {
        if (!instance->IsItemOfKind(item) || IsLeftByEffects(item))
            continue;
        if (!item->GetHOInstance())
            unowned.push_back(item);
        else if (!oldForm)
            ownedNames.push_back(item->GetHOItemName());
    }
    for (const std::shared_ptr<CHOItemBase>& item : unowned)
        if (oldForm || std::find(ownedNames.begin(), ownedNames.end(), item->GetHOItemName()) == ownedNames.end())
            items.push_back(item);
    return static_cast<int>(items.size());
}

void CHOItemFindLogic::CollectInstances(const std::shared_ptr<IHierarchy>& map,
                                        std::vector<std::shared_ptr<CHOInstance>>& instances)
{
    instances.clear();
    std::shared_ptr<IHierarchyObjectCollection> found =
        map ? map->FindObjectsByType(CHOInstance::GetStaticTypeInfo()) : nullptr;
    const int count = found ? found->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        if (auto instance = std::dynamic_pointer_cast<CHOInstance>(found->GetAt(i)); instance && instance->IsForCurrentContent())
            instances.push_back(instance);
}

void CHOItemFindLogic::AssignItemsForMap(const std::shared_ptr<IHierarchy>& map)
{
    std::vector<std::shared_ptr<CHOInstance>> instances;
    CollectInstances(map, instances);
    if (instances.empty())
        return;
    std::stable_sort(instances.begin(), instances.end(),
                     [](const auto& a, const auto& b) { return a->GetOrderNumber() < b->GetOrderNumber(); });
    HOItemList candidates;
    CollectCandidates(candidates, instances.front(), false);
    std::shared_ptr<CHOInventory> list =
        CHOInventory::FindByKey(instances.front()->IsMiniInstance(), instances.front()->IsFrogInstance());
    std::shared_ptr<IGfxFont> font;
    if (IMesk* core = GetMeskInstance(); core && list)
        if (std::shared_ptr<IGfxRenderer> renderer = core->GetRenderer())
            font = renderer->GetFont(list->GetFont());
    CHOItemFindPopulation population(CHOItemFindPopulation::kGenerations, CHOItemFindPopulation::kPopulationSize,
                                     candidates, instances, list, font);
    population.Evolve(false);

    const HOItemList all = MapItems(map);
    for (size_t k = 0; k < instances.size(); ++k) {
        const std::shared_ptr<CHOInstance>& instance = instances[k];
        if (instance->IsItemsAssigned())
            continue;
        HOItemList chosen;
        population.GetBestItemsForInstance(static_cast<int32_t>(k), chosen);
        std::vector<std::weak_ptr<CHOItemBase>> assigned;
        std::vector<CHOItemBase*> taken;
        // An item already listed (a copy of an earlier own item) is not listed twice.
        const auto take = [&](const std::shared_ptr<CHOItemBase>& item) {
            if (std::find(taken.begin(), taken.end(), item.get()) != taken.end())
                return;
            taken.push_back(item.get());
            item->SetHOInstance(instance);
            assigned.push_back(item);
        };
        HOItemList own;
        instance->GetItems(own);
        for (const std::shared_ptr<CHOItemBase>& item : own) {
            take(item);
            const std::string name = item->GetHOItemName();
            for (const std::shared_ptr<CHOItemBase>& other : all)
                if (other != item && other->GetHOItemName() == name && !IsLeftByEffects(other))
                    take(other);
        }
        for (const std::shared_ptr<CHOItemBase>& item : chosen) {
            const std::string name = item->GetHOItemName();
            for (const std::shared_ptr<CHOItemBase>& candidate : candidates)
                if (candidate->GetHOItemName() == name)
                    take(candidate);
        }
        instance->SetItemsAssigned(true);
        instance->SetItemsToCollect(assigned);
        instance->SetRealItemsToFind(static_cast<int32_t>(assigned.size()));
    }
}

void CHOItemFindLogic::SplitByDifficulty(const HOItemList& candidates, HOItemList& ordinary, HOItemList& medium,
                                         HOItemList& hard)
{
    for (const std::shared_ptr<CHOItemBase>& candidate : candidates) {
        const int32_t difficulty = candidate->GetDifficulty();
        (difficulty == CLASS_ORDINARY ? ordinary : difficulty == CLASS_MEDIUM ? medium : hard).push_back(candidate);
    }
}

} // namespace Kelvo
