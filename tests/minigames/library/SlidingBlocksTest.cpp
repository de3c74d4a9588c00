// Sliding blocks: the board's grid and blocks, one-axis drags that snap to
// cells, the win test and its events, and the minigame that restarts,
// resets, locks and shows or hides itself.
#include "minigames/framework/DebugShapes.h"
#include "minigames/library/sliding_blocks/SliderBlock.h"
#include "minigames/library/sliding_blocks/SliderBoard.h"
#include "minigames/library/sliding_blocks/SliderMinigame.h"

#include "logic/actions/MinigameActions.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/PlayScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

using Cell = std::pair<int32_t, int32_t>;

// A slider minigame holding one board of 100 x 100 cells, its layout typed
// in one line.
class SlidingBlocks : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Slider = Make<CSliderMinigame>("Slider", m_Scene);
        m_Board = MakeBoard("Board", m_Slider, "XXXXX\\nX  cX\\nXXXXX");
    }

    std::shared_ptr<CSliderBoard> MakeBoard(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent,
                                            const std::string& layout)
    {
        auto board = Make<CSliderBoard>(name, parent);
        SetLibraryField(board, "Board Layout", layout);
        SetSize(board, layout);
        return board;
    }
    // Width and height of 100 per cell.
    void SetSize(const std::shared_ptr<CSliderBoard>& board, const std::string& layout)
    {
        SSliderGridLayout grid;
        ParseSliderBoardLayout(layout, grid);
        board->SetWidth(100.0f * static_cast<float>(grid.columns));
        board->SetHeight(100.0f * static_cast<float>(grid.rows));
    }
    std::shared_ptr<CSliderBlock> MakeBlock(const std::string& name, const std::string& layout, Cell at,
                                            const std::shared_ptr<CSliderBoard>& board = nullptr)
    {
        auto block = Make<CSliderBlock>(name, board ? board : m_Board);
        SetLibraryField(block, "Block Layout", layout);
        SetLibraryField(block, "Initial grid position (X)", std::to_string(at.first));
        SetLibraryField(block, "Initial grid position (Y)", std::to_string(at.second));
        return block;
    }
    static void Type(const std::shared_ptr<CSliderBlock>& block, int type)
    {
        SetLibraryField(block, "Block Type", std::to_string(type));
    }
    static void Target(const std::shared_ptr<CSliderBlock>& block, Cell at)
    {
        SetLibraryField(block, "Target grid position (X)", std::to_string(at.first));
        SetLibraryField(block, "Target grid position (Y)", std::to_string(at.second));
    }

    // A drag on the board from the point through the others; the last one ends it.
    void Drag(const vec2& from, const std::vector<vec2>& through, bool end = true)
    {
        m_Info = SDragGestureEventInfo();
        m_Info.kind = GESTURE_DRAG;
        m_Info.position = from;
        m_Info.grabOffset = m_Board->GetGlobalPosition() - from;
        m_Info.layer = 13;
        m_Board->HandleDragStart(m_Info);
        for (const vec2& point : through) {
            m_Info.position = point;
            m_Board->HandleDragUpdate(m_Info);
        }
        if (end)
            m_Board->HandleDragEnd(m_Info);
    }
    Cell PivotCell(const std::shared_ptr<CSliderBlock>& block) const
    {
        return m_Board->PointToGrid(block->GetPivotPosition());
    }
    std::shared_ptr<CSliderBlock> OccupantOf(int32_t column, int32_t row) const
    {
        std::shared_ptr<CSliderBoard::Cell> cell = m_Board->GetCell(column, row);
        return cell ? cell->occupant : nullptr;
    }
    // Logs "<prefix> <event>" when the object raises the trigger.
    void WatchSlides(const std::shared_ptr<CHierarchyObject>& object, const std::string& prefix,
                     const std::vector<std::string>& events)
    {
        for (const std::string& name : events)
            object->ConnectTrigger(name, Make<CLoggingAction>(prefix + " " + name), "Note");
    }

    std::shared_ptr<CSliderMinigame> m_Slider;
    std::shared_ptr<CSliderBoard> m_Board;
    SDragGestureEventInfo m_Info;
};

