// Catch the prey: the staggered board, its neighbours and edges, the board
// built from the fields, the player's lock, the prey's shortest way to an
// edge, the win when it is enclosed, the new board after a lost attempt and
// the skip.
#include "minigames/library/collection_b/CatchPreyMinigame.h"

#include "core/base/Random.h"
#include "scenario/Scenario.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

class CatchPrey : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        SeedRandom(1);
        m_Catch = Make<CCatchPreyMinigame>("Catch", m_Scene);
        ASSERT_TRUE(m_Catch);
        ListActions(m_Catch, {"OnFinished"});
        const std::string textures = "Textures";
        SetLibraryField(m_Catch, "Normal Block Texture", "normal.png", &textures);
        SetLibraryField(m_Catch, "Locked Block Texture", "locked.png", &textures);
        SetLibraryField(m_Catch, "Runaway Block Texture", "prey.png", &textures);
    }
    // A board of the size without random locks, built as the editor does.
    void Board(uint32_t width, uint32_t height)
    {
        SetLibraryField(m_Catch, "Blocks Locked At Start", "0");
        SetLibraryField(m_Catch, "Board Width", std::to_string(width));
        SetLibraryField(m_Catch, "Board Height", std::to_string(height));
    }
    // Frames of 0.3 seconds: a scenario started in a frame may be advanced
    // by that frame too.
    void Frames(float seconds)
    {
        for (float done = 0.0f; done < seconds; done += 0.3f)
            m_Map->Update(0.3f);
    }
    void Start()
    {
        m_Catch->StartMinigame();
        ASSERT_TRUE(m_Catch->IsActive());
    }
    std::shared_ptr<CCatchPreyBlock> At(int x, int y)
    {
        std::shared_ptr<CCatchPreyBlock> block = m_Catch->GetBlockAt(x, y);
        EXPECT_TRUE(block) << x << "," << y;
        return block;
    }
    void Lock(int x, int y) { SetLibraryField(At(x, y), "BlockType", "1"); }
    void Click(int x, int y, int32_t kind = CLICK_LEFT) { At(x, y)->OnClick(kind, At(x, y)->GetGlobalPosition()); }
    std::pair<uint32_t, uint32_t> PreyCell()
    {
        std::shared_ptr<CCatchPreyBlock> prey = m_Catch->GetPrey();
        EXPECT_TRUE(prey);
        return prey ? std::pair{prey->GetBoardX(), prey->GetBoardY()} : std::pair{99u, 99u};
    }
    int CountOfType(int32_t type)
    {
        int count = 0;
        for (int x = 0; m_Catch->GetBlockAt(x, 0); ++x)
            for (int y = 0; m_Catch->GetBlockAt(x, y); ++y)
                count += m_Catch->GetBlockAt(x, y)->GetBlockType() == type ? 1 : 0;
        return count;
    }

    std::shared_ptr<CCatchPreyMinigame> m_Catch;
};

TEST_F(CatchPrey, NeighboursOfEvenAndOddRowsAndTheEdge)
{
    Board(5, 5);
    struct SNeighbourCase
    {
        int x, y, direction;
        int nx, ny;
    };
    const SNeighbourCase cases[] = {
        {2, 2, 0, 1, 1}, {2, 2, 1, 2, 1}, {2, 2, 2, 3, 2}, {2, 2, 3, 2, 3}, {2, 2, 4, 1, 3}, {2, 2, 5, 1, 2},
        {2, 1, 0, 2, 0}, {2, 1, 1, 3, 0}, {2, 1, 2, 3, 1}, {2, 1, 3, 3, 2}, {2, 1, 4, 2, 2}, {2, 1, 5, 1, 1},
    };
    for (const SNeighbourCase& c : cases) {
        std::shared_ptr<CCatchPreyBlock> neighbour = m_Catch->GetNeighbour(At(c.x, c.y), c.direction);
        ASSERT_TRUE(neighbour) << c.x << "," << c.y << " direction " << c.direction;
        EXPECT_EQ(std::pair(neighbour->GetBoardX(), neighbour->GetBoardY()),
                  std::pair(static_cast<uint32_t>(c.nx), static_cast<uint32_t>(c.ny)))
            << c.x << "," << c.y << " direction " << c.direction;
    }
    EXPECT_FALSE(m_Catch->GetNeighbour(At(0, 0), 0)) << "off the board";
    EXPECT_FALSE(m_Catch->GetNeighbour(At(4, 1), 1));
    EXPECT_FALSE(m_Catch->GetNeighbour(At(2, 2), 6));
    EXPECT_FALSE(m_Catch->GetNeighbour(nullptr, 0));

    for (const auto& [x, y, edge] : {std::tuple{0, 2, true}, {2, 0, true}, {4, 2, true}, {2, 4, true},
                                     {1, 1, false}, {3, 3, false}})
        EXPECT_EQ(m_Catch->IsOnEdge(At(x, y)), edge) << x << "," << y;
    EXPECT_FALSE(m_Catch->IsOnEdge(nullptr));
}

