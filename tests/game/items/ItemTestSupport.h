// Doubles and a fixture for the item, item-object and level tests: a project
// that queues messages, a stand-in for the slot class that holds items, an
// action and a holder that note what they are asked in the items journal,
// and the services items reach (cursor, input with touch, profiles with
// cheat mode, comments and the HUD's label).
#pragma once

#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "game/items/ItemObject.h"
#include "game/objects/GameObjectServices.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/actions/CommentTargets.h"
#include "tests/game/items/ItemsTestSupport.h"
#include "tests/support/CursorStub.h"
#include "tests/support/InputServiceDouble.h"
#include "widgets/CursorContextDisplay.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

class CItemsMessageProject : public CHierarchyObject, public IProjectHook, public IProjectMessageQueue
{
    KELVO_DECLARE_CLASS(CItemsMessageProject, CHierarchyObject)

public:
    bool IsGamePaused() override { return false; }
    std::shared_ptr<IProjectMessageQueue> GetMessageQueue() override;
    std::shared_ptr<CHierarchyObject> FindTemplate(const std::string&) override { return {}; }
    std::shared_ptr<CHierarchyObject> FindTemplateForContent(const std::string&, int32_t) override { return {}; }
    void AddPendingObject(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnModalPushed(bool) override {}
    void OnModalStackChanged(bool) override {}
    void PostEvent(const SGameEvent& message) override { m_Messages.push_back(message); }

    std::vector<SGameEvent> m_Messages;
};

// An inventory slot that notes "Slot:refresh" and "Slot:dock" in place of its own work.
class CInventorySlotStandIn : public CInventorySlot
{
    KELVO_DECLARE_CLASS(CInventorySlotStandIn, CInventorySlot)

public:
    void RefreshItemDisplay() override;
    void PlayDockParticle() override;
};

// An action of an item's event list: notes "Key:OnFlightEnd(2)", with the
// item's collected count when it watches one.
class CItemsTestAction : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CItemsTestAction, CHierarchyObject)

public:
    bool Fire() override;

    std::string m_Entry;
    std::weak_ptr<CItem> m_Watched;
};

// A holder with the functions items call by name: "Box:ItemFlightEnd", "Box:ItemReturnedToMap".
class CItemsTestHolder : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CItemsTestHolder, CHierarchyObject2D)

public:
    void ItemFlightEnd();
    void ItemReturnedToMap();
};

// An item of a class derived from the item's.
class CItemsTestDerivedItem : public CItem
{
    KELVO_DECLARE_CLASS(CItemsTestDerivedItem, CItem)
};

class CItemsTestObjectSubclass : public CItemObject
{
    KELVO_DECLARE_CLASS(CItemsTestObjectSubclass, CItemObject)
};

// Notes "cursor 9 Pick Up".
class CItemsCursor : public test::CCursorStub
{
public:
    bool SetCursor(int32_t priority, const std::string& name) override;
};

class CItemsInput : public test::FakeInput
{
public:
    bool HasTouch() override { return m_Touch; }
    bool m_Touch = false;
};

class CItemsProfiles : public IProfileManager
{
public:
    std::shared_ptr<IProfile> GetActiveProfile() override { return {}; }
    bool IsCheatModeOn() override { return m_Cheat; }
    bool m_Cheat = false;
};

// Mechanics sounds noted as "sound Item_Finding".
class CJournalSounds : public IMechanicsSoundsHook
{
public:
    void EnsureSound(const std::string& name) override { m_Prepared.push_back(name); }
    bool PlaySound(const std::string& name) override;
    std::vector<std::string> m_Prepared;
};

// The comments (the minor comment's font, "hide comments") and the HUD's label font.
class CItemsTextServices : public ICommentObjects, public ICommentHider, public ICursorContextDisplay
{
public:
    bool ShowCommentOfType(const std::string&, const std::string&, const std::string&, float,
                           const std::shared_ptr<IHierarchy>&) override
    {
        return false;
    }
    bool GetCommentFont(const std::string& type, const std::string& presetName, std::string& fontName) override;
    void PlayCommentSound(const std::string&) override {}
    std::weak_ptr<ISoundInstance> GetCommentSound() override { return {}; }
    void HideAllComments() override;
    void ShowCursorContext(const std::string&, const color&, const std::string&) override {}
    void HideCursorContext() override {}
    std::string GetCursorContextFont() override { return m_HudFont; }

    std::string m_MinorFont = "MinorFont";
    std::string m_HudFont = "HudFont";
};

void EnsureItemTestClasses();

// A map whose project queues messages, with an inventory stand-in that is
// the player inventory, one "CInventorySlot" it puts collectable items in,
// and the services above registered.
class ItemFixture : public ItemsFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An item of class "CItem" (or the one given) under the root.
    std::shared_ptr<CItem> MakeItem(const std::string& name, const std::string& className = "CItem");
    std::shared_ptr<CItemObject> MakeItemObject(const std::string& name, const std::shared_ptr<CItem>& item);
    // A noting action in the item's event list.
    std::shared_ptr<CItemsTestAction> Listen(const std::shared_ptr<CHierarchyObject>& owner, const std::string& event,
                                             const std::shared_ptr<CItem>& watched = nullptr);
    // Listens to every event of the item, noting its collected count at each.
    void ListenToAll(const std::shared_ptr<CItem>& item);
    static void SetInt(const std::shared_ptr<CHierarchyObject>& object, const std::string& name, int32_t value);
    static void SetText(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                        const std::string& value);

    std::shared_ptr<CItemsMessageProject> m_Messages;
    std::shared_ptr<CInventoryStandIn> m_Inventory;
    std::shared_ptr<CSlotBase> m_Slot;
    std::shared_ptr<CItemsCursor> m_Cursor = std::make_shared<CItemsCursor>();
    std::shared_ptr<CItemsInput> m_Input = std::make_shared<CItemsInput>();
    std::shared_ptr<CItemsProfiles> m_Profiles = std::make_shared<CItemsProfiles>();
    std::shared_ptr<CJournalSounds> m_JournalSounds = std::make_shared<CJournalSounds>();
    std::shared_ptr<CItemsTextServices> m_Texts = std::make_shared<CItemsTextServices>();
};

} // namespace Kelvo::Test
