#include "game/hidden_object/HintLogic.h"

#include "core/base/Random.h"
#include "game/hidden_object/HintSystem.h"
#include "game/items/Inventory.h"
#include "game/items/Item.h"
#include "game/objects/GameObject.h"
#include "game/zoom/HOSwitcher.h"
#include "game/zoom/SceneSwitchers.h"
#include "game/zoom/ZoomScenes.h"
#include "logic/actions/ActionProbe.h"
#include "scenario/Scenario.h"
#include "scenario/Track.h"
#include "widgets/Button.h"
#include "tests/game/hidden_object/HintTestSupport.h"
#include "tests/game/zoom/CloseUpTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace Kelvo::test {

namespace {

// A location with a zoom switcher to a close-up holding one pickable object,
// two hidden-object switchers S1, S2 and a location switcher, all leading to
// scenes that offer nothing; the player holds a key.
class HintSearch : public CloseUpTest
{
protected:
    void SetUp() override
    {
        CloseUpTest::SetUp();
        m_Bag = Make<CInventory>("Bag", "CInventory");
        ASSERT_TRUE(m_Bag);
        m_Key = Make<CItem>("Key", "CItem", m_Bag);
        ASSERT_TRUE(m_Key);
        m_Bag->SetHeldItemRaw(m_Key);

        m_Desk = MakeContent("Desk", "CZoomContent");
        m_Pen = Make<CHintTestObject>("Pen", "CHintTestObject", m_Desk);
        m_Pen->m_PickUp = true;
        m_DeskSwitcher = MakeSwitcher("DeskSwitcher", "CZoomSwitcher", m_Desk);
        for (const char* name : {"S1", "S2"}) {
            auto switcher = Make<CHintTestHOSwitcher>(name, "CHintTestHOSwitcher", m_Location);
            ASSERT_TRUE(switcher);
            switcher->m_TargetMap = MakeIdleScene(std::string("Behind") + name);
            m_HOSwitchers.push_back(switcher);
        }
        m_Door = Make<CHintTestLocationSwitcher>("Door", "CHintTestLocationSwitcher", m_Location);
        ASSERT_TRUE(m_Door);
        m_Door->m_TargetMap = MakeIdleScene("BehindDoor");
        HintJournal().clear();
        SetEngineRandomSeed(17);
    }

    void TearDown() override
    {
        m_Bag.reset();
        CloseUpTest::TearDown();
    }

    // A map whose one object offers nothing and notes its name when asked.
    std::shared_ptr<IHierarchy> MakeIdleScene(const std::string& objectName)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        m_OtherMaps.push_back(map);
        auto idle = std::dynamic_pointer_cast<CHintTestObject>(map->CreateObjectEx(objectName, "CHintTestObject", nullptr));
        EXPECT_TRUE(idle);
        if (idle)
            idle->m_Noted = true;
        return map;
    }

    bool Search(HintSteps& steps, bool fullSearch = true, bool shuffle = false)
    {
        return m_Logic.Search(m_Map->GetRoot(), fullSearch, steps, shuffle);
    }

    std::shared_ptr<CInventory> m_Bag;
    std::shared_ptr<CItem> m_Key;
    std::shared_ptr<CZoomContent> m_Desk;
    std::shared_ptr<CHintTestObject> m_Pen;
    std::shared_ptr<CZoomSwitcher> m_DeskSwitcher;
    std::vector<std::shared_ptr<CHintTestHOSwitcher>> m_HOSwitchers;
    std::shared_ptr<CHintTestLocationSwitcher> m_Door;
    std::vector<std::shared_ptr<CHierarchy>> m_OtherMaps;
    CPAHintLogic m_Logic;
};

