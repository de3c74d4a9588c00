// Jumping blocks: the editor's tick builds the blocks from the layout, the
// first start indexes them, a block one or two cells from the gap in its row
// or column swaps with it, the exchanged groups finish the board, and the
// skip shows the groups at their targets.
#include "minigames/library/collection_b/JumpingBlocksMinigame.h"

#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class JumpingBoard : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MakeGame();
    }
    void MakeGame()
    {
        m_Jumping = Make<CJumpingBlocksMinigame>("Jumping", m_Scene);
        auto holder = Make<CWidget>("Holder", m_Jumping);
        m_Board = Make<CJumpingBlocksBoard>("Board", holder);
        ASSERT_TRUE(m_Jumping && m_Board);
        ListActions(m_Jumping, {"OnFinished"});
    }
    // The layout as "x:y" texts, then the editor's tick.
    void Layout(const std::string& size, const std::vector<std::string>& first, const std::vector<std::string>& second,
                const std::string& gap)
    {
        SetLibraryField(m_Board, "Board Size", size);
        SetLibraryTexts(m_Board, "First Group Fields", first);
        SetLibraryTexts(m_Board, "Second Group Fields", second);
        SetLibraryField(m_Board, "Empty Field", gap);
        SetLibraryField(m_Board, "Generate Board", "1");
    }
    std::vector<std::shared_ptr<CJumpingBlock>> Blocks()
    {
        std::vector<std::shared_ptr<CJumpingBlock>> blocks;
        m_Board->CollectDescendants(blocks);
        return blocks;
    }
    void Start()
    {
        m_Jumping->StartMinigame();
        ASSERT_TRUE(m_Jumping->IsActive());
    }
    void ClickCell(int x, int y, int32_t kind = CLICK_LEFT)
    {
        std::shared_ptr<CJumpingBlock> block = m_Board->GetBlockAt(x, y);
        ASSERT_TRUE(block) << x << "," << y;
        block->OnClick(kind, block->GetGlobalPosition());
    }
    // The block types by cell, row by row: "1.2" for a row of a first-group
    // block, the gap and a second-group one; "-" for an empty cell.
    std::string Types()
    {
        std::string text;
        for (uint32_t y = 0; y < m_Board->GetRows(); ++y) {
            if (y)
                text += "/";
            for (uint32_t x = 0; x < m_Board->GetColumns(); ++x) {
                std::shared_ptr<CJumpingBlock> block = m_Board->GetBlockAt(x, y);
                if (!block)
                    text += "-";
                else if (block->GetBlockType() == CJumpingBlock::kGap)
                    text += ".";
                else
                    text += std::to_string(block->GetBlockType());
            }
        }
        return text;
    }

    std::shared_ptr<CJumpingBlocksMinigame> m_Jumping;
    std::shared_ptr<CJumpingBlocksBoard> m_Board;
};

