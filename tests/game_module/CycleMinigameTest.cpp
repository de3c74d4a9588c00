// The cycle puzzle: a path moves the items of its slots at once, its
// scenarios show the move, and the puzzle is won once no move plays and
// every slot holds a solution item.
#include "game_module/CycleMinigame.h"

#include "core/reflection/Property.h"
#include "scenario/Track.h"
#include "tests/game_module/GameMinigameSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

using CycleEvents = std::vector<std::string>;

// Slots A, B, C holding items a, b, c; path P moves A to B, B to C and C to A
// with 0.1 s scenarios; the solution is A: c, B: a, C: b.
class CycleMinigame : public GameMinigameTest
{
protected:
    void SetUp() override
    {
        GameMinigameTest::SetUp();
        m_Game = Make<CCycleMinigame>("Cycle", m_Scene);
        auto slots = Make<CWidget>("Slots", m_Game);
        auto paths = Make<CWidget>("Paths", m_Game);
        m_Items = Make<CWidget>("Items", m_Scene);
        Refer(m_Game, "Slot Parent", slots);
        Refer(m_Game, "Path Parent", paths);
        Record(m_Game, {"OnFinished"});
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            m_Slots[i] = Make<CCycleSlot>(names[i], slots);
            m_Slots[i]->SetPosition(vec2(100.0f * static_cast<float>(i + 1), 50.0f));
            m_Slots[i]->SetRotation(0.25f * static_cast<float>(i));
            m_ItemsByIndex[i] = Make<CMinigameObject>(std::string(1, static_cast<char>('a' + i)), m_Items);
            Refer(m_Slots[i], "Current Item", m_ItemsByIndex[i]);
            Record(m_Slots[i], {"OnSolved", "OnDissolved"});
        }
        ReferAll(m_Slots[0], "Solution Items", {m_ItemsByIndex[2]});
        ReferAll(m_Slots[1], "Solution Items", {m_ItemsByIndex[0]});
        ReferAll(m_Slots[2], "Solution Items", {m_ItemsByIndex[1]});
        m_Path = Make<CCyclePath>("P", paths);
        for (int i = 0; i < 3; ++i) {
            auto move = MakeTimedScenario<CCycleScenario>(std::string("P") + names[i], 0.1f, m_Path);
            Refer(move, "Source Slot", m_Slots[i]);
            Refer(move, "Target Slot", m_Slots[(i + 1) % 3]);
        }
    }

    // As a map wires it: a button at (500, 500), 50 by 50, whose click the
    // map connects to the path's "CycleMove"; the puzzle read back and started.
    std::shared_ptr<CCycleMinigame> PlayWithTurnButton()
    {
        auto button = Make<CWidget>("Turn", m_Scene);
        button->SetPosition(vec2(500.0f, 500.0f));
        button->SetWidth(50.0f);
        button->SetHeight(50.0f);
        EXPECT_TRUE(button->ConnectTrigger("OnClick", m_Path, "CycleMove"));
        PlayThroughInput();
        auto game = Find<CCycleMinigame>("Scene.Cycle");
        if (game)
            game->StartMinigame();
        return game;
    }
    bool Holds(int slot, int item) const
    {
        return m_Slots[slot]->GetCurrentItem().GetId() == m_ItemsByIndex[item]->GetGUID();
    }
    // Frames until the minigame finishes, at most a second.
    void PlayOut()
    {
        for (int i = 0; i < 20 && !m_Game->IsFinished(); ++i)
            Frame(0.05f);
    }

    std::shared_ptr<CCycleMinigame> m_Game;
    std::shared_ptr<CCycleSlot> m_Slots[3];
    std::shared_ptr<CMinigameObject> m_ItemsByIndex[3];
    std::shared_ptr<CWidget> m_Items;
    std::shared_ptr<CCyclePath> m_Path;
};

// As a map wires it: a button whose click the map connects to the path's
// "CycleMove", pressed through the input queue; saved in the middle of the
// move, the loaded puzzle is won.
TEST_F(CycleMinigame, AButtonWiredToThePathTurnsTheCycleThroughTheQueueAndWinsAcrossASave)
{
    auto game = PlayWithTurnButton();
    ASSERT_TRUE(game);
    TakeGameEventRecord();

    m_Pointer->Click({525.0f, 525.0f});
    EXPECT_TRUE(game->IsMoving());
    EXPECT_EQ(TakeGameEventRecord(), (CycleEvents{"A OnDissolved", "B OnDissolved", "C OnDissolved"}));
    SaveAndLoad();
    game = Find<CCycleMinigame>("Scene.Cycle");
    ASSERT_TRUE(game);
    PlayFrames(30);
    EXPECT_TRUE(game->IsFinished());
    for (const char* slot : {"A", "B", "C"})
        EXPECT_TRUE(Find<CCycleSlot>(std::string("Scene.Cycle.Slots.") + slot)->IsSolved()) << slot;
}

