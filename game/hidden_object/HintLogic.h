// The hint search: from a scene root, the next useful step the player can
// take, judged by running the objects' own logic with every action in probe
// mode so nothing changes; when the scene offers nothing, the switchers are
// followed breadth-first into other scenes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Kelvo {

class CGameObject;
class CHierarchyObject;
class CHierarchyObject2D;
class CHierarchySwitcher;
class CHOInstance;
class CHOItemBase;
class CItem;
class CItemV2Instance;
class CItemV2Pickup;
class CZoomSwitcher;

// One step of a hint; each kind fills only some of the links.
struct SHintData
{
    enum : int32_t
    {
        KIND_PICK_UP = 0,
        KIND_USE_OBJECT = 1,
        KIND_USE_ITEM = 2,
        KIND_MINIGAME = 3,
        KIND_HO_ITEM = 4,
        KIND_HIERARCHY_SWITCHER = 5,
        KIND_ZOOM_SWITCHER = 6,
        KIND_MINIGAME_SWITCHER = 7,
        KIND_LEAVE_ZOOM = 8,
        KIND_GAME_MAP = 9,
        KIND_USE_ITEM_V2 = 10,
        KIND_PICK_UP_ITEM_V2 = 11,
    };
    int32_t m_Kind = -1;
    std::shared_ptr<CItem> m_Item;
    // An instance of the second item system: the one to use, or to pick up.
    std::shared_ptr<CItemV2Instance> m_ItemV2;
    std::shared_ptr<CGameObject> m_PickUpObject;
    std::shared_ptr<CGameObject> m_Object;
    // A game object that is a minigame (IMinigameControl).
    std::shared_ptr<CGameObject> m_Minigame;
    std::shared_ptr<CHOInstance> m_HOInstance;
    std::shared_ptr<CHOItemBase> m_HOItem;
    std::shared_ptr<CHierarchyObject> m_GameMap;
    std::shared_ptr<CZoomSwitcher> m_ZoomSwitcher;
    std::shared_ptr<CHierarchySwitcher> m_HierarchySwitcher;
};

using HintSteps = std::vector<std::shared_ptr<SHintData>>;

// One switcher met by the path search; exactly one link is set.
struct SSwitcherHolder
{
    std::shared_ptr<CHierarchySwitcher> m_Hierarchy;
    std::shared_ptr<CZoomSwitcher> m_Zoom;
    // The close-up content, or the root of the loaded target map; empty otherwise.
    std::shared_ptr<CHierarchyObject> GetTargetRoot() const;
};

class CPAHintLogic
{
public:
    // The steps into out on success (the one to present last); out is left
    // alone on failure. Restores probe mode, the held item and the marks.
    bool Search(const std::shared_ptr<CHierarchyObject>& root, bool fullSearch, HintSteps& out, bool shuffle);
    // Whether one of the active objects under the object can be used or picked up.
    bool CanHint(const std::shared_ptr<CHierarchyObject>& object);
    void SetTestMode(bool on) { m_TestMode = on; }
    bool IsTestMode() const { return m_TestMode; }

private:
    using ObjectList = std::vector<std::shared_ptr<CGameObject>>;

    bool SearchScene(const std::shared_ptr<CHierarchyObject>& root);
    void CollectCandidates(const std::shared_ptr<CHierarchyObject>& root);
    // The instances held in the second system's inventories of the root's map.
    void CollectHeldInstances(const std::shared_ptr<CHierarchyObject>& root);
    const ObjectList& GetObjectsUnder(const std::shared_ptr<CHierarchyObject>& root);
    bool FindHOItem(const std::shared_ptr<CHierarchyObject>& root);
    bool FindMinigame();
    bool FindItemV2Use();
    bool FindItemUse();
    bool FindObjectUse();
    bool FindPickUp();
    bool FindOpenZoom();
    bool FindGameMap(const std::shared_ptr<CHierarchyObject>& root);
    bool SearchPaths(const std::shared_ptr<CHierarchyObject>& root, bool restrict);
    std::vector<std::shared_ptr<SSwitcherHolder>> CollectSwitchers(const std::shared_ptr<CHierarchyObject>& root,
                                                                   bool restrict);
    template <class T>
    void Shuffle(std::vector<T>& list, size_t from = 0);
    void Append(const std::shared_ptr<SHintData>& step) { m_Result.push_back(step); }

    std::map<const CHierarchyObject*, ObjectList> m_Cache;
    bool m_TestMode = false;
    bool m_Shuffle = true;
    ObjectList m_Objects;
    std::vector<std::shared_ptr<CItem>> m_Items;
    // Pickups of the second item system that may be picked up now.
    std::vector<std::shared_ptr<CItemV2Pickup>> m_Pickups;
    // Instances held in the second system's inventories of the searched map.
    std::vector<std::shared_ptr<CItemV2Instance>> m_InstancesHeld;
    HintSteps m_Result;
};

// Where a hint to leave the open close-up points: its close button (the
// frame's, else a button of the content wired to hide it), else the close-up
// scene; empty while no close-up is open.
std::shared_ptr<CHierarchyObject2D> LeaveZoomTarget();

// Whether the scene sits in the searched root: outside every close-up, or in
// the close-up that is the root.
bool IsHOInstanceInSearchRoot(const std::shared_ptr<CHOInstance>& instance,
                              const std::shared_ptr<CHierarchyObject>& root);

} // namespace Kelvo
