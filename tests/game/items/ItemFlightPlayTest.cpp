// A key as a player meets it: its map loaded as the game loads it, the
// player clicking the key in the room, which flies into the inventory bar,
// taking it from its slot and using it on the door, through the input queue
// over real frames; run straight, saved and loaded on every step, left and
// entered again on every step, pivoted, and broken off at a drawn frame.
// The bar stays open, or closes: then it opens for the flight and shuts
// after it, and the pointer on its strip opens it again to take the key.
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
// A bar that closes: what it waits once the key has landed, and the time
// it takes to slide in or out.
constexpr float kHideDelay = 1.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr int kSlideFrames = 45;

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
        // A bar that stays open, its slots always at hand, or one that
        // slides below the window when closed.
        Field(bag, "Can Be Closed")->SetBool(m_ClosableBar);
        if (m_ClosableBar) {
            Field(bag, "Auto hide delay")->SetFloat(kHideDelay);
            auto behaviours = Make<CHierarchyObject>("Open Behavior", "CHierarchyObject", bag);
            auto move = Make<CHierarchyObject>("Move", "CInvOpenBehaviorMove", behaviours);
            ASSERT_TRUE(move);
            Field(move, "Start")->SetVec2({0.0f, 150.0f});
            Field(move, "End")->SetVec2({0.0f, 0.0f});
            Field(move, "Time")->SetFloat(kSlideSeconds);
            Field(move, "Linear")->SetBool(true);
            bag->SetPosition({0.0f, 150.0f});
            auto strip = LaidAt(Make<CWidget>("Strip", "CInventorySlideArea"), {0.0f, 600.0f}, {1024.0f, 168.0f});
            ASSERT_TRUE(strip);
            ASSERT_TRUE(strip->ConnectTrigger("OnMouseEnter", bag, "NotifyOnMouseEnter"));
            ASSERT_TRUE(strip->ConnectTrigger("OnMouseLeave", bag, "NotifyOnMouseLeave"));
        }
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
        // A loaded bar stands closed, and the pointer resting on its strip
        // opens it again: the next rest is once it stands still.
        for (int frame = 0; frame < kSlideFrames && Bag() && Bag()->IsMoving(); ++frame)
            m_Play.Frame();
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
    std::string Bar() const
    {
        auto bag = Bag();
        if (!bag)
            return "no bag";
        const float progress = bag->GetOpenProgress();
        return progress >= 1.0f ? "open" : progress <= 0.0f ? "closed" : "at " + std::to_string(progress);
    }
    std::string Probe() const { return Where() + (m_ClosableBar ? ", bar " + Bar() : ""); }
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
    // A bar that closes shuts once the key has landed; the pointer on its
    // strip opens it, and it shuts again once the pointer has gone to the
    // door.
    std::vector<SPlayStep> Steps()
    {
        const std::string inTheSlot = "state " + std::to_string(ITEM_STATE_IN_INVENTORY) + ", in the first slot";
        std::vector<SPlayStep> steps = {{"click the key", [this] { ClickOn("Stand"); }}};
        if (!m_ClosableBar) {
            steps.push_back(Wait(kKeyFlightFrames, "the key flies into the bar"));
        } else {
            steps.push_back(Wait(kKeyFlightFrames + static_cast<int>(kHideDelay * 60.0f) + kSlideFrames,
                                 "the key flies into the bar, which shuts after it"));
            SPlayStep point = Wait(kSlideFrames, "point at the bar's strip, which opens the bar");
            point.act = [this, inTheSlot] {
                ASSERT_EQ(Probe(), inTheSlot + ", bar closed");
                auto strip = m_Map->FindObjectByPath("Strip");
                ASSERT_TRUE(strip);
                m_Play.Pointer().Move(DrawnCentre(*strip));
            };
            steps.push_back(point);
        }
        steps.push_back({"take the key and use it on the door", [this, inTheSlot] {
                             ASSERT_EQ(Probe(), inTheSlot + (m_ClosableBar ? ", bar open" : ""));
                             ClickOn("Bag.S1");
                             EXPECT_EQ(Where(),
                                       "state " + std::to_string(ITEM_STATE_IN_HAND) + ", held, in the first slot");
                             ClickOn("Door");
                             EXPECT_EQ(Where(), "state " + std::to_string(ITEM_STATE_GONE));
                         }});
        // The key was in the hand as the pointer left the strip: the bar
        // waits its delay before it shuts, and the step ends once it has.
        if (m_ClosableBar) {
            steps.back().what += ", and the bar shuts behind the pointer";
            steps.back().waitFrames = static_cast<int>(kHideDelay * 60.0f) + kSlideFrames;
        }
        return steps;
    }
    CPlayHost Host()
    {
        return m_Play.Host([this] { SaveAndLoad(); });
    }
    // The steps broken off at drawn frames of their waits, each run from the
    // authored map: a save while the key is in the hand lets it go, which
    // ends the use.
    void ExpectBrokenOffAtDrawnFrames(const std::string& name)
    {
        CPlayHost host = Host();
        SDrawnFramePlay play = DrawnFramePlay(
            name, host, [this] { Enter(m_Authored); }, [this] { return Steps(); }, [this] { return Probe(); });
        play.inWaitsOnly = true;
        ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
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
        EXPECT_EQ(Probe(), "state " + std::to_string(ITEM_STATE_GONE) + (m_ClosableBar ? ", bar closed" : ""));
        trace.Add("at the end", TakeWholeState(*m_Map));
        return trace;
    }

    CMapPlay m_Play;
    std::vector<uint8_t> m_Authored;
    bool m_ClosableBar = false;
};

