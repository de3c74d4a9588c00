#include "tests/support/HOTestSupport.h"

#include "core/base/Random.h"
#include "core/engine/interface/MeskServices.h"
#include "game/hidden_object/HOItemFindLogic.h"
#include "game/hidden_object/HOItemFindSearch.h"
#include "graphics/interface/IGfxFont.h"
#include "tests/support/Scene2DDoubles.h"

#include <gmock/gmock.h>

#include <set>

namespace Kelvo::test {
namespace {

using ::testing::ElementsAre;

// Ten pixels a byte, lines 20 apart.
class CSearchFont : public IGfxFont
{
public:
    std::int32_t GetSize() override { return 20; }
    std::int32_t GetGenerationSize() override { return 20; }
    std::int32_t GetAscent() override { return 16; }
    std::int32_t GetDescent() override { return -4; }
    std::int32_t GetLineSpacing() override { return 20; }
    std::int32_t GetHeight() override { return 20; }
    std::int32_t GetMetricA() override { return 16; }
    std::int32_t GetMetricB() override { return -4; }
    std::int32_t GetMetricSpan() override { return 20; }
    bool HasShadow() override { return false; }
    const vec2& GetShadowOffset() override { return m_Offset; }
    const color& GetShadowColor() override { return m_Colour; }
    void GetCharAdvances(const std::string&, std::int32_t, float*, float*) override {}
    float GetTextWidth(const std::string& text, float*, float*) override { return 10.0f * static_cast<float>(text.size()); }
    float MeasureText(std::int32_t count, const std::string&, float*, float*) override
    {
        return 10.0f * static_cast<float>(count);
    }
    void Reload() override {}

private:
    vec2 m_Offset{0.0f, 0.0f};
    color m_Colour{0.0f, 0.0f, 0.0f, 1.0f};
};

// Answers the search font by the list's "Font" name.
class CSearchRenderer : public CSceneRendererDouble
{
public:
    std::shared_ptr<IGfxFont> GetFont(const std::string& name) override { return name == "Labels" ? m_Font : nullptr; }

    std::shared_ptr<CSearchFont> m_Font = std::make_shared<CSearchFont>();
};

class HOItemSearchTest : public HOTest
{
protected:
    void SetUp() override
    {
        HOTest::SetUp();
        MeskServices().m_Renderer = m_Renderer;
        m_List = MakeList();
        SetField(m_List, "Font", "Labels");
        m_List->SetWidth(1000.0f);
        m_List->SetHeight(200.0f);
        SeedRandom(3);
    }

    void TearDown() override
    {
        MeskServices().m_Renderer.reset();
        HOTest::TearDown();
    }

    std::shared_ptr<CHOItem> Free(const std::string& name, const std::string& key, int difficulty = 0)
    {
        auto item = MakeItem(name, key, nullptr);
        SetField(item, "Item difficulty", std::to_string(difficulty));
        return item;
    }

    // Records of items named by the keys.
    HOItemFindOrdering Records(const std::vector<std::string>& keys)
    {
        std::vector<std::shared_ptr<CHOItemBase>> items;
        for (const std::string& key : keys)
            items.push_back(Free("Item" + std::to_string(m_Made++), key));
        HOItemFindOrdering records;
        CHOItemFindPopulation::MakeItemRecords(items, m_Renderer->m_Font, records);
        return records;
    }

    static std::vector<std::string> Labels(const HOItemFindOrdering& records)
    {
        std::vector<std::string> labels;
        for (const auto& record : records)
            labels.push_back(record->GetLabel());
        return labels;
    }

    static std::vector<std::string> Names(const std::vector<std::weak_ptr<CHOItemBase>>& items)
    {
        std::vector<std::string> names;
        for (const auto& entry : items)
            names.push_back(entry.lock() ? entry.lock()->GetName() : "-");
        return names;
    }

