// Which items a scene's player must find, chosen when a list takes a scene
// that has no remembered selection. The old way: the scene's own items, then
// random unowned items of its kind until it has its required number of
// names, aiming at a mix of 20 % medium and 10 % hard items. The new way: a
// search gives every scene of the map its items at once and the scenes
// remember them. Items that share a name are chosen together and count once.
#pragma once

#include <memory>
#include <vector>

namespace Kelvo {

class CHOInstance;
class CHOInventory;
class CHOItemBase;
class IHierarchy;

class CHOItemFindLogic
{
public:
    explicit CHOItemFindLogic(const std::shared_ptr<CHOInventory>& list) : m_List(list) {}

    // Fills the list with the scene's items and sets its "RealHoItemsToFound".
    void SelectItemsOldLogic(const std::shared_ptr<CHOInstance>& instance,
                             std::vector<std::weak_ptr<CHOItemBase>>& list);
    // Up to count more names (with all their copies), drawn from the candidates.
    void ChooseAdditionalItems(int count, std::vector<std::shared_ptr<CHOItemBase>>& chosen,
                               const std::vector<std::weak_ptr<CHOItemBase>>& list,
                               const std::shared_ptr<CHOInstance>& instance);
    // The unowned items of the scene's kind in the list's map, in map order;
    // the form follows the list's "Use old logic".
    int CollectCandidates(std::vector<std::shared_ptr<CHOItemBase>>& items,
                          const std::shared_ptr<CHOInstance>& instance);
    // The old form takes every unowned item of the kind; the new one only
    // those whose name no owned item of the kind carries.
    int CollectCandidates(std::vector<std::shared_ptr<CHOItemBase>>& items,
                          const std::shared_ptr<CHOInstance>& instance, bool oldForm);
    // Every scene of the map without assigned items gets its items, owned,
    // remembered and counted.
    void AssignItemsForMap(const std::shared_ptr<IHierarchy>& map);
    // The map's scenes for the current content, in map order.
    static void CollectInstances(const std::shared_ptr<IHierarchy>& map,
                                 std::vector<std::shared_ptr<CHOInstance>>& instances);
    static void SplitByDifficulty(const std::vector<std::shared_ptr<CHOItemBase>>& candidates,
                                  std::vector<std::shared_ptr<CHOItemBase>>& ordinary,
                                  std::vector<std::shared_ptr<CHOItemBase>>& medium,
                                  std::vector<std::shared_ptr<CHOItemBase>>& hard);

private:
    std::weak_ptr<CHOInventory> m_List;
};

} // namespace Kelvo
