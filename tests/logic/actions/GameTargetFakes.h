// Recording stand-ins for the classes of later subsystems that the item,
// inventory, diary, minigame and guide actions reach by class name, plus a
// fake inventory (which the items pick themselves up into) and second item
// system. What they are asked goes to the action tests' journal as
// "Name:what".
#pragma once

#include "game/achievements/EventAchievement.h"
#include "game/diary/Diary.h"
#include "game/diary/DiaryButton.h"
#include "game/diary/DiaryObjective.h"
#include "game/diary/DiaryPage.h"
#include "game/diary/DiaryPageGenerator.h"
#include "game/diary/DiaryTab.h"
#include "game/hidden_object/HOInstance.h"
#include "game/items/Item.h"
#include "game/items2/IHOSInstance.h"
#include "game/items2/IHOSInventory.h"
#include "game/items/ItemInventory.h"
#include "game/items/ItemBox.h"
#include "game/items/ItemObject.h"
#include "game/map/GameMap.h"
#include "game/map/HighLight.h"
#include "game/map/HighLightEx.h"
#include "game/map/TutorialObject.h"
#include "game/objects/ActiveElement.h"
#include "game/objects/GameObject.h"
#include "logic/actions/DiaryTargets.h"
#include "logic/actions/GuideTargets.h"
#include "logic/actions/ItemTargets.h"
#include "logic/actions/MinigameTargets.h"
#include "tests/logic/actions/ActionTestSupport.h"
#include "tests/support/EventQueueProject.h"

#include <set>
#include <string>
#include <vector>

namespace Kelvo::Test {

// A game object that journals its deactivation.
class CGameObjectStandIn : public CGameObject
{
    KELVO_DECLARE_CLASS(CGameObjectStandIn, CGameObject)

public:
    void Deactivate() override;
};

// An item box that journals placing in place of its own work.
class CItemBoxStandIn : public CItemBox
{
    KELVO_DECLARE_CLASS(CItemBoxStandIn, CItemBox)

public:
    using CItemBox::PlaceItem;
    bool PlaceItem(const std::shared_ptr<CHierarchyObject>& item) override;
    std::shared_ptr<CHierarchyObject> GetInsertedItem() override { return m_Inserted.lock(); }
    bool HoldsGoodItem() override;

    bool m_Fits = true;
    // Placing journals only; tests insert by setting it.
    std::weak_ptr<CHierarchyObject> m_Inserted;
    std::string m_GoodItemPattern;
};

// An inventory hidden-object scene that notes its starts and finishes.
class CNotedIHOSInstance : public CIHOSInstance
{
    KELVO_DECLARE_CLASS(CNotedIHOSInstance, CIHOSInstance)

public:
    bool Start() override;
    void Finish() override;

    bool m_Started = false;
};

// Its inventory, noting that it closes.
class CNotedIHOSInventory : public CIHOSInventory
{
    KELVO_DECLARE_CLASS(CNotedIHOSInventory, CIHOSInventory)

public:
    void Close() override;
};

// A hidden-object scene that notes its reset.
class CNotedHOInstance : public CHOInstance
{
    KELVO_DECLARE_CLASS(CNotedHOInstance, CHOInstance)

public:
    void Reset() override;
};

// A diary button that notes opening and closing in place of its own work.
class CNotedDiaryButton : public CDiaryButton
{
    KELVO_DECLARE_CLASS(CNotedDiaryButton, CDiaryButton)

public:
    void OpenDiary() override;
    void CloseDiary() override;
};

// An objective whose texts are made from its name.
class CTitledObjective : public CDiaryObjective
{
    KELVO_DECLARE_CLASS(CTitledObjective, CDiaryObjective)

public:
    std::string GetTitle() override { return GetName() + " title"; }
    std::string GetDescription() override { return GetName() + " text"; }
};

// A page generator that notes what it lists once and completes in place of
// its own work.
class CNotedPageGenerator : public CDiaryPageGenerator
{
    KELVO_DECLARE_CLASS(CNotedPageGenerator, CDiaryPageGenerator)

public:
    void UnlockObjective(const std::shared_ptr<CHierarchyObject>& objective) override;
    void CompleteObjective(const std::shared_ptr<CHierarchyObject>& objective) override;
    SObjectiveFonts GetObjectiveFonts() override
    {
        return {"activeTitle", "inactiveTitle", "added", "activeDesc", "inactiveDesc"};
    }