class ClosableBarFlightPlayTest : public ItemFlightPlayTest
{
protected:
    ClosableBarFlightPlayTest() { m_ClosableBar = true; }
};

TEST_P(ItemFlightPlayTest, EndsAsTheStraightPlayDoes)
{
    ExpectSameTraceAsStraight(GetParam(), [this](EPlayRun run) { return Run(run); });
}

TEST_P(ClosableBarFlightPlayTest, EndsAsTheStraightPlayDoes)
{
    ExpectSameTraceAsStraight(GetParam(), [this](EPlayRun run) { return Run(run); });
}

// The player rests the pointer on the strip while the bar stands open for
// the key's flight; the room is left and entered again: the bar stays open
// under the pointer and shuts once the pointer goes.
TEST_F(ClosableBarFlightPlayTest, ThePointerRestingOnTheStripKeepsTheBarOpenOverALeaveAndEntry)
{
    Enter(m_Authored);
    ClickOn("Stand");
    m_Play.Play(1.0f);
    ASSERT_EQ(Bar(), "open") << "the bar opens for the flight";
    auto strip = m_Map->FindObjectByPath("Strip");
    ASSERT_TRUE(strip);
    m_Play.Pointer().Move(DrawnCentre(*strip));
    m_Play.Frame();
    m_Play.Play(kKeyFlightFrames / 60.0f);
    ASSERT_EQ(Probe(), "state " + std::to_string(ITEM_STATE_IN_INVENTORY) + ", in the first slot, bar open");
    m_Play.LeaveAndEnterAgain();
    m_Play.Play(kHideDelay + 2.0f);
    EXPECT_EQ(Bar(), "open") << "the bar stays under the pointer resting on its strip";
    m_Play.Pointer().Move({500.0f, 100.0f});
    m_Play.Play(kHideDelay + 2.0f);
    EXPECT_EQ(Bar(), "closed") << "and shuts once the pointer has gone";
}

// The play saved and loaded, or left and entered again, at a frame
// RapidCheck draws, the key in its flight as often as not.
class ItemFlightDrawnFrameTest : public ItemFlightPlayTest
{
};

TEST_F(ItemFlightDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    ExpectBrokenOffAtDrawnFrames("the key's flight");
}

// The same with a bar that closes: a break can land while it slides in
// for the flight, while it waits and shuts, and while the pointer opens it.
class ClosableBarFlightDrawnFrameTest : public ClosableBarFlightPlayTest
{
};

TEST_F(ClosableBarFlightDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    ExpectBrokenOffAtDrawnFrames("the key's flight into a bar that closes");
}

INSTANTIATE_TEST_SUITE_P(Runs, ItemFlightPlayTest,
                         ::testing::Values(EPlayRun::Straight, EPlayRun::Saved, EPlayRun::Pivoted,
                                           EPlayRun::Reentered),
                         SPlayRunTestName());
INSTANTIATE_TEST_SUITE_P(Runs, ClosableBarFlightPlayTest,
                         ::testing::Values(EPlayRun::Straight, EPlayRun::Saved, EPlayRun::Pivoted,
                                           EPlayRun::Reentered),
                         SPlayRunTestName());

} // namespace
} // namespace Kelvo::Test
