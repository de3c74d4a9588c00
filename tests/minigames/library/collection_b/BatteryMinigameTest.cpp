// The battery: item tags read as value and colour, links summing their
// boxes, tinting them and turning on and off with their scenarios, and the
// win in the first active frame in which every link is on.
#include "minigames/library/collection_b/BatteryMinigame.h"

#include "core/reflection/Property.h"
#include "game/items/Item.h"
#include "game/items/Inventory.h"
#include "game/items/InventorySlot.h"
#include "game/items/ItemBox.h"
#include "scenario/Scenario.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

TEST(BatteryItemTag, TheTagGivesAValueAndAColour)
{
    struct STagCase
    {
        const char* tag;
        int32_t value;
        color colour;
    };
    const float full = 255.0f * 0.003921569f;
    const STagCase cases[] = {
        {"2:255:0:0", 2, {full, 0.0f, 0.0f, 1.0f}},
        {"3:0:0:255", 3, {0.0f, 0.0f, full, 1.0f}},
        {"2:255:0", 0, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"", 0, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"0x10:0:0:0", 16, {0.0f, 0.0f, 0.0f, 1.0f}},
        {"2::0:0", 2, {0.0f, 0.0f, 0.0f, 1.0f}},
        {"99999999999:0:0:0", 0, {0.0f, 0.0f, 0.0f, 1.0f}},
        {"-4:x:0:0:extra:parts", -4, {0.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const STagCase& c : cases) {
        int32_t value = 99;
        color colour;
        ReadBatteryItemTag(c.tag, value, colour);
        EXPECT_EQ(value, c.value) << c.tag;
        EXPECT_FLOAT_EQ(colour.r, c.colour.r) << c.tag;
        EXPECT_FLOAT_EQ(colour.g, c.colour.g) << c.tag;
        EXPECT_FLOAT_EQ(colour.b, c.colour.b) << c.tag;
        EXPECT_FLOAT_EQ(colour.a, c.colour.a) << c.tag;
    }
}

// A battery minigame with one link of two boxes needing 5, with a label and
// both scenarios.
class BatteryBoard : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Battery = Make<CBatteryMinigame>("Battery", m_Scene);
        m_Link = Make<CBatteryLink>("Link", m_Battery);
        m_Label = Make<CLabel>("Sum", m_Scene);
        m_On = MakeTimedScenario("On", 10.0f);
        m_Off = MakeTimedScenario("Off", 10.0f);
        ASSERT_TRUE(m_Battery && m_Link && m_Label && m_On && m_Off);
        m_Link->SetRequiredValue(5);
        m_Link->SetLabel(m_Label);
        m_Link->SetScenarios(m_On, m_Off);
        for (size_t i = 0; i < 2; ++i) {
            auto box = Make<CItemBox>("Box" + std::to_string(i), m_Scene);
            box->FindProperty("Item Pattern Name", "")->SetText("Cell");
            m_Link->SetBox(i, box);
            m_Boxes.push_back(box);
        }
        ListActions(m_Battery, {"OnFinished"});
    }
    std::shared_ptr<CItem> Insert(size_t box, const std::string& tag)
    {
        auto item = Make<CItem>("Cell" + std::to_string(m_Items++), m_Scene);
        item->SetTag(tag);
        item->SetCollectable(false);
        EXPECT_TRUE(m_Boxes[box]->InsertItem(item));
        return item;
    }
    size_t FinishedCount() const
    {
        size_t count = 0;
        for (const std::string& entry : MinigameLog())
            count += entry == "OnFinished" ? 1 : 0;
        return count;
    }

    std::shared_ptr<CBatteryMinigame> m_Battery;
    std::shared_ptr<CBatteryLink> m_Link;
    std::shared_ptr<CLabel> m_Label;
    std::shared_ptr<CScenario> m_On;
    std::shared_ptr<CScenario> m_Off;
    std::vector<std::shared_ptr<CItemBox>> m_Boxes;
    int m_Items = 0;
};

TEST_F(BatteryBoard, TwoTaggedItemsMakeTheSumTintTheBoxesAndTurnTheLinkOn)
{
    Insert(0, "2:255:0:0");
    m_Link->Update(0.1f);
    EXPECT_EQ(m_Link->GetSum(), 2);
    EXPECT_EQ(m_Label->GetText(), "2");
    EXPECT_FALSE(m_Link->IsOn()) << "an empty box blocks on";
    Insert(1, "3:0:0:255");
    m_Link->Update(0.1f);
    EXPECT_EQ(m_Link->GetSum(), 5);
    EXPECT_EQ(m_Label->GetText(), "5");
    EXPECT_TRUE(m_Link->IsOn());
    EXPECT_TRUE(m_On->IsPlaying());
    EXPECT_FALSE(m_Off->IsPlaying());
    EXPECT_FLOAT_EQ(m_Boxes[0]->GetColor().r, 255.0f * 0.003921569f);
    EXPECT_FLOAT_EQ(m_Boxes[0]->GetColor().b, 0.0f);
    EXPECT_FLOAT_EQ(m_Boxes[1]->GetColor().b, 255.0f * 0.003921569f);
    EXPECT_FLOAT_EQ(m_Boxes[1]->GetColor().r, 0.0f);

    m_Boxes[1]->ForgetInsertedItem();
    m_Link->Update(0.1f);
    EXPECT_FALSE(m_Link->IsOn());
    EXPECT_TRUE(m_Off->IsPlaying());
    EXPECT_EQ(m_Label->GetText(), "2");
    EXPECT_FLOAT_EQ(m_Boxes[1]->GetColor().r, 1.0f) << "an empty box is white";
}

