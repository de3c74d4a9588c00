#include "tests/support/HOTestSupport.h"

#include "core/base/Random.h"
#include "core/reflection/Property.h"
#include "game/map/HOInputLabels.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <gmock/gmock.h>

#include <map>

namespace Kelvo::test {
namespace {

class HOItemSelectionTest : public HOTest
{
protected:
    void SetUp() override
    {
        HOTest::SetUp();
        m_List = MakeList();
        SeedRandom(7);
    }

    std::shared_ptr<CHOItem> Candidate(const std::string& name, const std::string& key, int difficulty)
    {
        auto item = MakeItem(name, key, nullptr);
        SetField(item, "Item difficulty", std::to_string(difficulty));
        return item;
    }

    // The listed items' names, in list order.
    std::vector<std::string> ListedNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : m_List->GetItems())
            if (auto item = entry.lock())
                names.push_back(item->GetName());
        return names;
    }

    std::shared_ptr<CHOInventory> m_List;
};

TEST_F(HOItemSelectionTest, OwnItemsComeFirstAndTheDrawAimsAtTheDifficultyMix)
{
    auto scene = MakeScene("Scene", 5);
    MakeItem("Own1", "Cup", scene);
    MakeItem("Own2", "Cup", scene);
    MakeItem("Own3", "Key", scene);
    scene->OnLoad();
    for (int i = 0; i < 4; ++i)
        Candidate("Ordinary" + std::to_string(i), "O" + std::to_string(i), 0);
    for (int i = 0; i < 2; ++i) {
        Candidate("Medium" + std::to_string(i), "M" + std::to_string(i), 1);
        Candidate("Hard" + std::to_string(i), "H" + std::to_string(i), 2);
    }
    m_Map->Activate();
    scene->StartHoGame();

    const std::vector<std::string> names = ListedNames();
    ASSERT_EQ(names.size(), 6u) << "two own names leave three to draw";
    EXPECT_THAT(std::vector<std::string>(names.begin(), names.begin() + 3), ::testing::ElementsAre("Own1", "Own2", "Own3"));
    std::map<char, int> drawn;
    for (size_t i = 3; i < names.size(); ++i)
        ++drawn[names[i][0]];
    // Six names in all: one medium (6 x 0.2 + 0.5) and one hard (6 x 0.1 + 0.5).
    EXPECT_EQ(drawn['M'], 1);
    EXPECT_EQ(drawn['H'], 1);
    EXPECT_EQ(drawn['O'], 1);
    EXPECT_EQ(scene->GetRealItemsToFind(), 6);
    for (const auto& entry : m_List->GetItems())
        EXPECT_EQ(entry.lock()->GetHOInstance(), scene) << entry.lock()->GetName();
    EXPECT_FALSE(scene->IsItemsAssigned()) << "the old selection remembers nothing";
}

TEST_F(HOItemSelectionTest, ACopyOfADrawnNameJoinsWithoutUsingADraw)
{
    auto scene = MakeScene("Scene", 2);
    MakeItem("Own", "Cup", scene);
    scene->OnLoad();
    Candidate("BellA", "Bell", 0);
    Candidate("BellB", "Bell", 0);
    m_Map->Activate();
    scene->StartHoGame();
    EXPECT_THAT(ListedNames(), ::testing::UnorderedElementsAre("Own", "BellA", "BellB"));
    EXPECT_EQ(scene->GetRealItemsToFind(), 3);
}

TEST_F(HOItemSelectionTest, TooFewOrdinaryCandidatesLeaveTheRestToTheHarderClasses)
{
    auto scene = MakeScene("Scene", 4);
    scene->OnLoad();
    Candidate("Ordinary", "O", 0);
    Candidate("MediumA", "MA", 1);
    Candidate("MediumB", "MB", 1);
    Candidate("Hard", "H", 2);
    Candidate("Odd", "X", 7);
    m_Map->Activate();
    scene->StartHoGame();
    EXPECT_EQ(ListedNames().size(), 4u);
    EXPECT_EQ(scene->GetRealItemsToFind(), 4);
}