    std::shared_ptr<CSearchRenderer> m_Renderer = std::make_shared<CSearchRenderer>();
    std::shared_ptr<CHOInventory> m_List;
    int m_Made = 0;
};

TEST_F(HOItemSearchTest, OneRecordStandsForEveryCopyOfANameAndMeasuresItsWidestLabel)
{
    const HOItemFindOrdering records = Records({"Cup", "Key", "Cup", "", "Cup"});
    EXPECT_THAT(Labels(records), ElementsAre("Cup 3/3", "Key", "HO NO NAME"));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->GetItem()->GetName(), "Item0") << "the first item of the name";
    EXPECT_FLOAT_EQ(records[0]->GetLabelWidth(), 70.0f);
    EXPECT_EQ(records[0]->GetLineSpacing(), 20);

    HOItemFindOrdering unmeasured;
    CHOItemFindPopulation::MakeItemRecords({records[1]->GetItem()}, nullptr, unmeasured);
    ASSERT_EQ(unmeasured.size(), 1u);
    EXPECT_EQ(unmeasured[0]->GetLabelWidth(), 0.0f) << "without a font every label fits";
    EXPECT_EQ(unmeasured[0]->GetLineSpacing(), 0);
}

TEST_F(HOItemSearchTest, EachSceneTakesItsSliceAfterTheNamesItOwns)
{
    auto first = MakeScene("First", 4);
    auto second = MakeScene("Second", 3);
    SetField(second, "Order Number", "2");
    auto own = MakeItem("Own", "Own", second);
    second->OnLoad();
    std::vector<std::shared_ptr<CHOItemBase>> candidates;
    for (int i = 0; i < 7; ++i)
        candidates.push_back(Free("C" + std::to_string(i), "C" + std::to_string(i)));
    CHOItemFindPopulation population(1, 2, candidates, {first, second}, m_List, m_Renderer->m_Font);
    HOItemFindOrdering ordering;
    CHOItemFindPopulation::MakeItemRecords(candidates, m_Renderer->m_Font, ordering);

    HOItemFindOrdering slice;
    population.GetSpace().GetInstanceItems(ordering, 0, slice);
    EXPECT_THAT(Labels(slice), ElementsAre("C0", "C1", "C2", "C3"));
    population.GetSpace().GetInstanceItems(ordering, 1, slice);
    EXPECT_THAT(Labels(slice), ElementsAre("Own", "C4", "C5")) << "the owned name counts against the slice";

    HOItemFindOrdering taken;
    CHOItemFindInstanceSpace::TakeInstanceItems(ordering, 5, 4, taken);
    EXPECT_THAT(Labels(taken), ElementsAre("C5", "C6")) << "cut at the end";
    CHOItemFindInstanceSpace::TakeInstanceItems(ordering, 9, 2, taken);
    EXPECT_TRUE(taken.empty());
}

TEST_F(HOItemSearchTest, CrossoverKeepsAHeadAndFillsFromTheOtherParentInItsOrder)
{
    const HOItemFindOrdering records = Records({"A", "B", "C"});
    const CHOItemFindSolution a{5.0f, {records[0], records[1], records[2]}};
    const CHOItemFindSolution b{6.0f, {records[2], records[0], records[1]}};
    CHOItemFindSolution child1;
    CHOItemFindSolution child2;
    CHOItemFindPopulation::CrossoverAt(a, b, 0, child1, child2);
    EXPECT_EQ(child1.m_Ordering, b.m_Ordering);
    EXPECT_EQ(child2.m_Ordering, a.m_Ordering);
    EXPECT_EQ(child1.m_Fitness, CHOItemFindSolution::kUnscored);

    CHOItemFindPopulation::CrossoverAt(a, b, 1, child1, child2);
    EXPECT_THAT(Labels(child1.m_Ordering), ElementsAre("A", "C", "B"));
    EXPECT_THAT(Labels(child2.m_Ordering), ElementsAre("C", "A", "B"));
}

TEST_F(HOItemSearchTest, MutationExchangesTwoEntriesUnlessThereIsOnlyOne)
{
    const HOItemFindOrdering records = Records({"A", "B", "C", "D"});
    const CHOItemFindSolution single{3.0f, {records[0]}};
    const CHOItemFindSolution kept = CHOItemFindPopulation::Mutate(single);
    EXPECT_EQ(kept.m_Ordering, single.m_Ordering);

    const CHOItemFindSolution whole{3.0f, records};
    const CHOItemFindSolution mutated = CHOItemFindPopulation::Mutate(whole);
    EXPECT_EQ(mutated.m_Fitness, CHOItemFindSolution::kUnscored);
    int moved = 0;
    for (size_t i = 0; i < records.size(); ++i)
        moved += mutated.m_Ordering[i] != records[i] ? 1 : 0;
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(std::set<std::shared_ptr<CHOItemFindItem>>(mutated.m_Ordering.begin(), mutated.m_Ordering.end()),
              std::set<std::shared_ptr<CHOItemFindItem>>(records.begin(), records.end()));
}

TEST_F(HOItemSearchTest, TheLayoutScoreIsTheRoomLeftOrTheSmallestOverflow)
{
    m_List->SetWidth(100.0f);
    m_List->SetHeight(100.0f);
    const CHOItemFindInstance evaluator(m_List);
    // Two labels of 30 side by side need 30 + 30 + 0.5 x 30 of margin.
    EXPECT_FLOAT_EQ(evaluator.EvaluateLayout(Records({"abc", "def"})), 25.0f);
    // The widest label alone overflows every column count.
    EXPECT_FLOAT_EQ(evaluator.EvaluateLayout(Records({"abcdefghijklmno", "a", "b"})), -50.0f);
    EXPECT_FLOAT_EQ(evaluator.EvaluateLayout({}), -1000.0f);
    // Rows of 20 + 0.2 x 20 do not fit a height of 20.
    m_List->SetHeight(20.0f);
    EXPECT_FLOAT_EQ(evaluator.EvaluateLayout(Records({"abc", "def"})), -1000.0f);
    // One column at most: the two labels stack.
    m_List->SetHeight(100.0f);
    SetField(m_List, "Max label columns count", "1");
    EXPECT_FLOAT_EQ(evaluator.EvaluateLayout(Records({"abc", "def"})), 70.0f);
}

TEST_F(HOItemSearchTest, AFittingSliceScoresItsDistanceFromTheDifficultyMix)
{
    auto scene = MakeScene("Scene", 10);
    std::vector<std::shared_ptr<CHOItemBase>> ordinary;
    std::vector<std::shared_ptr<CHOItemBase>> mixed;
    for (int i = 0; i < 10; ++i) {
        ordinary.push_back(Free("O" + std::to_string(i), "O" + std::to_string(i)));
        mixed.push_back(Free("M" + std::to_string(i), "M" + std::to_string(i), i < 7 ? 0 : i < 9 ? 1 : 2));
    }
    CHOItemFindPopulation population(1, 2, ordinary, {scene}, m_List, m_Renderer->m_Font);
    HOItemFindOrdering records;
    CHOItemFindPopulation::MakeItemRecords(ordinary, m_Renderer->m_Font, records);
    EXPECT_FLOAT_EQ(population.GetSpace().Evaluate(records), 1.0f - 0.6f / 2.4f);
    CHOItemFindPopulation::MakeItemRecords(mixed, m_Renderer->m_Font, records);
    EXPECT_NEAR(population.GetSpace().Evaluate(records), 1.0f, 1e-6f) << "70 % ordinary, 20 % medium, 10 % hard";

    m_List->SetWidth(10.0f);
    EXPECT_LT(population.GetSpace().Evaluate(records), 0.0f) << "labels that do not fit score their overflow";
}

TEST_F(HOItemSearchTest, TheMapsScenesGetTheirItemsOnceAndRememberThem)
{
    SetField(m_List, "Use old logic", "0");
    auto first = MakeScene("First", 2);
    auto second = MakeScene("Second", 1);
    SetField(second, "Order Number", "2");
    auto own = MakeItem("Own", "Own", first);
    first->OnLoad();
    second->OnLoad();
    auto ownCopy = Free("OwnCopy", "Own");
    auto bellA = Free("BellA", "Bell");
    auto bellB = Free("BellB", "Bell");
    Free("Lamp", "Lamp");
    m_Map->Activate();
    first->StartHoGame();

    ASSERT_TRUE(first->IsItemsAssigned());
    ASSERT_TRUE(second->IsItemsAssigned());
    std::vector<std::weak_ptr<CHOItemBase>> firstItems;
    first->GetItemsToCollect(firstItems);
    std::vector<std::weak_ptr<CHOItemBase>> secondItems;
    second->GetItemsToCollect(secondItems);
    const std::vector<std::string> firstNames = Names(firstItems);
    const std::vector<std::string> secondNames = Names(secondItems);
    ASSERT_GE(firstNames.size(), 3u);
    EXPECT_EQ(firstNames[0], "Own");
    EXPECT_EQ(firstNames[1], "OwnCopy") << "the other objects of an own name follow it";
    // The free names Bell (two copies) and Lamp went one to each scene.
    std::vector<std::string> all = firstNames;
    all.insert(all.end(), secondNames.begin(), secondNames.end());
    EXPECT_THAT(all, ::testing::UnorderedElementsAre("Own", "OwnCopy", "BellA", "BellB", "Lamp"));
    EXPECT_EQ(first->GetRealItemsToFind(), static_cast<int32_t>(firstNames.size()));
    EXPECT_EQ(second->GetRealItemsToFind(), static_cast<int32_t>(secondNames.size()));
    EXPECT_EQ(Names(m_List->GetItems()), firstNames);
    EXPECT_EQ(ownCopy->GetHOInstance(), first);
    EXPECT_EQ(bellA->GetHOInstance(), bellB->GetHOInstance()) << "copies are chosen together";

    // A later entry reuses the remembered items.
    m_List->Leave();
    first->StartHoGame();
    EXPECT_EQ(Names(m_List->GetItems()), firstNames);
}

TEST_F(HOItemSearchTest, OneSeedGivesOneChoice)
{
    auto scene = MakeScene("Scene", 4);
    for (int i = 0; i < 12; ++i)
        Free("Item" + std::to_string(i), "K" + std::to_string(i), i % 3);
    CHOItemFindLogic logic(m_List);
    std::vector<std::vector<std::shared_ptr<CHOItemBase>>> draws(2);
    for (auto& chosen : draws) {
        SeedRandom(99);
        logic.ChooseAdditionalItems(4, chosen, {}, scene);
    }
    EXPECT_EQ(draws[0].size(), 4u);
    EXPECT_EQ(draws[0], draws[1]);
}

TEST_F(HOItemSearchTest, WithoutHarderCandidatesTheOrdinaryOnesTakeTheWholeCount)
{
    auto scene = MakeScene("Scene", 10);
    for (int i = 0; i < 6; ++i)
        Free("Item" + std::to_string(i), "K" + std::to_string(i));
    CHOItemFindLogic logic(m_List);
    std::vector<std::shared_ptr<CHOItemBase>> chosen;
    logic.ChooseAdditionalItems(5, chosen, {}, scene);
    EXPECT_EQ(chosen.size(), 5u) << "the targets of 1 medium and 1 hard find no candidates";
    chosen.clear();
    logic.ChooseAdditionalItems(9, chosen, {}, scene);
    EXPECT_EQ(chosen.size(), 6u) << "cut to the candidates";
}

} // namespace
} // namespace Kelvo::test