// A path still moves items after the finish; a finished puzzle restored
// from a save is not set up again, yet its paths move as before the save.
TEST_F(CycleMinigame, AFinishedPuzzleRestoredFromASaveStillTurnsItsPaths)
{
    auto game = PlayWithTurnButton();
    ASSERT_TRUE(game);
    m_Pointer->Click({525.0f, 525.0f});
    PlayFrames(30);
    ASSERT_TRUE(game->IsFinished());

    SaveAndLoad();
    game = Find<CCycleMinigame>("Scene.Cycle");
    ASSERT_TRUE(game && game->IsFinished());
    TakeGameEventRecord();
    m_Pointer->Click({525.0f, 525.0f});
    PlayFrames(30);
    CycleEvents dissolved;
    for (const std::string& event : TakeGameEventRecord())
        if (event.ends_with("OnDissolved"))
            dissolved.push_back(event);
    EXPECT_EQ(dissolved, (CycleEvents{"A OnDissolved", "B OnDissolved", "C OnDissolved"}));
    const char* holds[][2] = {{"A", "b"}, {"B", "c"}, {"C", "a"}};
    for (const auto& [slot, item] : holds)
        EXPECT_EQ(Find<CCycleSlot>(std::string("Scene.Cycle.Slots.") + slot)->GetCurrentItem().GetId(),
                  Find<CMinigameObject>(std::string("Scene.Items.") + item)->GetGUID())
            << slot;
}

TEST_F(CycleMinigame, AClosedCycleHandsEveryItemOnAtOnceAndWinsWhenTheMoveEnds)
{
    m_Game->StartMinigame();
    Frame(0.01f);
    EXPECT_EQ(TakeGameEventRecord(), CycleEvents{});

    m_Path->CycleMove();
    EXPECT_TRUE(Holds(1, 0));
    EXPECT_TRUE(Holds(2, 1));
    EXPECT_TRUE(Holds(0, 2));
    EXPECT_TRUE(m_Game->IsMoving());
    EXPECT_EQ(TakeGameEventRecord(), (CycleEvents{"A OnDissolved", "B OnDissolved", "C OnDissolved"}));
    // Each scenario now animates the item it moves.
    const auto& scenarios = m_Path->GetScenarios();
    ASSERT_EQ(scenarios.size(), 3u);
    EXPECT_EQ(scenarios[0]->GetTrack(0)->GetTargetObject(), m_ItemsByIndex[0]);

    Frame(0.05f);
    EXPECT_FALSE(m_Game->IsFinished());
    EXPECT_EQ(TakeGameEventRecord(), CycleEvents{});
    PlayOut();
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_EQ(TakeGameEventRecord(),
              (CycleEvents{"A OnSolved", "B OnSolved", "C OnSolved", "Cycle OnFinished"}));
    // Solved slots go on raising "OnSolved" in idle frames, finished or not.
    Frame(0.01f);
    EXPECT_EQ(TakeGameEventRecord(), (CycleEvents{"A OnSolved", "B OnSolved", "C OnSolved"}));
}

TEST_F(CycleMinigame, AMovingItemRisesToTheEndOfItsParent)
{
    auto still = Make<CWidget>("still", m_Items);
    m_Game->StartMinigame();
    m_Path->CycleMove();
    // a, b, c each moved last in turn, past the sibling that stays.
    ASSERT_EQ(m_Items->GetChildCount(), 4);
    EXPECT_EQ(m_Items->GetChild(0), still);
    EXPECT_EQ(m_Items->GetChild(1), m_ItemsByIndex[0]);
    EXPECT_EQ(m_Items->GetChild(3), m_ItemsByIndex[2]);
}