TEST_F(HintSearch, AClosedCloseUpsObjectIsReachedThroughItsSwitcherWithoutChangingAnything)
{
    HintSteps steps;
    ASSERT_TRUE(Search(steps));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->m_Kind, SHintData::KIND_PICK_UP);
    EXPECT_EQ(steps[0]->m_PickUpObject, m_Pen);
    EXPECT_EQ(steps[1]->m_Kind, SHintData::KIND_ZOOM_SWITCHER);
    EXPECT_EQ(steps[1]->m_ZoomSwitcher, m_DeskSwitcher);

    EXPECT_FALSE(IsZoomOpen());
    EXPECT_FALSE(m_Desk->IsAssumeShown());
    EXPECT_FALSE(m_Pen->IsActive()) << "the close-up stays shut";
    EXPECT_EQ(m_Bag->GetSelectedItem(), m_Key);
    EXPECT_FALSE(IsActionProbeMode());
    EXPECT_EQ(TakeHintJournal(), "BehindS2 BehindS1") << "hidden-object switchers first, the latest met first";
}

TEST_F(HintSearch, HiddenObjectSwitchersAreTriedLatestFirstBeforeTheLocationSwitcher)
{
    m_DeskSwitcher->Deactivate();
    HintSteps steps;
    EXPECT_FALSE(Search(steps));
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(TakeHintJournal(), "BehindS2 BehindS1 BehindDoor");
    EXPECT_EQ(m_Bag->GetSelectedItem(), m_Key);
}

TEST_F(HintSearch, TheSceneBehindALocationSwitcherGivesTwoSteps)
{
    m_DeskSwitcher->Deactivate();
    auto vase = std::dynamic_pointer_cast<CHintTestObject>(
        m_Door->m_TargetMap->CreateObjectEx("Vase", "CHintTestObject", nullptr));
    ASSERT_TRUE(vase);
    vase->m_Use = true;
    HintSteps steps;
    ASSERT_TRUE(Search(steps));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->m_Kind, SHintData::KIND_USE_OBJECT);
    EXPECT_EQ(steps[0]->m_Object, vase);
    EXPECT_EQ(steps[1]->m_Kind, SHintData::KIND_HIERARCHY_SWITCHER);
    EXPECT_EQ(steps[1]->m_HierarchySwitcher, m_Door);

    // The restricted search never leaves through a switcher that can switch.
    m_Door->m_CanSwitch = true;
    steps.clear();
    EXPECT_FALSE(Search(steps, false));
    m_Door->m_CanSwitch = false;
    EXPECT_TRUE(Search(steps, false));
}

TEST_F(HintSearch, TheTestOfAMapNeverCountsAnOpenCloseUp)
{
    auto hints = Make<CHintSystem>("Hints", "CHintSystem");
    ASSERT_TRUE(hints);
    m_DeskSwitcher->Deactivate();
    m_Pen->m_PickUp = false;
    EXPECT_FALSE(hints->TestObjectForHint(m_Map));

    m_DeskSwitcher->Activate();
    m_DeskSwitcher->OnClick(CLICK_LEFT, {});
    ASSERT_TRUE(IsZoomOpen());
    EXPECT_FALSE(hints->TestObjectForHint(m_Map)) << "an open close-up is no step of the map";
    HintSteps steps;
    ASSERT_TRUE(m_Logic.Search(m_Map->GetRoot(), true, steps, false));
    EXPECT_EQ(steps.back()->m_Kind, SHintData::KIND_LEAVE_ZOOM) << "the play search asks to leave it";

    m_Pen->m_PickUp = true;
    EXPECT_TRUE(hints->TestObjectForHint(m_Map));
    EXPECT_FALSE(hints->TestObjectForHint(nullptr));
}