TEST_F(JumpingBoard, TheTickBuildsNamedBlocksAtTheirCellsAndTheGapHidden)
{
    SetLibraryField(m_Board, "Block Size", "40");
    SetLibraryField(m_Board, "Padding", "10");
    SetLibraryField(m_Board, "First Group Texture", "red.png");
    SetLibraryField(m_Board, "Second Group Texture", "blue.png");
    Layout("3:2", {"0:0", "1.4:0", "7:0", "-1:1"}, {"0.6:0", "2:1"}, "1:1");
    EXPECT_EQ(LibraryField(m_Board, "Generate Board")->GetText(), "0") << "the tick goes back";
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 5u) << "positions off the board are skipped";
    std::vector<std::string> names;
    for (const auto& block : blocks)
        names.push_back(block->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"JumpingBlock0", "JumpingBlock1", "JumpingBlock2", "JumpingBlock3",
                                               "JumpingBlock4"}));
    EXPECT_EQ(Types(), "12-/-.2") << "0.6 rounds onto the cell of 1.4; the later block takes it";
    EXPECT_EQ(blocks[0]->GetTextureName(), "red.png");
    EXPECT_EQ(blocks[2]->GetTextureName(), "blue.png");
    EXPECT_EQ(blocks[3]->GetPosition(), vec2(100.0f, 50.0f));
    EXPECT_FLOAT_EQ(blocks[3]->GetWidth(), 40.0f);
    EXPECT_TRUE(blocks[0]->IsVisibleFlagSet());
    EXPECT_FALSE(blocks[4]->IsVisibleFlagSet());

    Layout("2:1", {"1:0"}, {}, "0:0");
    EXPECT_EQ(Blocks().size(), 2u) << "a new tick removes the old blocks";
    EXPECT_EQ(Types(), ".1");
    SetLibraryField(m_Board, "Generate Board", "0");
    SetLibraryField(m_Board, "Padding", "3");
    EXPECT_EQ(Blocks().size(), 2u) << "nothing else rebuilds";

    Layout("0:0", {"0:0"}, {"1:0"}, "2:0");
    EXPECT_TRUE(Blocks().empty()) << "the default size builds nothing";
    EXPECT_EQ(m_Board->GetColumns(), 0u);
    Layout("100000:100000", {"0:0"}, {"1:0"}, "2:0");
    EXPECT_TRUE(Blocks().empty()) << "a board of ten billion cells is refused, not allocated";
    EXPECT_FALSE(m_Board->GetBlockAt(0, 0));
}

TEST_F(JumpingBoard, ThreeMovesExchangeTheGroupsAndFinishOnceAtTheThird)
{
    Layout("3:1", {"0:0"}, {"2:0"}, "1:0");
    Start();
    EXPECT_EQ(Types(), "1.2");
    ClickCell(0, 0);
    EXPECT_EQ(Types(), ".12");
    ClickCell(2, 0);
    EXPECT_EQ(Types(), "21.") << "a jump over a block";
    EXPECT_TRUE(MinigameLogOf("OnFinished").empty());
    ClickCell(1, 0);
    EXPECT_EQ(Types(), "2.1");
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    ClickCell(1, 0);
    EXPECT_EQ(Types(), "2.1") << "a finished board takes no move";
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    std::shared_ptr<CJumpingBlock> moved = m_Board->GetBlockAt(2, 0);
    EXPECT_EQ(moved->GetBoardX(), 2u);
    EXPECT_EQ(moved->GetPosition(), vec2(100.0f, 0.0f)) << "pictures move with the cells";
}

TEST_F(JumpingBoard, OnlyBlocksOneOrTwoCellsFromTheGapInItsRowOrColumnMove)
{
    // Row 0: 1 1 . 2 2 2; row 1: a 2 diagonal to the gap; row 2: a 2 two below it.
    struct SMoveCase
    {
        int x, y;
        int32_t kind;
        const char* after;
        const char* what;
    };
    const SMoveCase cases[] = {
        {5, 0, CLICK_LEFT, "11.222/-2----/--2---", "three away"},
        {1, 1, CLICK_LEFT, "11.222/-2----/--2---", "diagonal"},
        {0, 0, CLICK_RIGHT, "11.222/-2----/--2---", "a right click"},
        {0, 0, CLICK_MIDDLE, "11.222/-2----/--2---", "a middle click"},
        {2, 2, CLICK_LEFT, "112222/-2----/--.---", "two down the column, over an empty cell"},
        {0, 0, CLICK_TOUCH, ".11222/-2----/--2---", "two along the row, by touch"},
        {4, 0, CLICK_LEFT, "1122.2/-2----/--2---", "two to the other side"},
        {3, 0, CLICK_LEFT, "112.22/-2----/--2---", "one along the row"},
    };
    for (const SMoveCase& c : cases) {
        StartOver();
        MakeGame();
        Layout("6:3", {"0:0", "1:0"}, {"3:0", "4:0", "5:0", "1:1", "2:2"}, "2:0");
        Start();
        ClickCell(c.x, c.y, c.kind);
        EXPECT_EQ(Types(), c.after) << c.what;
    }
}