TEST_F(CycleMinigame, ASecondPathWaitsWhileTheFirstMovePlays)
{
    auto other = Make<CCyclePath>("Q", m_Game->GetChild(1));
    auto swap = MakeTimedScenario<CCycleScenario>("QA", 0.1f, other);
    Refer(swap, "Source Slot", m_Slots[0]);
    Refer(swap, "Target Slot", m_Slots[1]);
    m_Game->StartMinigame();
    m_Path->CycleMove();
    other->CycleMove();
    EXPECT_FALSE(swap->IsPlaying());
    EXPECT_TRUE(Holds(1, 0));
    EXPECT_TRUE(Holds(0, 2));

    PlayOut();
    // Finished, and moves still go: a path asks only whether one plays.
    ASSERT_TRUE(m_Game->IsFinished());
    other->CycleMove();
    EXPECT_TRUE(swap->IsPlaying());
    EXPECT_TRUE(Holds(1, 2));
}

TEST_F(CycleMinigame, TheFirstSetUpAlignsTheItemsARestoredOneDoesNot)
{
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first" : "restored");
        for (const auto& item : m_ItemsByIndex)
            item->SetPosition(vec2(7.0f, 9.0f));
        auto game = Make<CCycleMinigame>(first ? "First" : "Restored", m_Scene);
        Refer(game, "Slot Parent", m_Game->GetChild(0));
        Refer(game, "Path Parent", m_Game->GetChild(1));
        SetField(game, "FirstTimeInitialized", first ? "true" : "false");
        game->StartMinigame();
        const vec2 place = m_ItemsByIndex[1]->GetGlobalPosition();
        if (first) {
            EXPECT_FLOAT_EQ(place.x, 200.0f);
            EXPECT_FLOAT_EQ(place.y, 50.0f);
            EXPECT_NEAR(m_ItemsByIndex[1]->GetGlobalRotation(), 0.25f, 1e-6f);
        } else {
            EXPECT_FLOAT_EQ(place.x, 7.0f);
            EXPECT_FLOAT_EQ(place.y, 9.0f);
        }
    }
}

TEST_F(CycleMinigame, ASkipPlacesEachFirstSolutionItemAfterFinishing)
{
    m_Game->StartMinigame();
    TakeGameEventRecord();
    m_Game->SkipMinigame();
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_TRUE(Holds(0, 2));
    EXPECT_TRUE(Holds(1, 0));
    EXPECT_TRUE(Holds(2, 1));
    EXPECT_FALSE(m_Game->IsMoving());
    const vec2 place = m_ItemsByIndex[2]->GetGlobalPosition();
    EXPECT_FLOAT_EQ(place.x, 100.0f);
    EXPECT_EQ(TakeGameEventRecord(), (CycleEvents{"Cycle OnFinished", "A OnSolved", "B OnSolved", "C OnSolved"}));
}

TEST_F(CycleMinigame, AnEmptySlotListingAnEmptySolutionIsSolved)
{
    auto bare = Make<CCycleSlot>("Bare", m_Scene);
    EXPECT_FALSE(bare->IsSolved()) << "no solution listed";
    std::shared_ptr<IProperty> solutions = bare->FindProperty("Solution Items", "");
    ASSERT_TRUE(solutions && solutions->InsertDefaultElement(0));
    EXPECT_TRUE(bare->IsSolved());
}

TEST_F(CycleMinigame, BrokenSlotsSkipOnlyWhatNeedsTheMissingPart)
{
    // Keeper holds an item and lists no solution; Bare holds nothing.
    auto keeper = Make<CCycleSlot>("Keeper", m_Game->GetChild(0));
    auto kept = Make<CMinigameObject>("kept", m_Items);
    Refer(keeper, "Current Item", kept);
    auto bare = Make<CCycleSlot>("Bare", m_Scene);
    m_Game->StartMinigame();
    ASSERT_EQ(m_Game->GetSlots().size(), 4u);

    // An empty source hands its emptiness on; the scenario still plays.
    auto lone = Make<CCyclePath>("Lone", m_Scene);
    auto move = MakeTimedScenario<CCycleScenario>("LoneMove", 0.1f, lone);
    Refer(move, "Source Slot", bare);
    Refer(move, "Target Slot", m_Slots[0]);
    lone->CollectScenarios();
    lone->CycleMove();
    EXPECT_TRUE(move->IsPlaying());
    EXPECT_TRUE(m_Slots[0]->GetCurrentItem().IsNull());

    // A skip leaves the slot without solutions as it is.
    m_Game->SkipMinigame();
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_EQ(keeper->GetCurrentItem().GetId(), kept->GetGUID());
    EXPECT_TRUE(Holds(0, 2));
}

} // namespace
} // namespace Kelvo::test