TEST_F(HintSearch, ItemsAreTriedOnObjectsAndTheHeldItemComesBack)
{
    auto coin = Make<CItem>("Coin", "CItem", m_Bag);
    auto box = Make<CHintTestObject>("Box", "CHintTestObject", m_Location);
    auto till = Make<CHintTestObject>("Till", "CHintTestObject", m_Location);
    ASSERT_TRUE(coin && box && till);
    box->m_Holds = {coin};
    till->m_Wanted = coin;
    struct SCase
    {
        bool collectable;
        int32_t state;
        bool tried;
    } cases[] = {{false, 0, true}, {true, 1, true}, {true, 0, false}, {true, 2, false}};
    for (const SCase& entry : cases) {
        coin->SetCollectable(entry.collectable);
        coin->SetObjectState(entry.state);
        HintSteps steps;
        const bool found = Search(steps);
        EXPECT_EQ(found && steps.back()->m_Kind == SHintData::KIND_USE_ITEM, entry.tried)
            << entry.collectable << " " << entry.state;
        if (entry.tried) {
            EXPECT_EQ(steps.back()->m_Object, till);
            EXPECT_EQ(steps.back()->m_Item, coin);
        }
        EXPECT_EQ(m_Bag->GetSelectedItem(), m_Key);
    }
}

TEST_F(HintSearch, UsingAnObjectComesBeforePickingOneUp)
{
    m_DeskSwitcher->Deactivate();
    auto lamp = Make<CHintTestObject>("Lamp", "CHintTestObject", m_Location);
    auto stone = Make<CHintTestObject>("Stone", "CHintTestObject", m_Location);
    ASSERT_TRUE(lamp && stone);
    stone->m_PickUp = true;
    HintSteps steps;
    ASSERT_TRUE(Search(steps));
    EXPECT_EQ(steps.back()->m_Kind, SHintData::KIND_PICK_UP);
    lamp->m_Use = true;
    steps.clear();
    ASSERT_TRUE(Search(steps));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps.back()->m_Kind, SHintData::KIND_USE_OBJECT);
    EXPECT_EQ(steps.back()->m_Object, lamp);
}

TEST_F(HintSearch, TwoSeededSearchesTakeTheSameStep)
{
    m_DeskSwitcher->Deactivate();
    std::vector<std::shared_ptr<CHintTestObject>> lamps;
    for (int i = 0; i < 8; ++i) {
        lamps.push_back(Make<CHintTestObject>("Lamp" + std::to_string(i), "CHintTestObject", m_Location));
        lamps.back()->m_Use = true;
    }
    auto hints = Make<CHintSystem>("Hints", "CHintSystem");
    ASSERT_TRUE(hints);
    std::set<std::shared_ptr<CGameObject>> chosen;
    for (int32_t seed : {3, 5, 11, 12345}) {
        SetEngineRandomSeed(seed);
        HintSteps first;
        ASSERT_TRUE(hints->SearchHintDeterministic(first));
        SetEngineRandomSeed(seed);
        HintSteps second;
        ASSERT_TRUE(hints->SearchHintDeterministic(second));
        EXPECT_EQ(first.back()->m_Object, second.back()->m_Object) << seed;
        chosen.insert(first.back()->m_Object);
        EXPECT_FALSE(IsEngineRandomDeterministic());
    }
    EXPECT_GT(chosen.size(), 1u) << "the seed decides which object is shown";
    HintSteps plain;
    ASSERT_TRUE(hints->SearchHint(plain));
    EXPECT_EQ(plain.back()->m_Object, lamps.front()) << "the plain search does not shuffle";
}

TEST_F(HintSearch, LeavingACloseUpOrTakingAnotherSceneLeavesTheButtonUsable)
{
    auto hints = Make<CHintSystem>("Hints", "CHintSystem");
    auto button = Make<CWidget>("HintButton", "CWidget");
    ASSERT_TRUE(hints && button);
    Aim(hints, "Hint button", button);
    Property(hints, "Hint load time")->SetFloat(3.0f);
    hints->OnLoad();
    m_DeskSwitcher->Deactivate();
    m_Pen->m_PickUp = false;
    auto vase = std::dynamic_pointer_cast<CHintTestObject>(
        m_Door->m_TargetMap->CreateObjectEx("Vase", "CHintTestObject", nullptr));
    ASSERT_TRUE(vase);
    vase->m_Use = true;
    hints->ForceShowHint();
    ASSERT_FALSE(hints->GetLastHint().empty());
    EXPECT_EQ(hints->GetLastHint().back()->m_Kind, SHintData::KIND_HIERARCHY_SWITCHER);
    EXPECT_FALSE(button->IsNoInput()) << "a way to another scene is free";

    vase->m_Use = false;
    m_DeskSwitcher->Activate();
    m_DeskSwitcher->OnClick(CLICK_LEFT, {});
    ASSERT_TRUE(IsZoomOpen());
    hints->ForceShowHint();
    ASSERT_FALSE(hints->GetLastHint().empty());
    EXPECT_EQ(hints->GetLastHint().back()->m_Kind, SHintData::KIND_LEAVE_ZOOM);
    EXPECT_FALSE(button->IsNoInput()) << "leaving the close-up is free";

    m_Pen->m_PickUp = true;
    hints->ForceShowHint();
    EXPECT_EQ(hints->GetLastHint().back()->m_Kind, SHintData::KIND_PICK_UP) << "the open close-up is searched";
    EXPECT_TRUE(button->IsNoInput()) << "a hint on an object starts the recharge";
}