TEST_F(SlidingBlocks, ADragLandsTheBlockOnItsGoalAndTheSolvedBoardFinishesTheMinigameOnce)
{
    auto block = MakeBlock("Block", "O", {0, 0});
    auto finish = Make<CFinishMinigameAction>("OnSolved_Finish", m_Board);
    Refer(finish, "Target", m_Slider);
    m_Slider->StartMinigame();
    ASSERT_TRUE(m_Slider->IsActive());
    WatchTriggers(m_Slider);
    WatchSlides(m_Board, "board", {"OnSlideBegin", "OnSlideEnd", "OnSolved"});
    WatchSlides(block, "block", {"OnSlideBegin", "OnSlideEnd"});
    TakeMinigameLog();

    Drag({50.0f, 50.0f}, {{260.0f, 50.0f}});
    EXPECT_EQ(m_Info.layer, CSliderBoard::kDragLayer);
    EXPECT_EQ(PivotCell(block), Cell(2, 0));
    EXPECT_EQ(block->GetPosition(), vec2(250.0f, 50.0f));
    EXPECT_EQ(OccupantOf(2, 0), block);
    EXPECT_FALSE(OccupantOf(0, 0));
    Log order;
    for (const std::string& entry : TakeMinigameLog())
        if (entry.starts_with("bo") || entry.starts_with("bl") || entry.starts_with("Minigame"))
            order.push_back(entry);
    EXPECT_EQ(order, (Log{"board OnSlideBegin", "block OnSlideBegin", "block OnSlideEnd", "board OnSlideEnd",
                          "board OnSolved", "Minigame finished"}));
    EXPECT_TRUE(m_Slider->IsFinished());
    EXPECT_TRUE(m_Board->IsSolved() && m_Board->IsLocked());

    m_Board->CheckSolved();
    Drag({250.0f, 50.0f}, {{50.0f, 50.0f}});
    EXPECT_EQ(PivotCell(block), Cell(2, 0)) << "a solved board takes no drag";
    EXPECT_EQ(MinigameLogOf("board"), Log{}) << "a second win test raises nothing";
}