TEST_F(CatchPrey, TheDefaultBoardPlacesNamedBlocksStaggeredWithThePreyInTheMiddle)
{
    SetLibraryField(m_Catch, "Board Width", "11");
    SetLibraryField(m_Catch, "Board Width", "10");
    std::shared_ptr<CHierarchyObject> elements = m_Catch->FindChild("CatchElements");
    ASSERT_TRUE(elements);
    EXPECT_EQ(elements->GetChildCount(), 100) << "the column beyond the narrower board is removed";
    std::shared_ptr<CCatchPreyBlock> block = At(3, 7);
    EXPECT_EQ(block->GetName(), "Element_3_7");
    EXPECT_EQ(block->GetParent(), elements);
    EXPECT_EQ(block->GetPosition(), vec2(175.0f, 385.0f)) << "odd rows 25 further right, rows 55 apart";
    EXPECT_EQ(At(3, 6)->GetPosition(), vec2(150.0f, 330.0f));
    EXPECT_FLOAT_EQ(block->GetWidth(), 50.0f);
    EXPECT_EQ(PreyCell(), std::pair(5u, 5u));
    EXPECT_EQ(At(5, 5)->GetTextureName(), "prey.png");
    EXPECT_EQ(CountOfType(CCatchPreyBlock::kRunaway), 1);
    EXPECT_GE(CountOfType(CCatchPreyBlock::kLocked), 1);
    EXPECT_LE(CountOfType(CCatchPreyBlock::kLocked), 10) << "repeated draws lock fewer";

    const std::string rowShift = "Row Shift";
    SetLibraryField(m_Catch, "Row Horizontal Shift", "-10", &rowShift);
    EXPECT_EQ(At(3, 7)->GetPosition(), vec2(160.0f, 385.0f)) << "the shift's size, rightwards";
}

TEST_F(CatchPrey, ABoardOfWidthZeroRemovesEveryBlock)
{
    Board(3, 3);
    SetLibraryField(m_Catch, "Board Width", "0");
    EXPECT_EQ(m_Catch->FindChild("CatchElements")->GetChildCount(), 0);
    EXPECT_FALSE(m_Catch->GetBlockAt(0, 0));
}

TEST_F(CatchPrey, LockingTheSixthNeighbourEnclosesThePreyAndFinishesOnce)
{
    Board(5, 5);
    Start();
    ASSERT_EQ(PreyCell(), std::pair(2u, 2u));
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {3, 2}, {2, 3}, {1, 3}})
        Lock(x, y);
    Click(1, 2);
    EXPECT_EQ(At(1, 2)->GetBlockType(), CCatchPreyBlock::kLocked);
    EXPECT_EQ(At(1, 2)->GetTextureName(), "locked.png");
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_EQ(PreyCell(), std::pair(2u, 2u)) << "the prey stays";
    Click(0, 0);
    EXPECT_EQ(At(0, 0)->GetBlockType(), CCatchPreyBlock::kNormal) << "a finished board takes no click";
}

