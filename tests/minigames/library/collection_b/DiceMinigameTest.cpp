// The dice: sides turned by clicks, locks, the editor's bounds, the links'
// good and bad pictures, the win in the frame after the last turn, the skip
// to the stored sides and the dice closed to input once finished.
#include "minigames/library/collection_b/DiceMinigame.h"

#include "core/reflection/Property.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Kelvo::test {
namespace {

class DiceBoard : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Dice = Make<CDiceMinigame>("Dice", m_Scene);
        ASSERT_TRUE(m_Dice);
        ListActions(m_Dice, {"OnFinished"});
    }
    std::shared_ptr<CDiceObject> MakeDie(const std::string& name, size_t sides, uint32_t value,
                                         const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto die = Make<CDiceObject>(name, parent ? parent : m_Dice);
        for (size_t side = 0; side < sides; ++side)
            die->Textures().push_back(name + "_" + std::to_string(side) + ".png");
        die->SetValue(value);
        return die;
    }
    std::shared_ptr<CDiceLink> MakeLink(const std::string& name, const std::shared_ptr<CDiceObject>& first,
                                        const std::shared_ptr<CDiceObject>& second, uint32_t sum)
    {
        auto link = Make<CDiceLink>(name, m_Dice);
        link->SetDice(first, second);
        link->SetSum(sum);
        link->SetTextures("good.png", "bad.png");
        return link;
    }
    void Start()
    {
        m_Dice->StartMinigame();
        ASSERT_TRUE(m_Dice->IsActive());
    }
    static void Click(const std::shared_ptr<CDiceObject>& die, int32_t kind = CLICK_LEFT)
    {
        die->OnClick(kind, vec2());
    }
    size_t FinishedCount() const
    {
        size_t count = 0;
        for (const std::string& entry : MinigameLog())
            count += entry == "OnFinished" ? 1 : 0;
        return count;
    }

    std::shared_ptr<CDiceMinigame> m_Dice;
};

