// A map with an inventory bar for the item tests: the project it belongs to
// (which may be switching maps), the mechanics sounds it plays, slots that
// hold an item or not, a probe that scenarios drive and an inventory that
// notes what items ask of it.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/items/Inventory.h"
#include "game/items/InventoryBase.h"
#include "game/items/ItemInventory.h"
#include "game/items/SlotBase.h"
#include "logic/actions/ItemTargets.h"
#include "sound/music/MapSwitchState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// The project of the bar's map.
class CItemsTestProject : public CHierarchyObject, public IMapSwitchState
{
    KELVO_DECLARE_CLASS(CItemsTestProject, CHierarchyObject)

public:
    bool IsSwitchingMap() const override { return m_Switching; }
    bool m_Switching = false;
};

// A slot whose item the test decides.
class CItemsTestSlot : public CSlotBase
{
    KELVO_DECLARE_CLASS(CItemsTestSlot, CSlotBase)

public:
    bool HasItem() override { return m_Full; }
    bool m_Full = false;
};

// What a scenario track drives.
class CItemsTestProbe : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CItemsTestProbe, CHierarchyObject)

public:
    float m_Value = 0.0f;
};

// Busy until it has run its finishing code once, while its map finishes its animations.
class CItemsTestFinisher : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CItemsTestFinisher, CHierarchyObject)

public:
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    std::function<void()> m_Finish;
};

// What the item doubles were asked and what the items raised, in order:
// "collect Key", "Key:OnFlightEnd" ...
std::vector<std::string>& ItemsJournal();
std::string ItemsJournalText();
// The entries so far; the journal is left empty.
std::vector<std::string> TakeItemsJournal();

// An inventory that notes what items ask of it in place of its own work.
// Items it collects get a pending flight and go into the slot given (state
// 1), or into the hand (state 2) when not collectable; the flights and the
// new-object window are only noted, as "flight Key 0x10 tex.png Shelf"
// (flags, texture, source; "-" for none).
class CInventoryStandIn : public CInventory
{
    KELVO_DECLARE_CLASS(CInventoryStandIn, CInventory)

public:
    bool CollectItem(const std::shared_ptr<CItem>& item) override;
    void StartPickUpFlight(const std::shared_ptr<CItem>& item, const SPickUpRequest& request) override;
    void FlyItemToSlot(const std::shared_ptr<CItem>& item, const SPickUpRequest& request) override;
    ENewObjectWindowAnswer ShowInNewObjectWindow(const std::shared_ptr<CItem>& item,
                                                 const SPickUpRequest& request) override;
    std::weak_ptr<CHierarchyObject> m_Held;
    bool m_Accepts = true;
    std::weak_ptr<CSlotBase> m_Slot;
    ENewObjectWindowAnswer m_Window = ENewObjectWindowAnswer::NoWindow;
    // The source's global rotation when the flight was asked.
    float m_SourceRotation = 0.0f;

    std::shared_ptr<CHierarchyObject> GetSelectedItem() override { return m_Held.lock(); }
    void InventoryDeselectItem(const std::shared_ptr<CHierarchyObject>&) override {}
    void DropSelected(bool) override {}
};

class CSoundJournal : public IMechanicsSoundsHook
{
public:
    void EnsureSound(const std::string& name) override { m_Prepared.push_back(name); }
    bool PlaySound(const std::string& name) override
    {
        m_Played.push_back(name);
        return true;
    }
    std::vector<std::string> TakePlayed()
    {
        std::vector<std::string> taken;
        taken.swap(m_Played);
        return taken;
    }
    std::vector<std::string> m_Prepared;
    std::vector<std::string> m_Played;
};

void EnsureItemsTestClasses();

class ItemsFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<CHierarchyObject> MakeObject(const std::string& name, const std::string& className,
                                                 const std::shared_ptr<CHierarchyObject>& parent = nullptr);
    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::string& className,
                            const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto made = std::dynamic_pointer_cast<T>(MakeObject(name, className, parent));
        EXPECT_TRUE(made) << name << " of " << className;
        return made;
    }
    static std::shared_ptr<IProperty> Field(const std::shared_ptr<CHierarchyObject>& object,
                                            const std::string& name, const std::string& group = "");
    // Sets a reference field to the object (or clears it).
    static void Refer(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                      const std::shared_ptr<CHierarchyObject>& target, const std::string& group = "");
    void Step(float seconds, int frames = 1);
    // A scenario under the root with one track driving the probe's value
    // from 0 to 10 x length over its length.
    std::shared_ptr<CScenario> MakeScenario(const std::string& name, float length);

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CHierarchy> m_ProjectMap = CHierarchy::Create(false);
    std::shared_ptr<CItemsTestProject> m_Project;
    std::shared_ptr<CSoundJournal> m_Sounds = std::make_shared<CSoundJournal>();
    std::shared_ptr<CItemsTestProbe> m_Probe;
    int m_Keys = 0;
};

// A bar (class "CInventoryBase" unless given) under the root.
class InventoryFixture : public ItemsFixture
{
protected:
    void SetUp() override;
    // Makes the bar of that class in place of the fixture's.
    void RemakeBar(const std::string& className);
    // An open behaviour under the bar's "Open Behavior" list.
    std::shared_ptr<CHierarchyObject> AddBehaviour(const std::string& name, const std::string& className);
    std::shared_ptr<CHierarchyObject> AddMove(const vec2& start, const vec2& end, float time, bool linear);
    // Lets the bar run its load step, which collects the open behaviours.
    void Load() { m_Bar->OnLoad(); }
    // Moves until the bar stands still; at most the given seconds.
    void Settle(float seconds = 5.0f);

    std::shared_ptr<CInventoryBase> m_Bar;
};

} // namespace Kelvo::Test