// The way out of an open close-up is its close button: the frame's, else a
// button of the content that hides it; other buttons of the content are no
// way out, and without a close button the hint falls back on the scene.
TEST_F(HintSearch, AHintToLeaveACloseUpPointsAtTheButtonThatClosesIt)
{
    EXPECT_FALSE(LeaveZoomTarget()) << "no close-up is open";
    m_DeskSwitcher->OnClick(CLICK_LEFT, {});
    ASSERT_TRUE(IsZoomOpen());
    EXPECT_EQ(LeaveZoomTarget(), std::static_pointer_cast<CHierarchyObject2D>(m_Scene)) << "no button";
    auto lever = Make<CButton>("Lever", "CButton", m_Desk);
    ASSERT_TRUE(lever);
    ASSERT_TRUE(lever->ConnectTrigger("OnMouseLeftClick", m_Pen, "Hide"));
    EXPECT_EQ(LeaveZoomTarget(), std::static_pointer_cast<CHierarchyObject2D>(m_Scene))
        << "a button that does not close the content";
    auto close = Make<CButton>("Close", "CButton", m_Desk);
    ASSERT_TRUE(close);
    ASSERT_TRUE(close->ConnectTrigger("OnMouseLeftClick", m_Desk, "Hide"));
    EXPECT_EQ(LeaveZoomTarget(), std::static_pointer_cast<CHierarchyObject2D>(close));
    auto frame = Make<CWidget>("Frame", "CWidget", m_ZoomLayer);
    auto frameClose = Make<CButton>("FrameClose", "CButton", frame);
    ASSERT_TRUE(frame && frameClose);
    Aim(m_Scene, "Frame", frame);
    EXPECT_EQ(LeaveZoomTarget(), std::static_pointer_cast<CHierarchyObject2D>(frameClose)) << "the frame's comes first";
}

TEST_F(HintSearch, WithACloseUpOpenOnlyItsObjectsGlimmer)
{
    auto hints = Make<CHintSystem>("Hints", "CHintSystem");
    auto glimmer = Make<CScenario>("Glimmer", "CScenario");
    auto lamp = Make<CHintTestObject>("Lamp", "CHintTestObject", m_Location);
    ASSERT_TRUE(hints && glimmer && lamp);
    ASSERT_TRUE(Make<CTrack>("Track", "CTrack", glimmer));
    Aim(hints, "Glimmering scenario", glimmer);
    hints->OnLoad();
    m_DeskSwitcher->OnClick(CLICK_LEFT, {});
    ASSERT_TRUE(IsZoomOpen());
    for (int tick = 0; tick < 3; ++tick)
        hints->GlimmerRandomObject();
    auto glimmersUnder = [](const std::shared_ptr<CHierarchyObject>& parent) {
        int count = 0;
        for (int i = 0; i < parent->GetChildCount(); ++i)
            count += std::dynamic_pointer_cast<CScenario>(parent->GetChild(i)) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(glimmersUnder(m_Desk), 3) << "the pen glimmers next to itself";
    EXPECT_EQ(glimmersUnder(m_Location), 0);
}

} // namespace
} // namespace Kelvo::test