TEST_F(HOItemSelectionTest, AnAssignedSceneEntersWithItsRememberedItemsInOrder)
{
    auto scene = MakeScene("Scene", 5);
    auto a = MakeItem("A", "A", scene);
    Candidate("B", "B", 0);
    auto c = Candidate("C", "C", 0);
    scene->OnLoad();
    scene->SetItemsToCollect({c, a});
    SetField(scene, "ItemsAssigned", "1");
    SetField(scene, "RealHoItemsToFound", "2");
    m_Map->Activate();
    scene->StartHoGame();
    EXPECT_THAT(ListedNames(), ::testing::ElementsAre("C", "A"));
}

TEST_F(HOItemSelectionTest, ItemsToCollectReadFromTextSkipEmptyPieces)
{
    auto scene = MakeScene("Scene", 1);
    auto a = Candidate("A", "A", 0);
    auto b = Candidate("B", "B", 0);
    std::shared_ptr<IProperty> property = scene->FindProperty("ItemsToCollect", {});
    ASSERT_TRUE(property);
    scene->SetItemsToCollect({b, a});
    const std::string text = property->GetText();
    ASSERT_TRUE(property->SetText("|" + text + "||"));
    std::vector<std::weak_ptr<CHOItemBase>> items;
    scene->GetItemsToCollect(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].lock(), b);
    EXPECT_EQ(items[1].lock(), a);
}

TEST_F(HOItemSelectionTest, ANewItemIsActiveAndWaitsForItsSceneBeforeTakingInput)
{
    auto item = MakeItem("Item", "Cup", nullptr);
    EXPECT_TRUE(item->IsItemActive());
    EXPECT_TRUE(item->IsNoInput());
    auto scene = MakeScene("Scene", 1);
    item->SetHOInstance(scene);
    m_Map->Activate();
    scene->StartHoGame();
    EXPECT_FALSE(item->IsNoInput());
}

TEST_F(HOItemSelectionTest, SmallItemsWidenToTheLeastSizeUnderTheFinger)
{
    auto item = MakeItem("Item", "Cup", nullptr);
    item->SetWidth(10.0f);
    item->SetHeight(10.0f);
    // 1 cm at 96 dots per inch is about 37.8: the margin is about 13.9 a side.
    EXPECT_TRUE(item->HitTest(-10.0f, 5.0f));
    EXPECT_FALSE(item->HitTest(-20.0f, 5.0f));
    m_Project->m_Tap.m_MinimalItemSize = 2.0f;
    EXPECT_TRUE(item->HitTest(-20.0f, 5.0f));
    m_Project->m_HasTapSettings = false;
    EXPECT_FALSE(item->HitTest(-20.0f, 5.0f)) << "without tap settings the size is 1 cm";
    item->SetWidth(100.0f);
    EXPECT_EQ(item->GetTouchMargin(1.0f).x, 0.0f) << "a wide item needs no margin across";
}

TEST_F(HOItemSelectionTest, TheTutorialAdmitsTheLabelsOfTheRunningScenesItems)
{
    auto scene = MakeScene("Scene", 1);
    auto item = MakeItem("Item", "Cup", scene);
    scene->OnLoad();
    auto label = Make<CWidget>("Label", "CWidget");
    item->SetLinkedObject(label);
    IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
    ASSERT_TRUE(filter);
    constexpr int32_t kTutorialEntry = 10;
    filter->AddBlockedClass("CWidget", kTutorialEntry);
    std::shared_ptr<IHOInputLabels> labels = GetActiveHOInputLabels();
    ASSERT_TRUE(labels);
    labels->AllowItemsInInputFilter();
    EXPECT_FALSE(filter->IsObjectAllowed(label)) << "no scene runs";
    m_Map->Activate();
    scene->StartHoGame();
    labels->AllowItemsInInputFilter();
    // The running list links the item to the label it made.
    std::shared_ptr<CHierarchyObject> shown = item->GetLinkedObject();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetName(), "mojLabel");
    EXPECT_TRUE(filter->IsObjectAllowed(shown));
    filter->ClearEntry(kTutorialEntry);
}

} // namespace
} // namespace Kelvo::test