TEST_F(BatteryBoard, AnItemWithoutAUsableTagCountsZeroInWhiteButFillsItsBox)
{
    m_Link->SetRequiredValue(3);
    Insert(0, "2:255:0");
    Insert(1, "3:0:0:0");
    m_Link->Update(0.1f);
    EXPECT_EQ(m_Link->GetSum(), 3);
    EXPECT_TRUE(m_Link->IsOn());
    EXPECT_FLOAT_EQ(m_Boxes[0]->GetColor().g, 1.0f);
}

TEST_F(BatteryBoard, RequiredZeroWithEmptyBoxesStaysOffAndTheLinkWorksOnlyOnChanges)
{
    m_Link->SetRequiredValue(0);
    for (int frame = 0; frame < 3; ++frame)
        m_Link->Update(0.1f);
    EXPECT_FALSE(m_Link->IsOn());
    EXPECT_FALSE(m_On->IsPlaying());

    Insert(0, "1:0:0:0");
    m_Link->Update(0.1f);
    m_Label->SetText("changed by the map");
    m_Link->Update(0.1f);
    EXPECT_EQ(m_Label->GetText(), "changed by the map") << "no change, no work";
}

TEST_F(BatteryBoard, HeadlessBothItemsInsertedFinishOnceInTheNextActiveFrame)
{
    m_Map->Update(0.1f);
    m_Battery->StartMinigame();
    m_Map->Update(0.1f);
    Insert(0, "2:255:0:0");
    Insert(1, "3:0:0:255");
    EXPECT_FALSE(m_Battery->IsFinished());
    m_Map->Update(0.1f);
    EXPECT_TRUE(m_Battery->IsFinished());
    m_Map->Update(0.1f);
    EXPECT_EQ(FinishedCount(), 1u);
}

TEST_F(BatteryBoard, LinksOutsideTheMinigameDoNotCountAndNoLinkNeverWins)
{
    auto outside = Make<CBatteryLink>("Outside", m_Scene);
    ASSERT_TRUE(outside);
    m_Battery->StartMinigame();
    m_Map->Update(0.1f);
    ASSERT_EQ(m_Battery->GetLinks().size(), 1u);
    EXPECT_EQ(m_Battery->GetLinks()[0], m_Link);

    StartOver();
    m_Map->RemoveObject(m_Link);
    m_Battery->StartMinigame();
    for (int frame = 0; frame < 3; ++frame)
        m_Map->Update(0.1f);
    EXPECT_TRUE(m_Battery->GetLinks().empty());
    EXPECT_FALSE(m_Battery->IsFinished());
}

TEST_F(BatteryBoard, ASkipFinishesWithoutTouchingTheLinks)
{
    m_Battery->StartMinigame();
    m_Battery->SkipMinigame();
    EXPECT_TRUE(m_Battery->IsFinished());
    EXPECT_EQ(m_Link->GetSum(), 0);
    EXPECT_FALSE(m_Link->IsOn());
}

// A cell inserted before a save stays in its box and counted after the
// load, and the second cell wins the game.
TEST_F(BatteryBoard, ACellInsertedBeforeASaveCountsAfterTheLoad)
{
    Insert(0, "2:255:0:0");
    WireRoom(m_Battery);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    MinigamePlayTest::Frame();
    SaveAndLoad();
    Enter();
    MinigamePlayTest::Frames(2);
    m_Link = Find<CBatteryLink>("Scene.Battery.Link");
    m_Boxes = {Find<CItemBox>("Scene.Box0"), Find<CItemBox>("Scene.Box1")};
    ASSERT_TRUE(m_Link && m_Boxes[0] && m_Boxes[1]);
    ASSERT_TRUE(m_Boxes[0]->GetInsertedItem()) << "the cell is stored with its box";
    EXPECT_EQ(m_Link->GetSum(), 2);
    EXPECT_EQ(Find<CLabel>("Scene.Sum")->GetText(), "2");
    EXPECT_FALSE(m_Link->IsOn());

    Insert(1, "3:0:0:255");
    MinigamePlayTest::Frames(2);
    EXPECT_TRUE(m_Link->IsOn());
    EXPECT_TRUE(Find<CScenario>("On")->IsPlaying());
    EXPECT_TRUE(Find<CBatteryMinigame>("Scene.Battery")->IsFinished());
}