TEST_F(CatchPrey, ThePreyTakesTheShortestWayAndANewBoardFollowsTheEdge)
{
    Board(5, 5);
    Start();
    Click(4, 4);
    EXPECT_EQ(PreyCell(), std::pair(1u, 1u)) << "towards the edge cell found first";
    EXPECT_EQ(At(2, 2)->GetBlockType(), CCatchPreyBlock::kNormal);
    EXPECT_EQ(At(2, 2)->GetTextureName(), "normal.png");
    EXPECT_EQ(At(1, 1)->GetTextureName(), "prey.png");
    Click(4, 3);
    EXPECT_EQ(PreyCell(), std::pair(2u, 2u)) << "on the edge: a new board at once";
    EXPECT_EQ(CountOfType(CCatchPreyBlock::kLocked), 0);
    EXPECT_EQ(At(1, 0)->GetBlockType(), CCatchPreyBlock::kNormal);
    EXPECT_TRUE(MinigameLogOf("OnFinished").empty());
}

TEST_F(CatchPrey, ClicksThatAreNotALeftClickOrTouchOnANormalBlockDoNothing)
{
    Board(5, 5);
    Start();
    Lock(4, 4);
    Click(0, 0, CLICK_RIGHT);
    Click(0, 0, CLICK_MIDDLE);
    Click(4, 4);
    Click(2, 2);
    EXPECT_EQ(PreyCell(), std::pair(2u, 2u));
    Click(0, 4, CLICK_TOUCH);
    EXPECT_EQ(At(0, 4)->GetBlockType(), CCatchPreyBlock::kLocked);
    EXPECT_EQ(PreyCell(), std::pair(1u, 1u));
}

TEST_F(CatchPrey, ACutOffPreyStepsToAFreeNeighbour)
{
    Board(5, 5);
    Start();
    // Everything but the prey and its right neighbour locked.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (!(x == 2 && y == 2) && !(x == 3 && y == 2) && !(x == 0 && y == 0))
                Lock(x, y);
    Click(0, 0);
    EXPECT_EQ(PreyCell(), std::pair(3u, 2u));
    EXPECT_TRUE(MinigameLogOf("OnFinished").empty());
}

TEST_F(CatchPrey, ASelectionScenarioHoldsTheTurnAndTheGameOverScenarioTheNewBoard)
{
    Board(5, 5);
    auto marker = Make<CWidget>("Marker", m_Scene);
    auto selection = MakeTimedScenario("Selection", 0.5f, m_Scene);
    auto gameOver = MakeTimedScenario("GameOver", 0.5f, m_Scene);
    Refer(m_Catch, "Select Object Group", marker);
    Refer(m_Catch, "Select Object Scenario", selection);
    Refer(m_Catch, "Game Over Scenario", gameOver);
    Start();
    Click(4, 4);
    EXPECT_EQ(marker->GetPosition(), At(4, 4)->GetPosition());
    EXPECT_TRUE(selection->IsPlaying());
    EXPECT_EQ(At(4, 4)->GetBlockType(), CCatchPreyBlock::kNormal) << "locked when the selection ends";
    Click(4, 3);
    Frames(0.6f);
    EXPECT_EQ(At(4, 4)->GetBlockType(), CCatchPreyBlock::kLocked);
    EXPECT_EQ(At(4, 3)->GetBlockType(), CCatchPreyBlock::kNormal) << "a click while pending is dropped";
    EXPECT_EQ(PreyCell(), std::pair(1u, 1u));

    Click(4, 3);
    Frames(0.6f);
    EXPECT_EQ(PreyCell(), std::pair(1u, 0u)) << "the lost attempt shows until its scenario ends";
    EXPECT_TRUE(gameOver->IsPlaying());
    Click(3, 3);
    Frames(0.6f);
    EXPECT_EQ(At(3, 3)->GetBlockType(), CCatchPreyBlock::kNormal) << "no click during the game over";
    EXPECT_EQ(PreyCell(), std::pair(2u, 2u));
    EXPECT_EQ(CountOfType(CCatchPreyBlock::kLocked), 0);
}

