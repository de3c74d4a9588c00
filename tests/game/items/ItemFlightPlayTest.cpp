// A key as a player meets it: its map loaded as the game loads it, the
// player clicking the key in the room, which flies into the inventory bar,
// taking it from its slot and using it on the door, through the input queue
// over real frames; run straight, saved and loaded on every step, left and
// entered again on every step, pivoted, and broken off at a drawn frame.
#include "game/items/Inventory.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "game/items/ItemObject.h"
#include "game/objects/ActiveElement.h"
#include "tests/game/chat/MapPlay.h"
#include "tests/game/items/ItemTestSupport.h"
#include "tests/support/DrawnFramePlay.h"
#include "tests/support/MapForms.h"
#include "tests/support/PlayScript.h"
#include "widgets/input/WidgetInputFactories.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

using test::CMapPlay;

// Frames after the click on the key: its flight into the bar, with its
// pause on the way, is over within five seconds.
constexpr int kKeyFlightFrames = 330;

class ItemFlightPlayTest : public ItemFixture, public ::testing::WithParamInterface<EPlayRun>
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        ItemFixture::SetUp();
        // The bar's inventory in the stand-in's place.
        m_Map->RemoveObject(m_Inventory);
        m_Inventory.reset();
        m_Slot.reset();
        m_Play.m_Map = m_Map;
        // A window as large as the room, whose bar lies low.
        m_Play.m_Source->clientSize = {1024.0f, 768.0f};
        ASSERT_TRUE(m_Play.Install());
        Author();
        m_Authored = WriteMapForm(*m_Map, EMapForm::Compiled);
    }
    void TearDown() override
    {
        m_Play.Uninstall();
        m_Map = m_Play.m_Map;
        ItemFixture::TearDown();
    }

    // The bar with two slots at the bottom, the key on its stand in the
    // room, the door whose item list uses the key up.
    void Author()
    {
        auto bag = Make<CInventory>("Bag", "CInventory");
        ASSERT_TRUE(bag);
        // A bar that stays open, its slots always at hand.
        Field(bag, "Can Be Closed")->SetBool(false);
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(LaidAt(Make<CInventorySlot>("S" + std::to_string(i + 1), "CInventorySlot", bag),
                               {100.0f + 80.0f * static_cast<float>(i), 650.0f}, {64.0f, 64.0f}));
        auto stand = LaidAt(Make<CItemObject>("Stand", "CItemObject"), {250.0f, 250.0f}, {100.0f, 100.0f});
        auto key = Make<CItem>("Key", "CItem", stand);
        ASSERT_TRUE(stand && key);
        Field(key, "Collectable")->SetBool(true);
        key->SetNoInput(true);
        Refer(stand, "Item reference", key);
        auto door = LaidAt(Make<CActiveElement>("Door", "CActiveElement"), {650.0f, 200.0f}, {100.0f, 100.0f});
        ASSERT_TRUE(door);
        auto use = Make<CHierarchyObject>("OnUseItem_Key", "CUseItemAction", door);
        ASSERT_TRUE(use);
        Refer(use, "Target", key);
    }
    // The bytes read into a new map of the project as the game reads a map,
    // and entered.
    void Enter(const std::vector<uint8_t>& bytes, bool pivoted = false)
    {
        ASSERT_FALSE(bytes.empty());
        m_Play.m_Map->Clear();
        m_Map = ReadMapForm(bytes, EMapForm::Compiled, false, m_Messages);
        m_Play.m_Map = m_Map;
        if (pivoted) {
            ASSERT_NO_FATAL_FAILURE(PivotInCentres(*m_Map, {"Stand", "Door", "Bag.S1", "Bag.S2"}, {37.0f, 23.0f}));
        }
        m_Map->Activate();
        m_Play.Frame();
    }
    // As the project saves: the map settled and left, then loaded into an
    // input service made again.
    void SaveAndLoad()
    {
        const std::vector<uint8_t> saved = m_Play.LeaveAndWrite();
        ASSERT_TRUE(m_Play.Install());
        Enter(saved);
    }

    std::shared_ptr<CItem> Key() const { return std::dynamic_pointer_cast<CItem>(m_Map->FindObjectByPath("Stand.Key")); }
    std::shared_ptr<CInventory> Bag() const
    {
        return std::dynamic_pointer_cast<CInventory>(m_Map->FindObjectByPath("Bag"));
    }
    std::shared_ptr<CInventorySlot> Slot() const
    {
        return std::dynamic_pointer_cast<CInventorySlot>(m_Map->FindObjectByPath("Bag.S1"));
    }
    // Where the key is: its state, in the hand or not, in the first slot
    // or not.
    std::string Where() const
    {
        auto key = Key();
        auto bag = Bag();
        auto slot = Slot();
        if (!key || !bag || !slot)
            return "no key, bag or slot";
        return "state " + std::to_string(key->GetObjectState()) + (bag->GetHeldCItem() == key ? ", held" : "") +
               (slot->GetItem() == key ? ", in the first slot" : "");
    }
    void ClickOn(const std::string& path)
    {
        auto target = m_Map->FindObjectByPath(path);
        ASSERT_TRUE(target) << path;
        m_Play.Pointer().Click(DrawnCentre(*target));
        m_Play.Frame();
    }
    // The key clicked in the room, its flight into the bar waited for, then
    // taken from its slot and used on the door in one go: a save lets go of
    // a held item by design, so the hand is empty at every step's end.
    std::vector<SPlayStep> Steps()
    {
        return {{"click the key", [this] { ClickOn("Stand"); }},
                Wait(kKeyFlightFrames, "the key flies into the bar"),
                {"take the key and use it on the door", [this] {
                     ASSERT_EQ(Where(), "state " + std::to_string(ITEM_STATE_IN_INVENTORY) + ", in the first slot");
                     ClickOn("Bag.S1");
                     EXPECT_EQ(Where(), "state " + std::to_string(ITEM_STATE_IN_HAND) + ", held, in the first slot");
                     ClickOn("Door");
                     EXPECT_EQ(Where(), "state " + std::to_string(ITEM_STATE_GONE));
                 }}};
    }
    CPlayHost Host()
    {
        return m_Play.Host([this] { SaveAndLoad(); });
    }
    SPlayTrace Run(EPlayRun run)
    {
        SCOPED_TRACE(PlayRunName(run));
        Enter(m_Authored, run == EPlayRun::Pivoted);
        if (HasFatalFailure())
            return {};
        CPlayHost host = Host();
        SPlayTrace trace;
        RunPlaySteps(host, Steps(), run, 1, &trace);
        EXPECT_EQ(Where(), "state " + std::to_string(ITEM_STATE_GONE));
        trace.Add("at the end", TakeWholeState(*m_Map));
        return trace;
    }

    CMapPlay m_Play;
    std::vector<uint8_t> m_Authored;
};

TEST_P(ItemFlightPlayTest, EndsAsTheStraightPlayDoes)
{
    ExpectSameTraceAsStraight(GetParam(), [this](EPlayRun run) { return Run(run); });
}

// The play saved and loaded, or left and entered again, at a frame
// RapidCheck draws, the key in its flight as often as not.
class ItemFlightDrawnFrameTest : public ItemFlightPlayTest
{
};

TEST_F(ItemFlightDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    CPlayHost host = Host();
    SDrawnFramePlay play = DrawnFramePlay(
        "the key's flight", host, [this] { Enter(m_Authored); }, [this] { return Steps(); },
        [this] { return Where(); });
    // A save while the key is in the hand lets it go, which ends the use.
    play.inWaitsOnly = true;
    ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
}

INSTANTIATE_TEST_SUITE_P(Runs, ItemFlightPlayTest,
                         ::testing::Values(EPlayRun::Straight, EPlayRun::Saved, EPlayRun::Pivoted,
                                           EPlayRun::Reentered),
                         SPlayRunTestName());

} // namespace
} // namespace Kelvo::Test