TEST_F(SlidingBlocks, TheDefaultBoardAndBlockGiveTheLShapeOnTheFiveByThreeGrid)
{
    auto board = Make<CSliderBoard>("Default", m_Scene);
    board->SetWidth(500.0f);
    board->SetHeight(300.0f);
    board->UpdateGeometry();
    EXPECT_EQ(board->GetColumns(), 5);
    EXPECT_EQ(board->GetRows(), 3);
    auto block = Make<CSliderBlock>("L", board);
    EXPECT_EQ(block->GetPieces(), (std::vector<SliderPiece>{{0, 0}, {0, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(board->GetBlocks(), (std::vector<std::shared_ptr<CSliderBlock>>{block}));
    for (const Cell& cell : {Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(1, 2)})
        EXPECT_EQ(board->GetCell(cell.first, cell.second)->occupant, block) << cell.first << "," << cell.second;
    EXPECT_EQ(block->GetWidth(), 200.0f);
    EXPECT_EQ(block->GetHeight(), 300.0f);
    EXPECT_EQ(block->GetPivot(), vec2(50.0f, 50.0f));
    EXPECT_EQ(board->GetCell(4, 1)->goal, SLIDER_GOAL_COVERED);
    EXPECT_EQ(board->GetCell(3, 2)->movement, SLIDER_MOVE_NONE);
}

TEST_F(SlidingBlocks, ADiagonalDragMovesNothingAndAChosenAxisHoldsForTheDrag)
{
    // The goal keeps the board unsolved, so every drag is taken.
    m_Board = MakeBoard("Open", m_Scene, "XXXXX\\nX   X\\nX   X\\nX  cX\\nXXXXX");
    auto block = MakeBlock("Block", "O", {1, 1});
    Drag({150.0f, 150.0f}, {{190.0f, 190.0f}, {250.0f, 250.0f}});
    EXPECT_EQ(PivotCell(block), Cell(1, 1)) << "45 degrees choose no axis";
    EXPECT_EQ(block->GetPosition(), vec2(150.0f, 150.0f));

    Drag({150.0f, 150.0f}, {{150.0f + 12.73f, 160.0f}}, false);
    EXPECT_EQ(m_Board->GetDragAxis(), static_cast<uint32_t>(SLIDER_DIR_HORIZONTAL));
    EXPECT_NEAR(block->GetPosition().x, 162.73f, 0.001f);
    EXPECT_EQ(block->GetPosition().y, 150.0f);
    m_Info.position = {150.0f, 260.0f};
    m_Board->HandleDragUpdate(m_Info);
    EXPECT_EQ(block->GetPosition(), vec2(150.0f, 150.0f)) << "no vertical move in a horizontal drag";
    m_Board->HandleDragEnd(m_Info);

    Drag({150.0f, 150.0f}, {{150.0f + 12.72f, 160.0f}});
    EXPECT_EQ(m_Board->GetDragAxis(), 0u) << "at the ratio neither axis wins";
    Drag({150.0f, 150.0f}, {{140.0f, 250.0f}});
    EXPECT_EQ(PivotCell(block), Cell(1, 2)) << "vertical";
}

TEST_F(SlidingBlocks, AReleaseUnderHalfACellReturnsAndOverHalfMovesOn)
{
    auto block = MakeBlock("Block", "O", {0, 0});
    Drag({50.0f, 50.0f}, {{99.0f, 50.0f}});
    EXPECT_EQ(PivotCell(block), Cell(0, 0));
    EXPECT_EQ(block->GetPosition(), vec2(50.0f, 50.0f));
    Drag({50.0f, 50.0f}, {{101.0f, 50.0f}});
    EXPECT_EQ(PivotCell(block), Cell(1, 0));
    EXPECT_EQ(block->GetPosition(), vec2(150.0f, 50.0f));
}

TEST_F(SlidingBlocks, TheOccupancyFollowsThePivotAcrossACellBorderDuringTheDrag)
{
    auto block = MakeBlock("Block", "O", {0, 0});
    Drag({50.0f, 50.0f}, {{120.0f, 50.0f}}, false);
    EXPECT_EQ(OccupantOf(1, 0), block);
    EXPECT_FALSE(OccupantOf(0, 0));
    m_Board->HandleDragCancel(m_Info);
    EXPECT_EQ(PivotCell(block), Cell(1, 0)) << "a cancel lands the block like an end";
    EXPECT_FALSE(m_Board->GetDraggedBlock());
}

TEST_F(SlidingBlocks, CellsAndBlockTypesLimitTheAxes)
{
    struct SCase
    {
        const char* layout;
        int type;
        Cell from;
        Cell to;
        Cell landed;
        const char* why;
    };
    const char* const open = "XXXXX\\nX   X\\nX   X\\nX   X\\nXXXXX";
    const SCase cases[] = {
        {"XXXXX\\nX   X\\nX - X\\nX   X\\nXXXXX", 3, {1, 1}, {1, 2}, {1, 1}, "a - cell is left horizontally only"},
        {"XXXXX\\nX   X\\nX - X\\nX   X\\nXXXXX", 3, {1, 1}, {2, 1}, {2, 1}, "along it the block goes"},
        {"XXXXX\\nX   X\\nX | X\\nX   X\\nXXXXX", 3, {0, 1}, {1, 1}, {0, 1}, "a | cell is not entered sideways"},
        {"XXXXX\\nX   X\\nX | X\\nX   X\\nXXXXX", 3, {1, 1}, {1, 2}, {1, 2}, "but left vertically"},
        {"XXXXX\\nX X X\\nX   X\\nX   X\\nXXXXX", 3, {1, 1}, {1, 0}, {1, 1}, "an X cell is never entered"},
        {open, 1, {1, 1}, {1, 2}, {1, 1}, "type 1 never moves vertically"},
        {open, 1, {1, 1}, {2, 1}, {2, 1}, "but horizontally"},
        {open, 2, {1, 1}, {2, 1}, {1, 1}, "type 2 never moves horizontally"},
        {open, 0, {1, 1}, {2, 1}, {1, 1}, "type 0 never moves"},
    };
    int index = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.why);
        m_Board = MakeBoard("Board" + std::to_string(index++), m_Scene, c.layout);
        auto block = MakeBlock("Block", "O", c.from);
        Type(block, c.type);
        auto centre = [](Cell cell) {
            return vec2(100.0f * static_cast<float>(cell.first) + 50.0f, 100.0f * static_cast<float>(cell.second) + 50.0f);
        };
        Drag(centre(c.from), {centre(c.to)});
        EXPECT_EQ(PivotCell(block), c.landed);
    }
}

TEST_F(SlidingBlocks, AWideBlockReachesOnlyAsFarAsEachPieceCanAndPassesItsOwnCells)
{
    m_Board = MakeBoard("Row", m_Scene, "XXXXXXX\\nX     X\\nXXXXXXX");
    auto block = MakeBlock("Pair", "OX", {1, 0});
    EXPECT_EQ(OccupantOf(1, 0), block);
    EXPECT_EQ(OccupantOf(2, 0), block);
    const CSliderBoard::SMoveRange range = m_Board->ComputeMoveRange(*block);
    EXPECT_EQ(range.open, static_cast<uint32_t>(SLIDER_DIR_HORIZONTAL));
    EXPECT_EQ(range.lowest, vec2(50.0f, 50.0f));
    EXPECT_EQ(range.highest, vec2(350.0f, 50.0f)) << "the right piece stops two cells on";
    Drag({150.0f, 50.0f}, {{490.0f, 50.0f}});
    EXPECT_EQ(PivotCell(block), Cell(3, 0));
    EXPECT_EQ(OccupantOf(3, 0), block);
    EXPECT_EQ(OccupantOf(4, 0), block);
    EXPECT_FALSE(OccupantOf(1, 0));

    auto wall = MakeBlock("Wall", "O", {0, 0});
    EXPECT_EQ(PivotCell(block), Cell(1, 0)) << "a new block resets every block";
    const CSliderBoard::SMoveRange blocked = m_Board->ComputeMoveRange(*block);
    EXPECT_EQ(blocked.open, static_cast<uint32_t>(SLIDER_DIR_HORIZONTAL)) << "one piece may step left: open";
    EXPECT_EQ(blocked.lowest.x, 150.0f) << "but the pivot's step is blocked: no reach";
    Drag({250.0f, 50.0f}, {{0.0f, 50.0f}});
    EXPECT_EQ(PivotCell(block), Cell(1, 0)) << "picked by its other piece, the wall still stops it";
    EXPECT_EQ(PivotCell(wall), Cell(0, 0));
}

TEST_F(SlidingBlocks, ABlockWithoutAnOpenWayStillRaisesItsSlideEvents)
{
    auto block = MakeBlock("Block", "O", {0, 0});
    Type(block, 0);
    WatchSlides(block, "block", {"OnSlideBegin", "OnSlideEnd"});
    TakeMinigameLog();
    Drag({50.0f, 50.0f}, {{150.0f, 50.0f}});
    EXPECT_EQ(TakeMinigameLog(), (Log{"block OnSlideBegin", "block OnSlideEnd"}));
    EXPECT_EQ(PivotCell(block), Cell(0, 0));
}

TEST_F(SlidingBlocks, ABlockWhosePivotLiesOffTheGridIsNotDragged)
{
    auto block = MakeBlock("Hanging", "O\\nX", {1, -1});
    EXPECT_EQ(OccupantOf(1, 0), block) << "its other piece covers a cell";
    WatchSlides(block, "block", {"OnSlideBegin", "OnSlideEnd"});
    TakeMinigameLog();
    Drag({150.0f, 50.0f}, {{250.0f, 50.0f}});
    EXPECT_FALSE(m_Board->GetDraggedBlock());
    EXPECT_EQ(block->GetPivotPosition(), vec2(150.0f, -50.0f));
    EXPECT_EQ(TakeMinigameLog(), Log{});
}

TEST_F(SlidingBlocks, DragsOnFreeCellsOrOutsideTheGridPickNothing)
{
    MakeBlock("Block", "O", {0, 0});
    for (const vec2& at : {vec2(150.0f, 50.0f), vec2(-10.0f, 50.0f), vec2(50.0f, 150.0f)}) {
        Drag(at, {{at.x + 100.0f, at.y}}, false);
        EXPECT_FALSE(m_Board->GetDraggedBlock());
        m_Board->HandleDragEnd(m_Info);
    }
}

TEST_F(SlidingBlocks, TheWinNeedsTheCellGoalsAndTheTargetsThatLieOnTheGrid)
{
    m_Board = MakeBoard("Goals", m_Scene, "XXXXXX\\nX  C X\\nXXXXXX");
    auto block = MakeBlock("Block", "O", {0, 0});
    m_Board->CheckSolved();
    EXPECT_TRUE(m_Board->IsSolved()) << "no target: the empty goal holds";
    Target(block, {1, 0});
    m_Board->CheckSolved();
    EXPECT_FALSE(m_Board->IsSolved());
    Drag({50.0f, 50.0f}, {{150.0f, 50.0f}});
    EXPECT_TRUE(m_Board->IsSolved());
    m_Board->Reset();
    Target(block, {3, 0});
    Drag({50.0f, 50.0f}, {{250.0f, 50.0f}});
    EXPECT_EQ(PivotCell(block), Cell(2, 0));
    EXPECT_FALSE(m_Board->IsSolved()) << "the block covers a must-be-empty cell";
    Target(block, {9, 9});
    m_Board->CheckSolved();
    EXPECT_TRUE(m_Board->IsSolved()) << "a target off the grid is no requirement";
}

TEST_F(SlidingBlocks, SkipLocksWithoutMovingAndResetUnlocks)
{
    auto block = MakeBlock("Block", "O", {0, 0});
    ListActions(m_Board, {"OnSolved", "OnReset"});
    TakeMinigameLog();
    m_Board->Skip();
    EXPECT_TRUE(m_Board->IsLocked());
    Drag({50.0f, 50.0f}, {{150.0f, 50.0f}});
    EXPECT_EQ(PivotCell(block), Cell(0, 0));
    m_Board->Reset();
    EXPECT_EQ(TakeMinigameLog(), Log{"OnReset"});
    Drag({50.0f, 50.0f}, {{150.0f, 50.0f}});
    EXPECT_EQ(PivotCell(block), Cell(1, 0));
    m_Board->Reset();
    EXPECT_EQ(PivotCell(block), Cell(0, 0));
}

TEST_F(SlidingBlocks, ResizingOrRelayingTheBoardPutsEveryBlockBackOnItsCell)
{
    auto block = MakeBlock("Block", "O", {0, 0});
    Drag({50.0f, 50.0f}, {{150.0f, 50.0f}});
    m_Board->SetWidth(600.0f);
    EXPECT_EQ(m_Board->GetCellWidth(), 200.0f);
    EXPECT_EQ(m_Board->GetCell(1, 0)->centre, vec2(300.0f, 50.0f));
    EXPECT_EQ(block->GetPosition(), vec2(100.0f, 50.0f)) << "the reset cell, not the dragged one";
    EXPECT_EQ(block->GetWidth(), 200.0f);

    SetLibraryField(m_Board, "Board Layout", "XXXXX\\nX   X\\nX   X\\nXXXXX");
    EXPECT_EQ(m_Board->GetRows(), 2);
    EXPECT_EQ(OccupantOf(0, 0), block);
    SetLibraryField(m_Board, "Board Layout", "XXXXX\\nX   XX\\nXXXXX");
    EXPECT_TRUE(m_Board->GetCells().empty()) << "a malformed layout keeps no cells";
    m_Board->CheckSolved();
    Drag({50.0f, 50.0f}, {{150.0f, 50.0f}});
    EXPECT_FALSE(m_Board->GetDraggedBlock());
}

TEST_F(SlidingBlocks, EditingABlocksLayoutReshapesItAndAnInvalidOneLeavesItWithoutPieces)
{
    auto block = MakeBlock("Block", "OX", {0, 0});
    EXPECT_EQ(OccupantOf(1, 0), block);
    SetLibraryField(block, "Block Layout", "O X");
    EXPECT_TRUE(block->GetPieces().empty());
    EXPECT_FALSE(OccupantOf(0, 0));
    Drag({50.0f, 50.0f}, {{150.0f, 50.0f}});
    EXPECT_FALSE(m_Board->GetDraggedBlock());
}

TEST_F(SlidingBlocks, ABlockMovedToAnotherBoardLeavesTheFirst)
{
    auto block = MakeBlock("Block", "O", {0, 0});
    auto other = MakeBoard("Other", m_Scene, "XXXXX\\nX   X\\nXXXXX");
    ASSERT_TRUE(block->SetParent(other, false));
    EXPECT_TRUE(m_Board->GetBlocks().empty());
    EXPECT_FALSE(OccupantOf(0, 0));
    EXPECT_EQ(other->GetBlocks(), (std::vector<std::shared_ptr<CSliderBlock>>{block}));
    m_Map->RemoveObject(block);
    EXPECT_TRUE(other->GetBlocks().empty());
}

// ---- the minigame ----

TEST_F(SlidingBlocks, TheFirstStartAndAResetPutTheBlocksBackAndRaiseOnReset)
{
    auto block = MakeBlock("Block", "O", {0, 0});
    ListActions(m_Board, {"OnReset"});
    TakeMinigameLog();
    m_Slider->StartMinigame();
    EXPECT_EQ(MinigameLogOf("OnReset"), Log{"OnReset"});
    Drag({50.0f, 50.0f}, {{150.0f, 50.0f}});
    m_Slider->ResetMinigame();
    EXPECT_EQ(PivotCell(block), Cell(0, 0));
    EXPECT_EQ(MinigameLogOf("OnReset"), (Log{"OnReset", "OnReset"}));
}

TEST_F(SlidingBlocks, ASkipOfAnUnsolvedPuzzleLocksTheBoardAndFinishesWithoutOnSolved)
{
    auto block = MakeBlock("Block", "O", {0, 0});
    ListActions(m_Board, {"OnSolved"});
    m_Slider->StartMinigame();
    Drag({50.0f, 50.0f}, {{150.0f, 50.0f}});
    TakeMinigameLog();
    m_Slider->SkipMinigame();
    EXPECT_TRUE(m_Slider->IsFinished());
    EXPECT_TRUE(m_Board->IsLocked());
    EXPECT_EQ(PivotCell(block), Cell(1, 0)) << "a skip shows no solution";
    EXPECT_EQ(MinigameLogOf("OnSolved"), Log{});
    Drag({150.0f, 50.0f}, {{250.0f, 50.0f}});
    EXPECT_EQ(PivotCell(block), Cell(1, 0));
    m_Slider->ResetMinigame();
    EXPECT_FALSE(m_Board->IsLocked());
    Drag({50.0f, 50.0f}, {{250.0f, 50.0f}});
    EXPECT_EQ(PivotCell(block), Cell(2, 0)) << "the reset board takes drags again";
    EXPECT_EQ(MinigameLogOf("OnSolved"), Log{"OnSolved"});
}

TEST_F(SlidingBlocks, AMinigameDrivesTheFirstBoardInPreOrder)
{
    auto group = Make<CSliderMinigame>("Nested", m_Scene);
    auto holder = Make<CLoggingAction>("Holder", group);
    auto deep = MakeBoard("Deep", holder, "XXX\\nX X\\nXXX");
    auto later = MakeBoard("Later", group, "XXX\\nX X\\nXXX");
    group->StartMinigame();
    EXPECT_EQ(group->GetBoard(), deep);
    later->SetLocked(true);
    group->ResetMinigame();
    EXPECT_TRUE(later->IsLocked());

    auto empty = Make<CSliderMinigame>("Empty", m_Scene);
    empty->StartMinigame();
    EXPECT_FALSE(empty->GetBoard());
    empty->SkipMinigame();
    EXPECT_TRUE(empty->IsFinished()) << "without a board only the base acts";
}

TEST_F(SlidingBlocks, TheVisibilityOptionsHideAtTheFirstSetUpShowAtTheStartAndHideAtTheFinish)
{
    SetLibraryField(m_Slider, "Create hidden", "1");
    SetLibraryField(m_Slider, "Hide while finishing", "1");
    m_Slider->InitializeOnce();
    EXPECT_FALSE(m_Slider->IsVisibleFlagSet());
    m_Slider->StartMinigame();
    EXPECT_FALSE(m_Slider->IsVisibleFlagSet()) << "shown only when asked";

    StartOver();
    SetLibraryField(m_Slider, "Show while starting", "1");
    SetLibraryField(m_Slider, "Hide while finishing", "1");
    m_Slider->Hide();
    m_Slider->StartMinigame();
    EXPECT_TRUE(m_Slider->IsVisibleFlagSet());
    m_Slider->FinishMinigame();
    EXPECT_FALSE(m_Slider->IsVisibleFlagSet());
    EXPECT_TRUE(m_Board->IsLocked());
}

TEST_F(SlidingBlocks, OutsideTheEditorTheBoardKeepsNoOverlayRecord)
{
    EXPECT_FALSE(m_Board->GetDebugShapes());
}


// Played on a map read back: the room's entering starts the minigame, the
// mouse drags go through the input queue and the input manager's own drag
// records reach the board.
class SlidingBlocksRoom : public MinigamePlayTest
{
protected:
    // The board of three by two cells in its room, read back and entered; the
    // block starts in the column given (its first when empty), its goal is
    // the third.
    void AuthorAndEnter(const char* startColumn = nullptr)
    {
        auto slider = Make<CSliderMinigame>("Slider", m_Scene);
        auto board = Make<CSliderBoard>("Board", slider);
        ASSERT_TRUE(slider && board);
        SetLibraryField(board, "Board Layout", "XXXXX\\nX  cX\\nX   X\\nXXXXX");
        board->SetWidth(300.0f);
        board->SetHeight(200.0f);
        board->SetPosition({100.0f, 100.0f});
        auto block = Make<CSliderBlock>("Block", board);
        SetLibraryField(block, "Block Layout", "O");
        if (startColumn)
            SetLibraryField(block, "Initial grid position (X)", startColumn);
        Refer(Make<CFinishMinigameAction>("OnSolved_Finish", board), "Target", slider);
        ListActions(slider, {"OnFinished"});
        WireRoom(slider);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
    }
};

class SlidingBlocksPlay : public SlidingBlocksRoom
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(AuthorAndEnter());
        ASSERT_TRUE(Find<CSliderMinigame>("Scene.Slider")->IsActive());
    }
    std::pair<int32_t, int32_t> BlockCell() const
    {
        auto board = Find<CSliderBoard>("Scene.Slider.Board");
        return board->PointToGrid(Find<CSliderBlock>("Scene.Slider.Board.Block")->GetPivotPosition());
    }
};