TEST_F(DiceBoard, LeftClicksAndTouchesTurnADieRoundItsSidesOtherClicksAndLocksDoNot)
{
    auto die = MakeDie("D", 6, 0);
    std::vector<uint32_t> seen;
    for (int click = 0; click < 6; ++click) {
        Click(die, click % 2 ? CLICK_TOUCH : CLICK_LEFT);
        seen.push_back(die->GetValue());
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(die->GetTextureName(), "D_0.png");
    Click(die, CLICK_RIGHT);
    Click(die, CLICK_MIDDLE);
    EXPECT_EQ(die->GetValue(), 0u);
    die->SetLocked(true);
    Click(die);
    EXPECT_EQ(die->GetValue(), 0u);

    auto blank = MakeDie("Blank", 0, 0);
    Click(blank);
    EXPECT_EQ(blank->GetValue(), 0u) << "a die without sides stays at 0";
    EXPECT_TRUE(blank->GetTextureName().empty());
}

TEST_F(DiceBoard, EditedValuesThatNameNoSideBecomeZero)
{
    auto die = MakeDie("D", 3, 0);
    struct SEditCase
    {
        const char* field;
        uint32_t value;
        uint32_t kept;
    };
    const SEditCase cases[] = {{"Dice value", 2, 2}, {"Dice value", 3, 0}, {"Dice value to show on skip", 7, 0}};
    for (const SEditCase& c : cases) {
        std::shared_ptr<IProperty> property = die->FindProperty(c.field, "");
        ASSERT_TRUE(property);
        property->SetText(std::to_string(c.value));
        die->OnPropertyChanged(CDiceObject::GetStaticTypeInfo()->FindField(c.field));
        EXPECT_EQ(property->GetText(), std::to_string(c.kept)) << c.field << " " << c.value;
    }
    EXPECT_EQ(die->GetTextureName(), "D_0.png");
}

TEST_F(DiceBoard, ALinkShowsItsPictureByTheSumAndKeepsItWhileADieIsMissing)
{
    auto a = MakeDie("A", 6, 2);
    auto b = MakeDie("B", 6, 3);
    auto link = MakeLink("L", a, b, 5);
    EXPECT_TRUE(link->CheckSum());
    EXPECT_EQ(link->GetTextureName(), "good.png");
    Click(a);
    EXPECT_FALSE(link->CheckSum());
    EXPECT_EQ(link->GetTextureName(), "bad.png");
    link->SetDice(a, nullptr);
    link->SetTextureName("kept.png");
    EXPECT_FALSE(link->CheckSum());
    EXPECT_EQ(link->GetTextureName(), "kept.png");
}

TEST_F(DiceBoard, HeadlessTwoClicksMakeTheSumAndTheNextUpdateFinishesOnce)
{
    auto first = MakeDie("First", 3, 0);
    auto second = MakeDie("Second", 3, 1);
    MakeLink("L", first, second, 3);
    Start();
    m_Map->Update(0.1f);
    EXPECT_FALSE(m_Dice->IsFinished());
    Click(first);
    Click(first);
    EXPECT_FALSE(m_Dice->IsFinished()) << "the test runs in the frame";
    m_Map->Update(0.1f);
    EXPECT_TRUE(m_Dice->IsFinished());
    m_Map->Update(0.1f);
    EXPECT_EQ(FinishedCount(), 1u);
    EXPECT_TRUE(first->IsNoInput() && second->IsNoInput()) << "finished dice take no input";
}

// Played as a player meets it: the room starts the board, the dice are
// clicked through the input queue, a save in the middle keeps their sides
// and the links' pictures, and the click that makes the sum wins once.
TEST_F(DiceBoard, DiceClickedThroughTheInputQueueKeepTheirSidesOverASaveAndWin)
{
    auto first = MakeDie("First", 4, 0);
    auto second = MakeDie("Second", 4, 1);
    auto link = MakeLink("L", first, second, 4);
    for (const auto& die : {first, second}) {
        die->SetWidth(50.0f);
        die->SetHeight(50.0f);
    }
    first->SetPosition(vec2(300.0f, 300.0f));
    second->SetPosition(vec2(400.0f, 300.0f));
    link->SetPosition(vec2(350.0f, 450.0f));
    WireRoom(m_Dice);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    m_Dice = Find<CDiceMinigame>("Scene.Dice");
    ASSERT_TRUE(m_Dice && m_Dice->IsActive());
    MinigamePlayTest::Click(vec2(325.0f, 325.0f));
    MinigamePlayTest::Click(vec2(325.0f, 325.0f));
    EXPECT_EQ(Find<CDiceObject>("Scene.Dice.First")->GetValue(), 2u);
    EXPECT_EQ(Find<CDiceLink>("Scene.Dice.L")->GetTextureName(), "bad.png");

    SaveAndLoad();
    Enter();
    m_Dice = Find<CDiceMinigame>("Scene.Dice");
    EXPECT_EQ(Find<CDiceObject>("Scene.Dice.First")->GetValue(), 2u);
    EXPECT_EQ(Find<CDiceObject>("Scene.Dice.First")->GetTextureName(), "First_2.png");
    EXPECT_EQ(Find<CDiceLink>("Scene.Dice.L")->GetTextureName(), "bad.png");
    EXPECT_FALSE(m_Dice->IsFinished());
    MinigamePlayTest::Click(vec2(425.0f, 325.0f));
    Frames(2);
    EXPECT_EQ(Find<CDiceObject>("Scene.Dice.Second")->GetValue(), 2u);
    EXPECT_EQ(Find<CDiceLink>("Scene.Dice.L")->GetTextureName(), "good.png");
    EXPECT_TRUE(m_Dice->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(DiceBoard, DiceAndLinksAnywhereInTheMapCountAndEveryLinkMustBeGood)
{
    auto elsewhere = Make<CWidget>("Elsewhere", m_Scene);
    auto a = MakeDie("A", 6, 1, elsewhere);
    auto b = MakeDie("B", 6, 1);
    auto good = MakeLink("Good", a, b, 2);
    auto bad = MakeLink("Bad", a, b, 4);
    Start();
    ASSERT_EQ(m_Dice->GetDice().size(), 2u);
    m_Map->Update(0.1f);
    EXPECT_FALSE(m_Dice->IsFinished());
    EXPECT_EQ(good->GetTextureName(), "good.png");
    EXPECT_EQ(bad->GetTextureName(), "bad.png") << "each link is refreshed";
}

TEST_F(DiceBoard, WithoutLinksTheBoardNeverFinishesByPlay)
{
    MakeDie("A", 6, 0);
    Start();
    for (int frame = 0; frame < 3; ++frame)
        m_Map->Update(0.1f);
    EXPECT_FALSE(m_Dice->IsFinished());
}

TEST_F(DiceBoard, ASkipShowsTheStoredSidesAndFinishesEvenWhenLinksFail)
{
    auto a = MakeDie("A", 6, 0);
    auto b = MakeDie("B", 6, 0);
    a->SetSkipValue(4);
    b->SetSkipValue(1);
    auto good = MakeLink("Good", a, b, 5);
    auto bad = MakeLink("Bad", a, b, 6);
    Start();
    m_Dice->SkipMinigame();
    EXPECT_TRUE(m_Dice->IsFinished());
    EXPECT_EQ(FinishedCount(), 1u);
    EXPECT_EQ(a->GetValue(), 4u);
    EXPECT_EQ(a->GetTextureName(), "A_4.png");
    EXPECT_EQ(b->GetTextureName(), "B_1.png");
    EXPECT_EQ(good->GetTextureName(), "good.png");
    EXPECT_EQ(bad->GetTextureName(), "bad.png");
}

// Three dice of four sides on a tray, all on their first side, and two
// links: A and B must make 3, B and C 4. A turned twice and B once make the
// first link good; C turned three times makes the second and wins once.
const bool kDicePlayed = AddBoardPlay({
    "Dice",
    [](BoardPlayTest& t) {
        auto dice = t.Make<CDiceMinigame>("Dice", t.Scene());
        auto table = t.Placed<CWidget>("Table", t.Scene(), {100.0f, 100.0f}, {300.0f, 200.0f});
        ASSERT_TRUE(dice && table);
        auto tray = t.Placed<CWidget>("Tray", table, {20.0f, 20.0f}, {260.0f, 160.0f});
        t.ListActions(dice, {"OnFinished"});
        std::shared_ptr<CDiceObject> made[3];
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            made[i] = t.Make<CDiceObject>(names[i], tray);
            for (int side = 0; side < 4; ++side)
                made[i]->Textures().push_back(std::string(names[i]) + "_" + std::to_string(side) + ".png");
            made[i]->SetValue(0);
            made[i]->SetPosition({20.0f + 80.0f * static_cast<float>(i), 20.0f});
            made[i]->SetWidth(50.0f);
            made[i]->SetHeight(50.0f);
        }
        for (const auto& [name, first, second, sum] :
             {std::tuple{"AB", 0, 1, 3u}, std::tuple{"BC", 1, 2, 4u}}) {
            auto link = t.Make<CDiceLink>(name, tray);
            link->SetDice(made[first], made[second]);
            link->SetSum(sum);
            link->SetTextures("good.png", "bad.png");
            link->SetPosition({60.0f + 80.0f * static_cast<float>(first), 100.0f});
        }
        t.WireRoom(dice);
    },
    {"Scene.Table", "Scene.Table.Tray"},
    [](BoardPlayTest& t) {
        auto links = [&t](const char* what, const char* ab, const char* bc) {
            return Kelvo::Test::SPlayStep{what, [&t, ab, bc] {
                                              EXPECT_EQ(t.At<CDiceLink>("Scene.Table.Tray.AB")->GetTextureName(), ab);
                                              EXPECT_EQ(t.At<CDiceLink>("Scene.Table.Tray.BC")->GetTextureName(), bc);
                                              EXPECT_FALSE(t.At<CDiceMinigame>("Scene.Dice")->IsFinished());
                                          }};
        };
        auto turn = [&t](const char* die) {
            return BoardPlayTest::ClickStep(t, std::string("Scene.Table.Tray.") + die);
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            turn("A"), turn("A"), links("A on its third side", "bad.png", "bad.png"),
            turn("B"), links("A and B make 3", "good.png", "bad.png"),
            turn("C"), turn("C"), turn("C"), Kelvo::Test::Wait(2, "the board judged"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(t.At<CDiceObject>("Scene.Table.Tray.A")->GetValue(), 2u);
        EXPECT_EQ(t.At<CDiceObject>("Scene.Table.Tray.B")->GetValue(), 1u);
        EXPECT_EQ(t.At<CDiceObject>("Scene.Table.Tray.C")->GetValue(), 3u);
        EXPECT_EQ(t.At<CDiceObject>("Scene.Table.Tray.C")->GetTextureName(), "C_3.png");
        EXPECT_EQ(t.At<CDiceLink>("Scene.Table.Tray.BC")->GetTextureName(), "good.png");
        EXPECT_TRUE(t.At<CDiceMinigame>("Scene.Dice")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
