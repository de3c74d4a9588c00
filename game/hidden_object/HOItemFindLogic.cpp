#include "game/hidden_object/HOItemFindLogic.h"

#include "core/base/Random.h"
#include "core/hierarchy/IHierarchy.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOItem.h"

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
    items.clear();
    std::shared_ptr<CHOInventory> list = m_List.lock();
    std::shared_ptr<IHierarchy> map = list ? list->GetHierarchy() : nullptr;
    if (!map || !map->HasRoot() || !instance)
        return 0;
    std::shared_ptr<IHierarchyObjectCollection> found =
        map->GetRoot()->CollectObjects(CHOItemBase::GetStaticTypeInfo());
    const int count = found ? found->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        auto item = std::dynamic_pointer_cast<CHOItemBase>(found->GetAt(i));
        if (item && !item->GetHOInstance() && instance->IsItemOfKind(item))
            items.push_back(item);
    }
    return static_cast<int>(items.size());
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