TEST_F(SlidingBlocksPlay, AMouseDragAlongTheRowLandsTheBlockOnItsGoalAndWins)
{
    MouseDrag(Line({150.0f, 150.0f}, {365.0f, 150.0f}, 12));
    Frames(2);
    EXPECT_EQ(BlockCell(), Cell(2, 0));
    EXPECT_TRUE(Find<CSliderMinigame>("Scene.Slider")->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(SlidingBlocksPlay, ADragThatChoosesTheVerticalAxisKeepsItAndSnapsToTheNearerCell)
{
    // Down first: the axis is vertical for the whole drag, the sideways part is lost.
    MouseDrag({{150.0f, 150.0f}, {150.0f, 170.0f}, {150.0f, 215.0f}, {260.0f, 215.0f}});
    Frames(2);
    EXPECT_EQ(BlockCell(), Cell(0, 1));
    MouseDrag(Line({150.0f, 250.0f}, {190.0f, 250.0f}, 4));
    Frames(2);
    EXPECT_EQ(BlockCell(), Cell(0, 1)) << "0.4 of a cell comes back";
    EXPECT_FALSE(Find<CSliderMinigame>("Scene.Slider")->IsFinished());
}

// The pointer rests on the block while the game is saved and loaded: the
// press that follows the load's entry, with no move between, still picks
// the block.
TEST_F(SlidingBlocksPlay, APressRightAfterALoadWithThePointerRestingOnTheBlockPicksIt)
{
    MouseMove({150.0f, 150.0f});
    LeaveToSave();
    SaveAndLoad();
    m_Map->Activate();
    Frame(0.0f);
    MouseDown({150.0f, 150.0f});
    for (const vec2& at : Line({150.0f, 150.0f}, {365.0f, 150.0f}, 12))
        MouseMove(at);
    MouseUp({365.0f, 150.0f});
    Frames(2);
    EXPECT_EQ(BlockCell(), Cell(2, 0));
    EXPECT_TRUE(Find<CSliderMinigame>("Scene.Slider")->IsFinished());
}

// A board that stands solved from its start, saved or left and entered
// again before the first drag, on either road of its room: its win is still
// to be taken by a drag's test, so a drag away and back wins it as in the
// play that was not broken off.
enum class ESolvedAtTheStartBreak
{
    None,
    Save,
    Entry,
};

struct SSolvedAtTheStartCase
{
    const char* name;
    ERoomRoad road;
    ESolvedAtTheStartBreak broken;
};

class SlidingBlocksSolvedAtTheStart : public SlidingBlocksRoom,
                                      public ::testing::WithParamInterface<SSolvedAtTheStartCase>
{
};

TEST_P(SlidingBlocksSolvedAtTheStart, IsWonByADragAfterASaveOrAnEntryBeforeTheFirstDrag)
{
    const SSolvedAtTheStartCase& c = GetParam();
    m_Road = c.road;
    ASSERT_NO_FATAL_FAILURE(AuthorAndEnter("2"));
    ASSERT_FALSE(Find<CSliderMinigame>("Scene.Slider")->IsFinished()) << "won only by a drag's test";
    if (c.broken == ESolvedAtTheStartBreak::Save) {
        LeaveToSave();
        SaveAndLoad();
    } else if (c.broken == ESolvedAtTheStartBreak::Entry) {
        Kelvo::Test::LeaveForSwitchAndStart(*m_Map);
    }
    if (c.broken != ESolvedAtTheStartBreak::None) {
        m_Map->Activate();
        Frame(0.0f);
    }
    ASSERT_TRUE(Find<CSliderMinigame>("Scene.Slider")->IsActive());
    MouseDrag(Line({350.0f, 150.0f}, {350.0f, 250.0f}, 8));
    Frames(2);
    MouseDrag(Line({350.0f, 250.0f}, {350.0f, 150.0f}, 8));
    Frames(2);
    auto played = Find<CSliderBoard>("Scene.Slider.Board");
    EXPECT_EQ(played->PointToGrid(Find<CSliderBlock>("Scene.Slider.Board.Block")->GetPivotPosition()), Cell(2, 0));
    EXPECT_TRUE(Find<CSliderMinigame>("Scene.Slider")->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

const SSolvedAtTheStartCase kSolvedAtTheStartCases[] = {
    {"NotBrokenOff", ERoomRoad::StopsOnLeave, ESolvedAtTheStartBreak::None},
    {"SavedStoppedOnLeave", ERoomRoad::StopsOnLeave, ESolvedAtTheStartBreak::Save},
    {"SavedOnlyStarted", ERoomRoad::OnlyStarts, ESolvedAtTheStartBreak::Save},
    {"EnteredStoppedOnLeave", ERoomRoad::StopsOnLeave, ESolvedAtTheStartBreak::Entry},
    {"EnteredOnlyStarted", ERoomRoad::OnlyStarts, ESolvedAtTheStartBreak::Entry},
};

INSTANTIATE_TEST_SUITE_P(Minigames, SlidingBlocksSolvedAtTheStart, ::testing::ValuesIn(kSolvedAtTheStartCases),
                         [](const ::testing::TestParamInfo<SSolvedAtTheStartCase>& info) {
                             return std::string(info.param.name);
                         });

// A block on a board of three by two cells, its goal two cells to the right:
// a drag into the wall leaves it, then down, right and up lands it home.
const bool kSlidingBlocksPlayed = AddBoardPlay({
    "SlidingBlocks",
    [](BoardPlayTest& t) {
        auto slider = t.Make<CSliderMinigame>("Slider", t.Scene());
        slider->SetPosition({50.0f, 50.0f});
        slider->SetWidth(500.0f);
        slider->SetHeight(400.0f);
        auto board = t.Make<CSliderBoard>("Board", slider);
        SetLibraryField(board, "Board Layout", "XXXXX\\nX  cX\\nX   X\\nXXXXX");
        board->SetWidth(300.0f);
        board->SetHeight(200.0f);
        board->SetPosition({100.0f, 100.0f});
        auto block = t.Make<CSliderBlock>("Block", board);
        SetLibraryField(block, "Block Layout", "O");
        auto finish = t.Make<CFinishMinigameAction>("OnSolved_Finish", board);
        t.Refer(finish, "Target", slider);
        t.ListActions(slider, {"OnFinished"});
        t.WireRoom(slider);
    },
    {"Scene.Slider", "Scene.Slider.Board"},
    [](BoardPlayTest& t) {
        // A drag between the drawn middles of two cells of the board.
        auto drag = [&t](Cell from, Cell to) {
            auto middle = [&t](Cell cell) {
                return t.Point("Scene.Slider.Board", {(static_cast<float>(cell.first) + 0.5f) / 3.0f,
                                                      (static_cast<float>(cell.second) + 0.5f) / 2.0f});
            };
            return Kelvo::Test::SPlayStep{"drag", [&t, middle, from, to] {
                                              t.MouseDrag(BoardPlayTest::Line(middle(from), middle(to), 8));
                                              t.Frames(2);
                                          }};
        };
        auto at = [&t](const char* what, Cell cell) {
            return Kelvo::Test::SPlayStep{what, [&t, cell] {
                                              auto board = t.At<CSliderBoard>("Scene.Slider.Board");
                                              auto block = t.At<CSliderBlock>("Scene.Slider.Board.Block");
                                              EXPECT_EQ(board->PointToGrid(block->GetPivotPosition()), cell);
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            drag({0, 0}, {0, 1}),
            at("down a row", {0, 1}),
            drag({0, 1}, {-1, 1}),
            at("the wall holds it", {0, 1}),
            drag({0, 1}, {2, 1}),
            at("along the row", {2, 1}),
            drag({2, 1}, {2, 0}),
        };
    },
    [](BoardPlayTest& t) {
        auto board = t.At<CSliderBoard>("Scene.Slider.Board");
        EXPECT_EQ(board->PointToGrid(t.At<CSliderBlock>("Scene.Slider.Board.Block")->GetPivotPosition()), Cell(2, 0));
        EXPECT_TRUE(t.At<CSliderMinigame>("Scene.Slider")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