TEST_F(JumpingBoard, WithoutAGapOrAnActiveMinigameClicksDoNothing)
{
    Layout("3:1", {"0:0"}, {"2:0"}, "5:0");
    Start();
    ClickCell(0, 0);
    EXPECT_EQ(Types(), "1-2") << "the gap lies off the board";

    StartOver();
    MakeGame();
    Layout("3:1", {"0:0"}, {"2:0"}, "1:0");
    m_Jumping->InitializeOnce();
    ClickCell(0, 0);
    EXPECT_EQ(Types(), "1.2") << "not started";
}

TEST_F(JumpingBoard, TheFirstStartIndexesStoredBlocksFirstComeFirstServed)
{
    // A board as a map loads it: blocks stored, the grid not yet made.
    MakeGame();
    SetLibraryField(m_Board, "Board Size", "2:1");
    auto first = Make<CJumpingBlock>("First", m_Board);
    first->Place(CJumpingBlock::kFirstGroup, 0, 0);
    auto second = Make<CJumpingBlock>("Second", m_Board);
    second->Place(CJumpingBlock::kSecondGroup, 0, 0);
    auto gap = Make<CJumpingBlock>("Gap", m_Board);
    gap->Place(CJumpingBlock::kGap, 1, 0);
    EXPECT_EQ(Types(), "--");
    Start();
    EXPECT_EQ(m_Board->GetBlockAt(0, 0), first);
    EXPECT_EQ(m_Board->GetEmptyBlock(), gap);
    EXPECT_EQ(Types(), "1.");
}

TEST_F(JumpingBoard, ASkipFinishesThenShowsEachGroupAtTheOthersPlaces)
{
    SetLibraryField(m_Board, "Block Size", "50");
    Layout("4:1", {"0:0", "1:0"}, {"2.4:0", "3:0"}, "5:0");
    Start();
    auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 4u);
    m_Jumping->SkipMinigame();
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_EQ(blocks[2]->GetPosition(), vec2(0.0f, 0.0f)) << "the second group on the first's places";
    EXPECT_EQ(blocks[3]->GetPosition(), vec2(50.0f, 0.0f));
    EXPECT_FLOAT_EQ(blocks[0]->GetPosition().x, 120.0f) << "unrounded places";
    EXPECT_EQ(blocks[1]->GetPosition(), vec2(150.0f, 0.0f));
    EXPECT_EQ(Types(), "1122") << "the grid stays";
}


// Played as a player meets it: the board built by the editor's tick, stored
// and read back, entered through its room, its blocks clicked through the
// input queue, with a save loaded between two moves.
class JumpingPlay : public MinigamePlayTest
{
};