TEST_F(CatchPrey, ASkipCompletesThePendingTurnThenEnclosesThePreyAndFinishes)
{
    Board(5, 5);
    auto marker = Make<CWidget>("Marker", m_Scene);
    auto selection = MakeTimedScenario("Selection", 0.5f, m_Scene);
    Refer(m_Catch, "Select Object Group", marker);
    Refer(m_Catch, "Select Object Scenario", selection);
    Start();
    Click(4, 4);
    m_Catch->SkipMinigame();
    EXPECT_EQ(At(4, 4)->GetBlockType(), CCatchPreyBlock::kLocked);
    EXPECT_EQ(PreyCell(), std::pair(1u, 1u)) << "the prey moved first";
    for (int direction = 0; direction < 6; ++direction) {
        std::shared_ptr<CCatchPreyBlock> neighbour = m_Catch->GetNeighbour(m_Catch->GetPrey(), direction);
        ASSERT_TRUE(neighbour);
        EXPECT_EQ(neighbour->GetTextureName(), "locked.png") << direction;
        EXPECT_EQ(neighbour->GetBlockType(), CCatchPreyBlock::kNormal) << "the picture only";
    }
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(CatchPrey, TheFirstStartIndexesTheStoredBoard)
{
    Board(3, 3);
    Lock(0, 0);
    SetLibraryField(At(1, 1), "BlockType", "0");
    SetLibraryField(At(2, 0), "BlockType", "2");
    auto stray = Make<CCatchPreyBlock>("Stray", m_Catch);
    SetLibraryField(stray, "BoardPositionX", "7");
    Start();
    EXPECT_EQ(PreyCell(), std::pair(2u, 0u));
    EXPECT_EQ(At(0, 0)->GetBlockType(), CCatchPreyBlock::kLocked) << "nothing is reset";
    EXPECT_EQ(m_Catch->FindChild("Stray"), nullptr) << "a block off the board is removed";
}

TEST_F(CatchPrey, AHugeLockCountStopsDrawingOnceEveryBlockIsLocked)
{
    SetLibraryField(m_Catch, "Blocks Locked At Start", "4294967295");
    SetLibraryField(m_Catch, "Board Width", "3");
    // The draws a 3 x 3 board takes until all nine cells have come up; the
    // next draw is the generator's first after the board.
    SeedRandom(5);
    std::vector<std::pair<uint32_t, uint32_t>> seen;
    while (seen.size() < 9) {
        const auto x = static_cast<uint32_t>(NextRandom()) % 3;
        const auto y = static_cast<uint32_t>(NextRandom()) % 3;
        if (std::find(seen.begin(), seen.end(), std::pair{x, y}) == seen.end())
            seen.emplace_back(x, y);
    }
    const int after = NextRandom();
    SeedRandom(5);
    SetLibraryField(m_Catch, "Board Height", "3");
    EXPECT_EQ(NextRandom(), after) << "no draw after the last block was locked";
    EXPECT_EQ(CountOfType(CCatchPreyBlock::kLocked), 8);
    EXPECT_EQ(PreyCell(), std::pair(1u, 1u));
    Start();
    EXPECT_TRUE(m_Catch->IsActive());
}


// Played as a player meets it: the board built in the editor, stored and
// read back, entered through its room, blocks clicked through the input
// queue, and a save loaded between two turns.
class CatchPreyPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        SeedRandom(1);
        auto catcher = Make<CCatchPreyMinigame>("Catch", m_Scene);
        ASSERT_TRUE(catcher);
        catcher->SetPosition({100.0f, 100.0f});
        ListActions(catcher, {"OnFinished"});
        SetLibraryField(catcher, "Blocks Locked At Start", "0");
        SetLibraryField(catcher, "Board Width", "5");
        SetLibraryField(catcher, "Board Height", "5");
        WireRoom(catcher);
        Reload(Kelvo::Test::EMapForm::Source);
        EnterCatch();
    }
    void EnterCatch()
    {
        Enter();
        m_Catch = Find<CCatchPreyMinigame>("Scene.Catch");
        ASSERT_TRUE(m_Catch && m_Catch->IsActive());
    }
    // The middle of the block of the cell, as the player sees it.
    vec2 Cell(uint32_t x, uint32_t y) const
    {
        const float shift = y % 2 ? 25.0f : 0.0f;
        return vec2(100.0f + 50.0f * static_cast<float>(x) + shift, 100.0f + 55.0f * static_cast<float>(y));
    }
    std::pair<uint32_t, uint32_t> PreyCell() const
    {
        std::shared_ptr<CCatchPreyBlock> prey = m_Catch->GetPrey();
        return prey ? std::pair{prey->GetBoardX(), prey->GetBoardY()} : std::pair{99u, 99u};
    }

    std::shared_ptr<CCatchPreyMinigame> m_Catch;
};

