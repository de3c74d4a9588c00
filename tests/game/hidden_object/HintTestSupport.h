// Game objects and switchers whose hint answers the hint tests set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/hidden_object/HintSystem.h"
#include "game/items/Inventory.h"
#include "game/objects/GameObject.h"
#include "game/zoom/HOSwitcher.h"
#include "game/zoom/SceneSwitchers.h"
#include "scenario/Scenario.h"

namespace Kelvo::test {

// The names of the objects asked, when they are noted.
std::vector<std::string>& HintJournal();
// The journal so far, space-separated, and cleared.
std::string TakeHintJournal();

// The copies of hint effects still under the system's own parent, in order.
std::vector<std::shared_ptr<CScenario>> HintEffectCopies(CHintSystem& hints);

// A game object whose hint answers the test sets; it hands out the items it holds.
class CHintTestObject : public CGameObject
{
    KELVO_DECLARE_CLASS(CHintTestObject, CGameObject)

public:
    bool CanPickUp() override { return m_PickUp; }
    // Notes the object's name when it is asked.
    bool IsUseAvailable() override
    {
        if (m_Noted)
            HintJournal().push_back(GetName());
        return m_Use;
    }
    bool IsItemUseAvailable() override
    {
        std::shared_ptr<CInventory> inventory = CInventory::GetInstance();
        return m_Wanted && inventory && inventory->GetSelectedItem() == m_Wanted;
    }
    void CollectItems(std::vector<std::shared_ptr<CHierarchyObject>>& items) override
    {
        items.insert(items.end(), m_Holds.begin(), m_Holds.end());
    }

    bool m_PickUp = false;
    bool m_Use = false;
    bool m_Noted = false;
    std::shared_ptr<CHierarchyObject> m_Wanted;
    std::vector<std::shared_ptr<CHierarchyObject>> m_Holds;
};

// Hidden-object and location switchers to a map of the test's.
class CHintTestHOSwitcher : public CHOSwitcher
{
    KELVO_DECLARE_CLASS(CHintTestHOSwitcher, CHOSwitcher)

public:
    // Active as any switcher, without a waiting scene behind it.
    bool IsActive() override { return CHierarchySwitcher::IsActive(); }
    std::shared_ptr<IHierarchy> GetTargetHierarchy() override { return m_TargetMap; }
    std::shared_ptr<IHierarchy> m_TargetMap;
};

class CHintTestLocationSwitcher : public CLocationSwitcher
{
    KELVO_DECLARE_CLASS(CHintTestLocationSwitcher, CLocationSwitcher)

public:
    std::shared_ptr<IHierarchy> GetTargetHierarchy() override { return m_TargetMap; }
    bool CanSwitch() override { return m_CanSwitch; }
    std::shared_ptr<IHierarchy> m_TargetMap;
    bool m_CanSwitch = false;
};

} // namespace Kelvo::test
