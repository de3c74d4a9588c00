// An interactive hidden-object scene: a find-the-items game played through
// the hidden-object inventory. It sits in the HUD map; the items to find are
// pickups below it and below further roots. It starts on activation or by
// action, runs while attached to its inventory, is suspended with its map
// (keeping the slot layout) and finishes when its final item arrives,
// leaving through the map's back switcher. Every loaded scene is listed in a
// registry the close-up switchers read.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/ClassRegistration.h"
#include "core/reflection/Reference.h"
#include "logic/actions/ItemTargets.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CIHOSInventory;
class CIHOSItemDef;
class CItemInvSlotsLayout;
class CItemV2Instance;
class CItemV2Pickup;

class CIHOSInstance : public CHierarchyObject, public IInventoryHOScene
{
    KELVO_DECLARE_CLASS(CIHOSInstance, CHierarchyObject)

public:
    // Engine key codes that finish a scene in cheat mode: F1 and space.
    static constexpr uint32_t kCheatKeyF1 = 82;
    static constexpr uint32_t kCheatKeySpace = 18;

    CIHOSInstance();
    ~CIHOSInstance() override;

    void Update(float seconds) override;
    void OnHierarchyActivated() override;
    // Raises a finish that waited for the map to be left.
    void OnHierarchyDeactivated() override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;

    // Finishes the scene when the instance is of the final item.
    virtual void OnItemArrived(const std::shared_ptr<CItemV2Instance>& instance);
    // Keeps the suspended scene's layout below the scene, hidden.
    virtual bool TakeBackLayout(const std::shared_ptr<CItemInvSlotsLayout>& layout);
    virtual int GetItemsCount() { return m_ItemsCount; }
    void Finish() override;
    // False when running or finished; outside the HUD map it only marks the scene.
    bool Start() override;

    bool IsFinished() const { return m_Finished; }
    bool IsEnabled() const { return m_Enabled; }
    bool IsRunning() const { return m_Running; }
    // The pickups below the scene, then below each further root.
    void CollectPickups(std::vector<std::shared_ptr<CItemV2Pickup>>& out);
    std::shared_ptr<CItemInvSlotsLayout> GetSlotsLayout() const;

    static int GetInstanceCount();
    // Empty when the scene is gone or the index is out of range.
    static std::shared_ptr<CIHOSInstance> GetInstanceAt(int index);

private:
    bool IsInOtherThanHudMap() const;

    int32_t m_ItemsCount = 4;
    bool m_AutoStart = true;
    reference_ptr<CIHOSItemDef> m_FinalItem;
    std::vector<reference_ptr<CHierarchyObject>> m_AdditionalItemsRoots;
    bool m_Enabled = false;
    bool m_Running = false;
    bool m_Finished = false;
    reference_ptr<CItemInvSlotsLayout> m_SlotsLayout;
    reference_ptr<CIHOSInventory> m_Inventory;
    bool m_PendingFinish = false;
};

} // namespace Kelvo