TEST_F(CatchPreyPlay, ClickedBlocksLockAndThePreyRunsOnAcrossASaveUntilItsEdgeBringsANewBoard)
{
    EXPECT_EQ(PreyCell(), std::pair(2u, 2u));
    Click(Cell(4, 4));
    EXPECT_EQ(m_Catch->GetBlockAt(4, 4)->GetBlockType(), CCatchPreyBlock::kLocked);
    EXPECT_EQ(PreyCell(), std::pair(1u, 1u));

    LeaveToSave();
    SaveAndLoad();
    EnterCatch();
    EXPECT_EQ(PreyCell(), std::pair(1u, 1u)) << "the prey's cell is stored with its block";
    EXPECT_EQ(m_Catch->GetBlockAt(4, 4)->GetBlockType(), CCatchPreyBlock::kLocked);
    Click(Cell(4, 3));
    EXPECT_EQ(PreyCell(), std::pair(2u, 2u)) << "it reached the edge: a new board";
    EXPECT_EQ(m_Catch->GetBlockAt(4, 4)->GetBlockType(), CCatchPreyBlock::kNormal);
    EXPECT_FALSE(m_Catch->IsFinished());
}

// A 5 x 5 board with cells locked at the start: each turn the player locks
// the prey's free neighbour nearest an edge, and the prey is caught after
// three turns.
const bool kCatchPreyPlayed = AddBoardPlay({
    "CatchPrey",
    [](BoardPlayTest& t) {
        auto frame = t.Placed<CWidget>("Frame", t.Scene(), {20.0f, 20.0f}, {200.0f, 160.0f});
        auto catcher = t.Make<CCatchPreyMinigame>("Catch", frame);
        ASSERT_TRUE(catcher);
        catcher->SetPosition({40.0f, 40.0f});
        catcher->SetWidth(275.0f);
        catcher->SetHeight(275.0f);
        t.ListActions(catcher, {"OnFinished"});
        SetLibraryField(catcher, "Blocks Locked At Start", "12");
        SetLibraryField(catcher, "Board Width", "5");
        SetLibraryField(catcher, "Board Height", "5");
        t.WireRoom(catcher);
    },
    {"Scene.Frame", "Scene.Frame.Catch"},
    [](BoardPlayTest& t) {
        Kelvo::Test::SPlayStep lock{"the prey's free neighbour nearest an edge locked", [&t] {
                                        auto catcher = t.At<CCatchPreyMinigame>("Scene.Frame.Catch");
                                        auto prey = catcher->GetPrey();
                                        if (catcher->IsFinished() || !prey)
                                            return;
                                        std::shared_ptr<CCatchPreyBlock> best;
                                        uint32_t nearest = 99;
                                        for (int direction = 0; direction < CCatchPreyMinigame::kDirections;
                                             ++direction) {
                                            auto next = catcher->GetNeighbour(prey, direction);
                                            if (!next || next->GetBlockType() != CCatchPreyBlock::kNormal)
                                                continue;
                                            const uint32_t x = next->GetBoardX();
                                            const uint32_t y = next->GetBoardY();
                                            const uint32_t edge = std::min({x, y, 4 - x, 4 - y});
                                            if (edge < nearest) {
                                                nearest = edge;
                                                best = next;
                                            }
                                        }
                                        ASSERT_TRUE(best) << "a caught prey finishes the board";
                                        t.Click(Kelvo::Test::DrawnCentre(*best));
                                    }};
        return std::vector<Kelvo::Test::SPlayStep>(5, lock);
    },
    [](BoardPlayTest& t) {
        auto catcher = t.At<CCatchPreyMinigame>("Scene.Frame.Catch");
        EXPECT_TRUE(catcher->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