    std::vector<std::string> m_Listed;
    std::set<std::string> m_Completed;
};

// A diary tab that notes its page switches before making them.
class CNotedDiaryTab : public CDiaryTab
{
    KELVO_DECLARE_CLASS(CNotedDiaryTab, CDiaryTab)

public:
    void SwitchPages() override;
};

// The real highlights and tutorial step, journalling what the actions ask.
class CHighlightStandIn : public CHighLight
{
    KELVO_DECLARE_CLASS(CHighlightStandIn, CHighLight)

public:
    void Invoke() override;
    void Close() override;

    bool m_Running = false;
};

class CHighlightExStandIn : public CHighLightEx
{
    KELVO_DECLARE_CLASS(CHighlightExStandIn, CHighLightEx)

public:
    void Invoke() override;
    void Close() override;
};

class CTutorialStandIn : public CTutorialObject
{
    KELVO_DECLARE_CLASS(CTutorialStandIn, CTutorialObject)

public:
    void Show() override;
    void Hide(bool finish) override;
};

// The real game map, journalling what the map-elements action asks.
class CGameMapStandIn : public CGameMap
{
    KELVO_DECLARE_CLASS(CGameMapStandIn, CGameMap)

public:
    void SetElementsEnabled(bool enable, const std::shared_ptr<CHierarchyObject>& object, bool markVisited) override;
};

// A project whose achievements node notes each game event as "Subject:collect"
// (Achievement / Collect) or "Subject:event".
class CGameEventJournalProject : public Kelvo::test::CEventQueueProject
{
public:
    void PostEvent(const SGameEvent& event) override;
};

// Registers the stand-ins whose names no class of the program bears.
void EnsureGameTargetClasses();

// Items ask it as "inventory:collect(Key)", "inventory:fly(Key,0x4,tex.png,Source)"
// (flags, texture or "-", source), "inventory:flight(...)" and "inventory:window(...)".
class CFakeInventory : public IPlayerInventory, public IItemInventory
{
public:
    bool CollectItem(const std::shared_ptr<CItem>& item) override;
    void StartPickUpFlight(const std::shared_ptr<CItem>& item, const SPickUpRequest& request) override;
    void FlyItemToSlot(const std::shared_ptr<CItem>& item, const SPickUpRequest& request) override;
    ENewObjectWindowAnswer ShowInNewObjectWindow(const std::shared_ptr<CItem>& item,
                                                 const SPickUpRequest& request) override;

    std::shared_ptr<CHierarchyObject> GetSelectedItem() override { return m_Held.lock(); }
    void InventoryDeselectItem(const std::shared_ptr<CHierarchyObject>& item) override;
    void DropSelected(bool flag) override;
    void Block(const std::shared_ptr<CHierarchyObject>& blocker) override;
    void Unblock(const std::shared_ptr<CHierarchyObject>& blocker) override;
    void Close() override;
    void Freeze(bool freeze, bool asSlidIn) override;
    void SetAutoHiding(bool enable) override;
    // The HUD's modes; no action shows or hides the bar whole.
    void FullShow() override {}
    void FullHide() override {}
    std::string GetItemLabelFontName() override { return m_LabelFont; }

    bool IsBlocked() const { return !m_Blockers.empty(); }

    std::weak_ptr<CHierarchyObject> m_Held;
    std::string m_LabelFont = "LabelFont";
    std::set<const CHierarchyObject*> m_Blockers;
};

class CFakeItemV2Instances : public IItemV2Instances
{
public:
    std::shared_ptr<CHierarchyObject> GetCurrentItemV2Instance() override { return m_Current.lock(); }
    void DestroyItemV2Instance(const std::shared_ptr<CHierarchyObject>& instance) override;

    std::weak_ptr<CHierarchyObject> m_Current;
};

// The action fixture with a fake inventory and item system registered.
class GameActionTest : public ActionTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Fires the object as an action.
    static bool Fire(const std::shared_ptr<CHierarchyObject>& action);
    template <class T>
    static reference_ptr<T> Ref(const std::shared_ptr<CHierarchyObject>& object)
    {
        return reference_ptr<T>(std::dynamic_pointer_cast<T>(object));
    }

    // A reference to an object of class T that was removed from its map.
    template <class T>
    reference_ptr<CHierarchyObject> Dangling()
    {
        auto gone = Make<T>("Gone");
        auto reference = Ref<CHierarchyObject>(gone);
        m_Map->RemoveObject(gone);
        return reference;
    }

    std::shared_ptr<CFakeInventory> m_Inventory = std::make_shared<CFakeInventory>();
    std::shared_ptr<CFakeItemV2Instances> m_ItemV2 = std::make_shared<CFakeItemV2Instances>();
};

} // namespace Kelvo::Test