TEST_F(JumpingPlay, ThreeQueuedClicksAcrossASaveExchangeTheGroupsAndFinish)
{
    auto jumping = Make<CJumpingBlocksMinigame>("Jumping", m_Scene);
    auto board = Make<CJumpingBlocksBoard>("Board", jumping);
    ASSERT_TRUE(jumping && board);
    ListActions(jumping, {"OnFinished"});
    board->SetPosition({200.0f, 200.0f});
    SetLibraryField(board, "Padding", "10");
    SetLibraryField(board, "Board Size", "3:1");
    SetLibraryTexts(board, "First Group Fields", {"0:0"});
    SetLibraryTexts(board, "Second Group Fields", {"2:0"});
    SetLibraryField(board, "Empty Field", "1:0");
    SetLibraryField(board, "Generate Board", "1");
    WireRoom(jumping);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    ASSERT_TRUE(Find<CJumpingBlocksMinigame>("Scene.Jumping")->IsActive());

    // Cells 60 apart from the board's corner: the first block slides right,
    // the second jumps over it into cell 0.
    Click({225.0f, 225.0f});
    Click({345.0f, 225.0f});
    LeaveToSave();
    SaveAndLoad();
    Enter();
    board = Find<CJumpingBlocksBoard>("Scene.Jumping.Board");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->GetBlockAt(0, 0)->GetBlockType(), CJumpingBlock::kSecondGroup);
    EXPECT_EQ(board->GetBlockAt(2, 0)->GetBlockType(), CJumpingBlock::kGap);
    EXPECT_FALSE(Find<CJumpingBlocksMinigame>("Scene.Jumping")->IsFinished());
    Click({285.0f, 225.0f});
    EXPECT_EQ(board->GetBlockAt(2, 0)->GetBlockType(), CJumpingBlock::kFirstGroup);
    EXPECT_EQ(board->GetBlockAt(2, 0)->GetPosition(), vec2(120.0f, 0.0f));
    EXPECT_TRUE(Find<CJumpingBlocksMinigame>("Scene.Jumping")->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// The blocks of the board by the cells they store, so that a board read
// from a save reads the same whether or not it has started.
std::vector<std::shared_ptr<CJumpingBlock>> JumpingRow(BoardPlayTest& t)
{
    std::vector<std::shared_ptr<CJumpingBlock>> row(5);
    auto board = t.At<CJumpingBlocksBoard>("Scene.Frame.Jumping.Board");
    for (int i = 0; board && i < board->GetChildCount(); ++i)
        if (auto block = std::dynamic_pointer_cast<CJumpingBlock>(board->GetChild(i)); block && block->GetBoardX() < 5)
            row[block->GetBoardX()] = block;
    return row;
}

std::string JumpingTypes(BoardPlayTest& t)
{
    std::string types;
    for (const auto& block : JumpingRow(t))
        types += block ? std::to_string(block->GetBlockType()) : "?";
    return types;
}

// Two blocks each way on a row of five, exchanged in eight moves, slides
// and jumps.
const bool kJumpingBlocksPlayed = AddBoardPlay({
    "JumpingBlocks",
    [](BoardPlayTest& t) {
        auto frame = t.Placed<CWidget>("Frame", t.Scene(), {100.0f, 150.0f}, {340.0f, 100.0f});
        auto jumping = t.Make<CJumpingBlocksMinigame>("Jumping", frame);
        ASSERT_TRUE(jumping);
        jumping->SetPosition({10.0f, 10.0f});
        auto board = t.Make<CJumpingBlocksBoard>("Board", jumping);
        ASSERT_TRUE(board);
        t.ListActions(jumping, {"OnFinished"});
        board->SetPosition({10.0f, 10.0f});
        SetLibraryField(board, "Padding", "10");
        SetLibraryField(board, "Board Size", "5:1");
        SetLibraryTexts(board, "First Group Fields", {"0:0", "1:0"});
        SetLibraryTexts(board, "Second Group Fields", {"3:0", "4:0"});
        SetLibraryField(board, "Empty Field", "2:0");
        SetLibraryField(board, "Generate Board", "1");
        t.WireRoom(jumping);
    },
    {"Scene.Frame", "Scene.Frame.Jumping", "Scene.Frame.Jumping.Board"},
    [](BoardPlayTest& t) {
        auto cell = [&t](int x) {
            return Kelvo::Test::SPlayStep{"the block in cell " + std::to_string(x) + " clicked",
                                          [&t, x] {
                                              auto block = JumpingRow(t)[x];
                                              ASSERT_TRUE(block);
                                              t.Click(Kelvo::Test::DrawnCentre(*block));
                                          },
                                          30};
        };
        auto row = [&t](const char* what, const std::string& types) {
            return Kelvo::Test::SPlayStep{what, [&t, types] { EXPECT_EQ(JumpingTypes(t), types); }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            cell(1), cell(3), row("a slide and a jump", "12102"),
            cell(4), cell(2), cell(0), cell(1), cell(3), cell(2),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(JumpingTypes(t), "22011");
        EXPECT_TRUE(t.At<CJumpingBlocksMinigame>("Scene.Frame.Jumping")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
    1,
    2,
});

} // namespace
} // namespace Kelvo::test