// Two cells in the bag and a link of two boxes that needs 5: the cell worth
// 2 taken from the bag and put in the first box leaves the link off, the
// cell worth 3 in the second turns it on and wins once.
const bool kBatteryPlayed = AddBoardPlay({
    "Battery",
    [](BoardPlayTest& t) {
        auto battery = t.Make<CBatteryMinigame>("Battery", t.Scene());
        auto panel = t.Placed<CWidget>("Panel", t.Scene(), {100.0f, 100.0f}, {300.0f, 200.0f});
        ASSERT_TRUE(battery && panel);
        auto link = t.Make<CBatteryLink>("Link", battery);
        auto label = t.Make<CLabel>("Sum", panel);
        ASSERT_TRUE(link && label);
        link->SetRequiredValue(5);
        link->SetLabel(label);
        link->SetScenarios(t.MakeTimedScenario("On", 10.0f), t.MakeTimedScenario("Off", 10.0f));
        auto bag = t.Make<CInventory>("Bag", t.Scene());
        ASSERT_TRUE(bag);
        bag->SetPosition({600.0f, 500.0f});
        SetLibraryField(bag, "Can Be Closed", "0");
        const char* tags[] = {"2:255:0:0", "3:0:0:255"};
        for (size_t i = 0; i < 2; ++i) {
            auto box = t.Make<CItemBox>("Box" + std::to_string(i), panel);
            ASSERT_TRUE(box);
            box->FindProperty("Item Pattern Name", "")->SetText("Cell");
            box->SetPosition({40.0f + 120.0f * static_cast<float>(i), 60.0f});
            box->SetWidth(60.0f);
            box->SetHeight(60.0f);
            link->SetBox(i, box);
            auto slot = t.Make<CInventorySlot>("Slot" + std::to_string(i), bag);
            auto item = t.Make<CItem>("Cell" + std::to_string(i), t.Scene());
            ASSERT_TRUE(slot && item);
            slot->SetPosition({100.0f * static_cast<float>(i), 0.0f});
            slot->SetWidth(80.0f);
            slot->SetHeight(80.0f);
            item->SetTag(tags[i]);
            ASSERT_TRUE(slot->AssignItem(item));
        }
        t.ListActions(battery, {"OnFinished"});
        t.WireRoom(battery);
    },
    {"Scene.Panel"},
    [](BoardPlayTest& t) {
        auto insert = [&t](int cell) {
            const std::string number = std::to_string(cell);
            return Kelvo::Test::SPlayStep{"cell " + number + " taken from the bag and put in its box",
                                          [&t, number] {
                                              // The bag closes up its slots as cells leave.
                                              auto cell = t.At<CItem>("Scene.Cell" + number);
                                              std::string slot;
                                              for (const char* name : {"Slot0", "Slot1"})
                                                  if (t.At<CInventorySlot>(std::string("Scene.Bag.") + name)
                                                          ->GetItem() == cell)
                                                      slot = std::string("Scene.Bag.") + name;
                                              ASSERT_FALSE(slot.empty()) << "the cell is in no slot";
                                              t.ClickOn(slot);
                                              t.MouseMove(t.Centre("Scene.Panel.Box" + number));
                                              t.ClickOn("Scene.Panel.Box" + number);
                                          },
                                          2};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            insert(0),
            {"the link sums 2 and stays off",
             [&t] {
                 EXPECT_EQ(t.At<CBatteryLink>("Scene.Battery.Link")->GetSum(), 2);
                 EXPECT_EQ(t.At<CLabel>("Scene.Panel.Sum")->GetText(), "2");
                 EXPECT_FALSE(t.At<CBatteryLink>("Scene.Battery.Link")->IsOn());
                 EXPECT_FALSE(t.At<CBatteryMinigame>("Scene.Battery")->IsFinished());
             }},
            Kelvo::Test::Wait(200, "the bag closes up"),
            {"the bag holds cell 1 alone, in its first place",
             [&t] {
                 // The slots grown from the first one hold nothing of its.
                 auto bag = t.At<CInventory>("Scene.Bag");
                 int holding = 0;
                 for (int index = 0; index < bag->GetChildCount(); ++index) {
                     auto slot = std::dynamic_pointer_cast<CInventorySlot>(bag->GetChild(index));
                     if (!slot || !slot->GetItem())
                         continue;
                     ++holding;
                     EXPECT_EQ(slot->GetItem()->GetName(), "Cell1") << slot->GetName();
                     EXPECT_EQ(slot->GetPosition().x, 0.0f) << slot->GetName();
                 }
                 EXPECT_EQ(holding, 1) << "slots holding a cell";
             }},
            insert(1),
            Kelvo::Test::Wait(200, "the bag closes up"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_TRUE(t.At<CItemBox>("Scene.Panel.Box0")->GetInsertedItem());
        EXPECT_TRUE(t.At<CItemBox>("Scene.Panel.Box1")->GetInsertedItem());
        EXPECT_EQ(t.At<CBatteryLink>("Scene.Battery.Link")->GetSum(), 5);
        EXPECT_TRUE(t.At<CBatteryLink>("Scene.Battery.Link")->IsOn());
        EXPECT_TRUE(t.At<CBatteryMinigame>("Scene.Battery")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
