// The cross-shaped mosaic: its board and layout, lines that follow a drag
// or a command, shifting by a cell past 0.6 of one and wrapping at the
// ends, the fakes that show the wrap, and the solution tests.
#include "minigames/library/collection_a/SwitchableMosaicMinigame.h"

#include "logic/actions/CallActions.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kMosaicFrame = 1.0f / 60.0f;

using CellTypes = std::map<std::pair<int, int>, int>;

// The expected board after a line moved by one cell towards larger indices
// (+1) or smaller ones (-1) on a grid of width × height cells.
CellTypes ShiftedCells(CellTypes cells, int line, int step, bool column, int width, int height)
{
    CellTypes out = cells;
    const int length = column ? height : width;
    for (int i = 0; i < length; ++i) {
        const int to = ((i + step) % length + length) % length;
        const auto from = column ? std::make_pair(line, i) : std::make_pair(i, line);
        const auto into = column ? std::make_pair(line, to) : std::make_pair(to, line);
        out[into] = cells.at(from);
    }
    return out;
}

class Mosaic : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Mosaic = Make<CSwitchableMosaicMinigame>("Mosaic", m_Scene);
        ASSERT_TRUE(m_Mosaic);
        ListActions(m_Mosaic, {"OnFinished"});
    }
    // The default grid (9 × 9, a 3 × 3 main area at (3, 3)) with three
    // textures, generated at load.
    void MakeDefaultBoard()
    {
        SetLibraryTexts(m_Mosaic, "Piece Textures", {"t0.png", "t1.png", "t2.png"});
        m_Mosaic->OnLoad();
        ASSERT_EQ(m_Mosaic->GetBoard().size(), 45u);
    }
    // Removes every tile, board and fake, so a test can lay its own.
    void ClearTiles()
    {
        std::vector<std::shared_ptr<CMosaicMGPiece>> tiles(m_Mosaic->GetBoard());
        tiles.insert(tiles.end(), m_Mosaic->GetFakes().begin(), m_Mosaic->GetFakes().end());
        for (const auto& tile : tiles)
            m_Map->RemoveObjectById(tile->GetGUID());
        m_Mosaic->CollectPieces();
        for (const auto& tile : tiles)
            ASSERT_FALSE(tile->GetParent());
    }
    // A grid of the size with its main area, tiles on every cross cell
    // typed by the function, and six fakes, all made here and collected at load.
    template <class TypeOf>
    void BuildBoard(int width, int height, int firstX, int firstY, int columns, int rows, TypeOf typeOf)
    {
        SetLibraryField(m_Mosaic, "Pieces in row", std::to_string(width));
        SetLibraryField(m_Mosaic, "Pieces in column", std::to_string(height));
        SetLibraryField(m_Mosaic, "Columns", std::to_string(columns));
        SetLibraryField(m_Mosaic, "Rows", std::to_string(rows));
        SetLibraryField(m_Mosaic, "First active cell", std::to_string(firstX) + ":" + std::to_string(firstY));
        SetLibraryTexts(m_Mosaic, "Piece Textures", {"t0.png", "t1.png", "t2.png"});
        ClearTiles();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!m_Mosaic->IsCrossCell(x, y))
                    continue;
                auto tile = Make<CMosaicMGPiece>("T" + std::to_string(x) + std::to_string(y), m_Mosaic);
                SetLibraryField(tile, "Grid X", std::to_string(x));
                SetLibraryField(tile, "Grid Y", std::to_string(y));
                tile->SetTextureName("t" + std::to_string(typeOf(x, y)) + ".png");
                tile->SetPosition(m_Mosaic->CellPosition(x, y));
            }
        }
        for (int i = 0; i < 6; ++i) {
            auto fake = Make<CMosaicMGPiece>("F" + std::to_string(i), m_Mosaic);
            SetLibraryField(fake, "Fake", "1");
        }
        m_Mosaic->OnLoad();
    }
    // Placed there, its room wired, the map written and read back and entered.
    void MeetInItsRoom(const vec2& at)
    {
        m_Mosaic->SetPosition(at);
        WireRoom(m_Mosaic);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Mosaic = Find<CSwitchableMosaicMinigame>("Scene.Mosaic");
    }
    // Its tiles taking no pointer, as the generated ones (the board takes
    // the drags), then met in its room.
    void MeetTakingNoPointer(const vec2& at)
    {
        for (const auto& tile : m_Mosaic->GetBoard())
            tile->SetNoInput(true);
        for (const auto& tile : m_Mosaic->GetFakes())
            tile->SetNoInput(true);
        MeetInItsRoom(at);
    }
    void Start()
    {
        m_Mosaic->StartMinigame();
        ASSERT_TRUE(m_Mosaic->IsActive());
        TakeMinigameLog();
    }
    void Send(const std::string& command)
    {
        auto send = std::dynamic_pointer_cast<CSendValueAction>(MakeNamed("CSendValueAction", "Send"));
        ASSERT_TRUE(send);
        Refer(send, "Target", m_Mosaic);
        send->FindProperty("Value", "")->SetString(command);
        send->Execute();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Map->Update(kMosaicFrame);
    }
    CellTypes Cells()
    {
        CellTypes cells;
        for (const auto& tile : m_Mosaic->GetBoard())
            cells[{tile->GetGridX(), tile->GetGridY()}] = tile->GetType();
        return cells;
    }
    std::shared_ptr<CMosaicMGPiece> At(int x, int y) { return m_Mosaic->FindPieceByGrid(x, y); }
    // The pointer at a point of the minigame's own space.
    SDragGestureEventInfo Pointer(const vec2& local)
    {
        SDragGestureEventInfo info;
        info.kind = GESTURE_DRAG;
        info.position = m_Mosaic->LocalToGlobal(local, false);
        return info;
    }
    // A drag from the point by the offset, in two updates, released or not.
    void Drag(const vec2& from, const vec2& by, bool release = true)
    {
        SDragGestureEventInfo start = Pointer(from);
        m_Mosaic->OnDragStart(start);
        SDragGestureEventInfo half = Pointer(vec2(from.x + by.x * 0.5f, from.y + by.y * 0.5f));
        m_Mosaic->OnDragUpdate(half);
        SDragGestureEventInfo end = Pointer(vec2(from.x + by.x, from.y + by.y));
        m_Mosaic->OnDragUpdate(end);
        if (release)
            m_Mosaic->OnDragEnd(end);
    }
    // The middle of a tile's cell.
    vec2 Middle(int x, int y)
    {
        const vec2 corner = m_Mosaic->CellPosition(x, y);
        return vec2(corner.x + 5.0f, corner.y + 5.0f);
    }
    void ExpectAllOnTheirCells()
    {
        for (const auto& tile : m_Mosaic->GetBoard()) {
            const vec2 cell = m_Mosaic->CellPosition(tile->GetGridX(), tile->GetGridY());
            EXPECT_FLOAT_EQ(tile->GetPosition().x, cell.x) << tile->GetGridX() << "," << tile->GetGridY();
            EXPECT_FLOAT_EQ(tile->GetPosition().y, cell.y) << tile->GetGridX() << "," << tile->GetGridY();
            const float size = m_Mosaic->IsMainCell(tile->GetGridX(), tile->GetGridY()) ? 60.0f : 40.0f;
            EXPECT_FLOAT_EQ(tile->GetWidth(), size);
            EXPECT_EQ(tile->GetTextureName(), "t" + std::to_string(tile->GetType()) + ".png");
        }
    }

    std::shared_ptr<CSwitchableMosaicMinigame> m_Mosaic;
};

TEST_F(Mosaic, TheDefaultBoardIsACrossOfFortyFiveTilesNineOfThemBig)
{
    MakeDefaultBoard();
    int big = 0;
    std::vector<int> typeCounts(3, 0);
    for (const auto& tile : m_Mosaic->GetBoard()) {
        EXPECT_TRUE(m_Mosaic->IsCrossCell(tile->GetGridX(), tile->GetGridY()));
        if (tile->GetWidth() == 60.0f)
            ++big;
        EXPECT_TRUE(tile->IsDynamic());
        EXPECT_TRUE(tile->IsNoInput()) << "tiles leave the pointer to the board";
        EXPECT_FALSE(tile->HasGfxChanges());
        ASSERT_GE(tile->GetType(), 0);
        ASSERT_LT(tile->GetType(), 3);
        ++typeCounts[static_cast<size_t>(tile->GetType())];
    }
    EXPECT_EQ(big, 9);
    for (int count : typeCounts)
        EXPECT_GT(count, 0) << "every texture is dealt at least once";
    for (int line = 3; line <= 5; ++line) {
        std::vector<std::shared_ptr<CMosaicMGPiece>> row, column;
        m_Mosaic->CollectPiecesAt(-1, line, row);
        m_Mosaic->CollectPiecesAt(line, -1, column);
        EXPECT_EQ(row.size(), 9u);
        EXPECT_EQ(column.size(), 9u);
    }
    ASSERT_EQ(m_Mosaic->GetFakes().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(m_Mosaic->GetFakes()[i]->IsFake());
        EXPECT_FALSE(m_Mosaic->GetFakes()[i]->IsVisibleFlagSet());
        EXPECT_FLOAT_EQ(m_Mosaic->GetFakes()[i]->GetWidth(), i == 2 || i == 3 ? 60.0f : 40.0f);
    }
}

TEST_F(Mosaic, SizesAndAFirstCellBeyondAnyBoardLeaveItEmptyAndTheOldBoardGoes)
{
    struct SCase
    {
        const char* field;
        const char* value;
    };
    const std::vector<SCase> cases = {
        {"Columns", "2147483647"},
        {"Rows", "2147483600"},
        {"First active cell", "3e9:3"},
        {"First active cell", "-2147483648:3"},
        {"Pieces in row", "100000"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        StartOver();
        m_Mosaic = Make<CSwitchableMosaicMinigame>("Mosaic", m_Scene);
        MakeDefaultBoard();
        if (std::string(c.field) == "Pieces in row")
            SetLibraryField(m_Mosaic, "Pieces in column", c.value);
        SetLibraryField(m_Mosaic, c.field, c.value);
        EXPECT_TRUE(m_Mosaic->GetBoard().empty());
        EXPECT_EQ(m_Mosaic->BoardCellCount(), 0u);
        EXPECT_FALSE(m_Mosaic->IsCrossCell(3, 3));
        m_Mosaic->OnLoad();
        m_Mosaic->StartMinigame();
        m_Mosaic->ReceiveCustomValue("h:3:1");
        m_Map->Update(0.1f);
        m_Mosaic->ResetMinigame();
        EXPECT_TRUE(m_Mosaic->GetBoard().empty());
    }
}

TEST_F(Mosaic, ArmsMarginsAndTheMainAreaLieAlongARow)
{
    MakeDefaultBoard();
    const std::vector<float> xs = {0, 40, 80, 180, 240, 300, 420, 460, 500};
    for (int x = 0; x < 9; ++x) {
        SCOPED_TRACE(x);
        const vec2 cell = m_Mosaic->CellPosition(x, 4);
        EXPECT_FLOAT_EQ(cell.x, xs[static_cast<size_t>(x)]);
        // Arm tiles sit centred on the main row: 10 pixels lower.
        EXPECT_FLOAT_EQ(cell.y, x >= 3 && x <= 5 ? 240.0f : 250.0f);
        EXPECT_FLOAT_EQ(m_Mosaic->CellPosition(4, x).y, xs[static_cast<size_t>(x)]);
    }
    EXPECT_FLOAT_EQ(m_Mosaic->CellPosition(-1, 4).x, 500.0f) << "-1 is the last cell";
    EXPECT_FLOAT_EQ(m_Mosaic->CellPosition(1, 1).x, 0.0f) << "no cell outside the cross";
    ExpectAllOnTheirCells();
    SetLibraryField(m_Mosaic, "Space", "2");
    EXPECT_FLOAT_EQ(m_Mosaic->CellPosition(1, 4).x, 42.0f);
    EXPECT_FLOAT_EQ(m_Mosaic->CellPosition(3, 4).x, 126.0f + 60.0f - 2.0f) << "the margin replaces the gap";
    // The board's rectangle ends after the last small tile and a gap.
    EXPECT_FLOAT_EQ(m_Mosaic->GetWidth(), 512.0f + 2.0f + 40.0f);
    EXPECT_FLOAT_EQ(At(1, 4)->GetPosition().x, 42.0f) << "a changed gap lays the tiles out again";
}

TEST_F(Mosaic, ARowDraggedPastSixTenthsShiftsAtOnceAndSettlesOnRelease)
{
    MakeDefaultBoard();
    Start();
    const CellTypes before = Cells();
    Drag(Middle(4, 4), vec2(42.0f, 0.0f), false);
    // The row already stands one cell further, 0.3 of a cell short of it.
    EXPECT_EQ(Cells(), ShiftedCells(before, 4, 1, false, 9, 9));
    EXPECT_NEAR(m_Mosaic->GetDragOffset(), -0.3f, 1e-5f);
    Frames(1);
    auto wrapped = At(0, 4);
    EXPECT_NEAR(wrapped->GetPosition().x, 0.0f - 0.3f * 40.0f, 1e-3f) << "the last tile wrapped to the front";
    auto grown = At(3, 4);
    EXPECT_FLOAT_EQ(grown->GetWidth(), 60.0f) << "the tile that entered the main area is big";
    EXPECT_NEAR(grown->GetPosition().x, 180.0f - 0.3f * 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(At(6, 4)->GetWidth(), 40.0f);
    SDragGestureEventInfo release = Pointer(Middle(4, 4));
    m_Mosaic->OnDragEnd(release);
    Frames(60);
    EXPECT_EQ(Cells(), ShiftedCells(before, 4, 1, false, 9, 9));
    EXPECT_FLOAT_EQ(m_Mosaic->GetDragOffset(), 0.0f);
    EXPECT_FALSE(m_Mosaic->IsMoving());
    ExpectAllOnTheirCells();
}

TEST_F(Mosaic, ShortAndHalfCellDragsPutTheLineBack)
{
    struct SCase
    {
        const char* name;
        vec2 by;
        bool lineChosen;
        bool column;
    };
    const std::vector<SCase> cases = {
        {"under five pixels", vec2(3.0f, 2.0f), false, false},
        {"half a cell sideways", vec2(30.0f, 0.0f), true, false},
        {"half a cell up", vec2(0.0f, -30.0f), true, true},
        {"as far across as down", vec2(12.0f, 12.0f), true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        m_Mosaic = Make<CSwitchableMosaicMinigame>("Mosaic", m_Scene);
        MakeDefaultBoard();
        Start();
        const CellTypes before = Cells();
        Drag(Middle(4, 4), c.by, false);
        EXPECT_EQ(!m_Mosaic->GetLine().empty(), c.lineChosen);
        if (c.lineChosen) {
            ASSERT_EQ(m_Mosaic->GetLine().size(), 9u + 6u) << "the line and the six fakes";
            const auto& first = m_Mosaic->GetLine().front();
            EXPECT_EQ(c.column ? first->GetGridX() : first->GetGridY(), 4);
            EXPECT_EQ(c.column ? first->GetGridY() : first->GetGridX(), 0);
        }
        SDragGestureEventInfo release = Pointer(Middle(4, 4));
        m_Mosaic->OnDragEnd(release);
        Frames(60);
        EXPECT_EQ(Cells(), before);
        EXPECT_TRUE(m_Mosaic->GetLine().empty());
        ExpectAllOnTheirCells();
    }
}

TEST_F(Mosaic, DragsStartOnlyOnMainTilesOfAnActiveBoard)
{
    MakeDefaultBoard();
    const CellTypes before = Cells();
    Drag(Middle(4, 4), vec2(42.0f, 0.0f));
    EXPECT_EQ(Cells(), before) << "not started yet";
    Start();
    Drag(Middle(1, 4), vec2(42.0f, 0.0f));
    Drag(Middle(4, 1), vec2(0.0f, 42.0f));
    Drag(vec2(-50.0f, -50.0f), vec2(42.0f, 0.0f));
    Frames(30);
    EXPECT_EQ(Cells(), before) << "arm tiles and empty space hold no line";
    GestureKindSet kinds{GESTURE_TAP};
    m_Mosaic->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, GestureKindSet{GESTURE_DRAG});
}

TEST_F(Mosaic, ADragReleasedWhileStoppedLeavesTheBoardPlayableOnResume)
{
    MakeDefaultBoard();
    SetLibraryField(m_Mosaic, "One Type", "0");
    Start();
    Drag(Middle(4, 4), vec2(24.0f, 0.0f), false);
    m_Mosaic->StopMinigame();
    SDragGestureEventInfo release = Pointer(Middle(4, 4));
    m_Mosaic->OnDragEnd(release);
    Start();
    const CellTypes before = Cells();
    Send("h:4:1");
    Frames(10);
    EXPECT_EQ(Cells(), ShiftedCells(ShiftedCells(before, 4, 1, false, 9, 9), 4, 1, true, 9, 9));
    ExpectAllOnTheirCells();
}

TEST_F(Mosaic, FakesCopyTheBorderTilesOneCellBeyondThemAndShowTowardsTheMove)
{
    MakeDefaultBoard();
    Start();
    Drag(Middle(4, 4), vec2(18.0f, 0.0f), false);
    const auto& fakes = m_Mosaic->GetFakes();
    // Copies: the last tile, the first main, the one before it, the one
    // after the main area, the last main, the first tile.
    const std::vector<int> copies = {8, 3, 2, 6, 5, 0};
    // Where each stands before it follows the line: a small or big step
    // before or after a cell of the row.
    const std::vector<float> xs = {-40, 80 + 40, 180 - 60, 300 + 60, 420 - 40, 500 + 40};
    const std::vector<bool> shown = {true, false, true, false, true, false};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fakes[i]->GetType(), At(copies[i], 4)->GetType());
        EXPECT_EQ(fakes[i]->GetTextureName(), At(copies[i], 4)->GetTextureName());
        const float size = i == 2 || i == 3 ? 60.0f : 40.0f;
        EXPECT_FLOAT_EQ(fakes[i]->GetWidth(), size);
        EXPECT_NEAR(fakes[i]->GetTarget().x, xs[i] + 0.3f * size, 1e-3f);
        EXPECT_FLOAT_EQ(fakes[i]->GetTarget().y, size == 60.0f ? 240.0f : 250.0f);
        EXPECT_EQ(fakes[i]->IsVisibleFlagSet(), shown[i]);
    }
    // Small tiles cover their shorter cells in the same time as big ones.
    EXPECT_FLOAT_EQ(At(4, 4)->GetSpeed(), 200.0f);
    EXPECT_NEAR(At(0, 4)->GetSpeed(), 200.0f * 40.0f / 60.0f, 1e-3f);
    // Back the other way: the mirror fakes show.
    SDragGestureEventInfo back = Pointer(vec2(Middle(4, 4).x - 12.0f, Middle(4, 4).y));
    m_Mosaic->OnDragUpdate(back);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(fakes[i]->IsVisibleFlagSet(), !shown[i]) << i;
    m_Mosaic->OnDragEnd(back);
    Frames(60);
    for (const auto& fake : fakes)
        EXPECT_FALSE(fake->IsVisibleFlagSet()) << "fakes hide once they stop";
}

TEST_F(Mosaic, CommandsShiftTheLineThenTheOtherLineOfTheSameIndex)
{
    struct SCase
    {
        const char* command;
        int step; // 0: nothing moves
        bool column;
    };
    const std::vector<SCase> cases = {
        {"v:4:1", 1, true},   {"h:4:-1", -1, false}, {"h:1:1", 0, false}, {"v:-1:1", 0, true},
        {"h:9:1", 0, false},  {"h:4:nan", 0, false}, {"x:4:1", 0, false}, {"h:4", 0, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.command);
        StartOver();
        m_Mosaic = Make<CSwitchableMosaicMinigame>("Mosaic", m_Scene);
        MakeDefaultBoard();
        Start();
        CellTypes expected = Cells();
        Send(c.command);
        if (c.step != 0) {
            expected = ShiftedCells(expected, 4, c.step, c.column, 9, 9);
            expected = ShiftedCells(expected, 4, c.step, !c.column, 9, 9);
        }
        Frames(10);
        EXPECT_EQ(Cells(), expected);
        EXPECT_EQ(m_Mosaic->GetQueuedMoveCount(), 0u);
        ExpectAllOnTheirCells();
    }
}

// A main area as tall (or as wide) as the grid gives every arm column (or
// row) a tile in each of its cells; such a line is still an arm's, and a
// command leaves it where it is.
TEST_F(Mosaic, ArmLinesOfAMainAreaAsLongAsTheGridStayPut)
{
    struct SCase
    {
        const char* command;
        // The grid, its main area from the first cell.
        int width, height, columns, rows;
        // The one line that moves, by one cell (none: -1).
        int moved;
        bool column;
    };
    const std::vector<SCase> cases = {
        {"h:1:1", 3, 2, 1, 2, 1, false},
        {"v:2:-1", 3, 2, 1, 2, -1, false},
        {"v:1:1", 2, 3, 2, 1, 1, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.command);
        StartOver();
        BuildBoard(c.width, c.height, 0, 0, c.columns, c.rows, [](int x, int y) { return (x + 2 * y) % 3; });
        SetLibraryField(m_Mosaic, "One Type", "0");
        Start();
        CellTypes expected = Cells();
        if (c.moved >= 0)
            expected = ShiftedCells(expected, c.moved, 1, c.column, c.width, c.height);
        Send(c.command);
        Frames(10);
        EXPECT_EQ(Cells(), expected);
        ExpectAllOnTheirCells();
    }
}

// A command's move of less than six tenths of a cell only displaces its line,
// which settles back on its cells; what it left of a cell is no part of the
// next move, the command's other line or the player's next drag.
TEST_F(Mosaic, APartCellCommandLeavesNothingForTheNextMove)
{
    struct SCase
    {
        const char* command;
        // Then a drag of the middle row by this many big tiles, or none.
        float drag;
    };
    const std::vector<SCase> cases = {
        {"h:4:0.5", 0.0f},
        {"v:4:-0.5", 0.0f},
        {"h:4:0.35", 0.4f},
        {"v:3:-0.35", -0.4f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.command);
        StartOver();
        MakeDefaultBoard();
        SetLibraryField(m_Mosaic, "One Type", "0");
        Start();
        const CellTypes before = Cells();
        Send(c.command);
        Frames(30);
        EXPECT_EQ(Cells(), before) << "after the command";
        if (c.drag != 0.0f) {
            Drag(Middle(4, 4), vec2(c.drag * 60.0f, 0.0f));
            Frames(30);
            EXPECT_EQ(Cells(), before) << "after the drag";
        }
        ExpectAllOnTheirCells();
    }
}

TEST_F(Mosaic, ACommandWhileTilesSlideIsDropped)
{
    MakeDefaultBoard();
    Start();
    Drag(Middle(4, 4), vec2(24.0f, 0.0f), false);
    Frames(30);
    SDragGestureEventInfo release = Pointer(Middle(4, 4));
    m_Mosaic->OnDragEnd(release);
    Frames(1);
    ASSERT_TRUE(m_Mosaic->IsMoving()) << "the row glides back";
    Send("h:4:1");
    EXPECT_EQ(m_Mosaic->GetQueuedMoveCount(), 0u);
}

TEST_F(Mosaic, FinishingAnimationsCarriesOutQueuedMovesAtOnce)
{
    MakeDefaultBoard();
    Start();
    const CellTypes before = Cells();
    Send("h:3:1");
    ASSERT_EQ(m_Mosaic->GetQueuedMoveCount(), 2u);
    m_Mosaic->FinishAnimations();
    EXPECT_FALSE(m_Mosaic->IsMoving());
    EXPECT_EQ(Cells(), ShiftedCells(ShiftedCells(before, 3, 1, false, 9, 9), 3, 1, true, 9, 9));
}

TEST_F(Mosaic, ARowAndItsFeedbackColumnBringTheRequiredTypeAndFinishOnce)
{
    // 3 × 3 cells, the main area the middle one: five tiles.
    BuildBoard(3, 3, 1, 1, 1, 1, [](int x, int y) { return x == 1 && y == 0 ? 1 : 0; });
    ASSERT_EQ(m_Mosaic->GetBoard().size(), 5u);
    ASSERT_EQ(m_Mosaic->GetFakes().size(), 6u);
    SetLibraryTexts(m_Mosaic, "Required Positions", {"1:1:1"});
    SetLibraryField(m_Mosaic, "One Type", "0");
    m_Mosaic->OnLoad();
    ASSERT_EQ(m_Mosaic->GetBoard().size(), 5u) << "a full stored board stays";
    Start();
    Frames(2);
    EXPECT_FALSE(m_Mosaic->IsFinished());
    Send("h:1:1");
    Frames(5);
    EXPECT_EQ(At(1, 1)->GetType(), 1);
    EXPECT_EQ(At(1, 1)->GetSide(), 1) << "a required cell's tile is lit";
    EXPECT_TRUE(m_Mosaic->IsFinished());
    Frames(5);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Mosaic, OneTypeInTheMainAreaSolvesOnlyWhenSwitchedOn)
{
    struct SCase
    {
        const char* oneType;
        const char* command;
        bool finished;
    };
    // Three cells in one row, the first two the main area; types 0, 1, 1.
    const std::vector<SCase> cases = {
        {"1", "h:0:-1", true},
        {"0", "h:0:-1", false},
        {"1", "h:0:1", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.oneType) + " " + c.command);
        StartOver();
        m_Mosaic = Make<CSwitchableMosaicMinigame>("Mosaic", m_Scene);
        ListActions(m_Mosaic, {"OnFinished"});
        BuildBoard(3, 1, 0, 0, 2, 1, [](int x, int) { return x == 0 ? 0 : 1; });
        ASSERT_EQ(m_Mosaic->GetBoard().size(), 3u);
        SetLibraryField(m_Mosaic, "One Type", c.oneType);
        Start();
        Frames(2);
        ASSERT_FALSE(m_Mosaic->IsFinished());
        Send(c.command);
        Frames(6);
        EXPECT_EQ(m_Mosaic->IsFinished(), c.finished);
    }
}

TEST_F(Mosaic, ATileOnARequiredCellIsLitWhateverItsTypeAndKeepsItsLook)
{
    MakeDefaultBoard();
    SetLibraryTexts(m_Mosaic, "Required Positions", {"4:4:2", "4:4"});
    SetLibraryField(m_Mosaic, "One Type", "0");
    m_Mosaic->OnLoad();
    auto lit = At(4, 4);
    EXPECT_EQ(lit->GetSide(), 1);
    EXPECT_EQ(At(3, 4)->GetSide(), 0);
    Start();
    Send("h:4:1");
    Frames(10);
    EXPECT_EQ(lit->GetGridX(), 5);
    EXPECT_EQ(lit->GetSide(), 0) << "back to its normal side once it moved away";
    EXPECT_EQ(At(4, 4)->GetSide(), 1);
    EXPECT_EQ(m_Mosaic->IsFinished(), At(4, 4)->GetType() == 2);
}

TEST_F(Mosaic, RegeneratingKeepsSixFakesAndRemovesTheOldBoard)
{
    MakeDefaultBoard();
    const std::vector<std::shared_ptr<CMosaicMGPiece>> first(m_Mosaic->GetBoard());
    const std::vector<std::shared_ptr<CMosaicMGPiece>> fakes(m_Mosaic->GetFakes());
    SetLibraryField(m_Mosaic, "Rows", "2");
    EXPECT_EQ(m_Mosaic->GetBoard().size(), 2u * 9u + 7u * 3u);
    SetLibraryField(m_Mosaic, "Rows", "3");
    EXPECT_EQ(m_Mosaic->GetBoard().size(), 45u);
    EXPECT_EQ(m_Mosaic->GetFakes(), fakes);
    for (const auto& tile : first)
        EXPECT_FALSE(tile->GetParent());
    m_Mosaic->OnLoad();
    EXPECT_EQ(m_Mosaic->GetFakes().size(), 6u) << "the fakes stored below the minigame come back";
    EXPECT_EQ(m_Mosaic->GetBoard().size(), 45u);
}

TEST_F(Mosaic, LoadReadsTypesFromTexturesAndReplacesAnIncompleteBoard)
{
    BuildBoard(3, 3, 1, 1, 1, 1, [](int x, int) { return x; });
    EXPECT_EQ(At(2, 1)->GetType(), 2);
    At(2, 1)->SetTextureName("elsewhere.png");
    At(0, 1)->SetGfxChanges(true);
    m_Mosaic->OnLoad();
    EXPECT_EQ(At(2, 1)->GetType(), 0) << "an unknown texture is type 0";
    EXPECT_FALSE(At(0, 1)->HasGfxChanges());
    auto gone = At(1, 2);
    m_Map->RemoveObjectById(gone->GetGUID());
    const auto kept = At(1, 0);
    m_Mosaic->OnLoad();
    ASSERT_EQ(m_Mosaic->GetBoard().size(), 5u);
    EXPECT_FALSE(kept->GetParent()) << "four tiles make no board: a new one is dealt";
    EXPECT_EQ(m_Mosaic->GetFakes().size(), 6u);
}

TEST_F(Mosaic, AResetRestoresEveryCellsStartTypeAndTexture)
{
    MakeDefaultBoard();
    SetLibraryField(m_Mosaic, "One Type", "0");
    Start();
    const CellTypes start = Cells();
    Send("h:4:1");
    Frames(10);
    ASSERT_NE(Cells(), start);
    m_Mosaic->ResetMinigame();
    EXPECT_EQ(Cells(), start);
    Frames(2);
    ExpectAllOnTheirCells();
}

TEST_F(Mosaic, ASkipFinishesAtOnceLeavingTheTiles)
{
    MakeDefaultBoard();
    SetLibraryField(m_Mosaic, "One Type", "0");
    Start();
    const CellTypes before = Cells();
    m_Mosaic->PerformSkip();
    EXPECT_TRUE(m_Mosaic->IsFinished());
    EXPECT_EQ(Cells(), before);
}

TEST(MosaicCommands, OnlyAWordALineAndAFiniteAmountMakeAMove)
{
    SMosaicMove move;
    EXPECT_TRUE(ParseMosaicCommand("v:2:-0.5:extra", move));
    EXPECT_TRUE(move.column);
    EXPECT_EQ(move.line, 2);
    EXPECT_FLOAT_EQ(move.amount, -0.5f);
    EXPECT_TRUE(ParseMosaicCommand("h:x:1", move));
    EXPECT_EQ(move.line, 0) << "a part that is no number reads 0";
    EXPECT_FALSE(move.column);
    for (const char* text : {"H:1:1", "h:1", "", "h:1:inf", "v:1:-nan", "h:1:1e40", "h:1:20000"})
        EXPECT_FALSE(ParseMosaicCommand(text, move)) << text;
}

TEST_F(Mosaic, AColumnDraggedDownThroughTheInputQueueBringsTheRequiredTypeAndFinishesOnce)
{
    // 3 x 3 cells, the main area the middle one; the tile above it has type 1.
    BuildBoard(3, 3, 1, 1, 1, 1, [](int x, int y) { return x == 1 && y == 0 ? 1 : 0; });
    SetLibraryTexts(m_Mosaic, "Required Positions", {"1:1:1"});
    SetLibraryField(m_Mosaic, "One Type", "0");
    MeetTakingNoPointer(vec2(100.0f, 50.0f));
    ASSERT_TRUE(m_Mosaic && m_Mosaic->IsActive());
    ASSERT_EQ(m_Mosaic->GetBoard().size(), 5u);
    const CellTypes before = Cells();
    TakeMinigameLog();

    const vec2 from = m_Mosaic->LocalToGlobal(Middle(1, 1), false);
    MouseDrag(Line(from, from + vec2(0.0f, 60.0f), 12));
    MinigamePlayTest::Frames(60);
    EXPECT_EQ(Cells(), ShiftedCells(before, 1, 1, true, 3, 3));
    EXPECT_EQ(At(1, 1)->GetType(), 1);
    EXPECT_TRUE(m_Mosaic->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// Tiles stored off their cells' sizes and places (made or resized by hand)
// are laid out when the board loads, at its corner pivot as at a centred
// one: each shows its cell's size where its cell is drawn, before any move.
TEST_F(Mosaic, AStoredBoardShowsEveryTileOnItsCellWhenLoadedWhateverItsPivot)
{
    for (bool centred : {false, true}) {
        SCOPED_TRACE(centred ? "centred pivot" : "corner pivot");
        StartOver();
        BuildBoard(3, 3, 1, 1, 1, 1, [](int x, int y) { return (x + y) % 3; });
        SetLibraryField(m_Mosaic, "One Type", "0");
        m_Mosaic->SetPivotInCenter(centred);
        for (const auto& tile : m_Mosaic->GetBoard()) {
            tile->SetWidth(100.0f);
            tile->SetHeight(70.0f);
            tile->SetPosition(tile->GetPosition() + vec2(15.0f, -5.0f));
        }
        MeetInItsRoom(vec2(100.0f, 50.0f));
        ASSERT_TRUE(m_Mosaic && m_Mosaic->IsActive());
        ExpectAllOnTheirCells();
        for (const auto& tile : m_Mosaic->GetBoard()) {
            const vec2 corner = m_Mosaic->CellPosition(tile->GetGridX(), tile->GetGridY()) + m_Mosaic->GetPivot();
            const vec2 drawn = tile->LocalToGlobal(vec2(), true);
            const vec2 cell = m_Mosaic->LocalToGlobal(corner, true);
            EXPECT_NEAR(drawn.x, cell.x, 1e-3f);
            EXPECT_NEAR(drawn.y, cell.y, 1e-3f);
        }
    }
}

// A main area at the grid's border: the board's rectangle, where the
// pointer finds it, holds the whole of its tiles, so a drag taken near a
// tile's edge there moves the line. Last in the grid, with no arm after it,
// the rectangle ends after the big tile; first in the grid, with gaps wider
// than its margins, the main area starts inside the board.
TEST_F(Mosaic, ADragTakenNearTheEdgeOfAMainTileAtTheGridsBorderMovesTheLine)
{
    struct SCase
    {
        const char* name;
        // The main cell of the two by two grid, the gap and the upper and left margins.
        int main;
        const char* space;
        const char* marginTop;
        const char* marginLeft;
        // Where the drag takes the tile, as shares of its size, and how far it
        // goes: away from the board, a cell either way on lines of two.
        vec2 at;
        vec2 by;
        bool column;
    };
    const std::vector<SCase> cases = {
        {"last, across", 1, "0", "60", "60", vec2(0.9f, 0.9f), vec2(60.0f, 0.0f), false},
        {"last, down", 1, "0", "60", "60", vec2(0.9f, 0.9f), vec2(0.0f, 60.0f), true},
        {"first, across", 0, "4", "0", "1", vec2(0.05f, 0.05f), vec2(-60.0f, 0.0f), false},
        {"first, up", 0, "4", "0", "1", vec2(0.05f, 0.05f), vec2(0.0f, -60.0f), true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture, its own mosaic with it.
        StartOver();
        SetLibraryField(m_Mosaic, "Space", c.space);
        SetLibraryField(m_Mosaic, "Margin Top", c.marginTop);
        SetLibraryField(m_Mosaic, "Margin Left", c.marginLeft);
        BuildBoard(2, 2, c.main, c.main, 1, 1, [](int x, int y) { return x + 2 * y; });
        SetLibraryField(m_Mosaic, "One Type", "0");
        MeetTakingNoPointer(vec2(100.0f, 50.0f));
        ASSERT_TRUE(m_Mosaic && m_Mosaic->IsActive());
        const CellTypes before = Cells();
        const vec2 from = Kelvo::Test::DrawnPoint(*At(c.main, c.main), c.at);
        MouseDrag(Line(from, from + c.by, 12));
        MinigamePlayTest::Frames(60);
        EXPECT_EQ(Cells(), ShiftedCells(before, c.main, 1, c.column, 2, 2));
        ExpectAllOnTheirCells();
    }
}

// A generated board met in its room: a row dragged through the input queue
// stays shifted when the room is left and entered again and across a save,
// and the loaded board still follows the pointer.
TEST_F(Mosaic, AShiftedRowStaysAcrossLeavingAndASaveAndTheLoadedBoardPlaysOn)
{
    MakeDefaultBoard();
    MeetInItsRoom(vec2(10.0f, 10.0f));
    ASSERT_TRUE(m_Mosaic && m_Mosaic->IsActive());
    const CellTypes before = Cells();
    // Three quarters of a big tile to the right: one cell.
    const vec2 from = m_Mosaic->LocalToGlobal(Middle(4, 4), false);
    MouseDrag(Line(from, from + vec2(45.0f, 0.0f), 12));
    MinigamePlayTest::Frames(60);
    const CellTypes shifted = Cells();
    ASSERT_EQ(shifted, ShiftedCells(before, 4, 1, false, 9, 9));

    Leave();
    Enter();
    EXPECT_EQ(Cells(), shifted) << "entered again";
    Leave();
    SaveAndLoad();
    Enter();
    m_Mosaic = Find<CSwitchableMosaicMinigame>("Scene.Mosaic");
    ASSERT_TRUE(m_Mosaic && m_Mosaic->IsActive());
    EXPECT_EQ(m_Mosaic->GetBoard().size(), 45u);
    EXPECT_EQ(m_Mosaic->GetFakes().size(), 6u) << "the fakes are collected, not made again";
    EXPECT_EQ(Cells(), shifted) << "loaded";
    ExpectAllOnTheirCells();
    MouseDrag(Line(from, from + vec2(0.0f, 45.0f), 12));
    MinigamePlayTest::Frames(60);
    EXPECT_EQ(Cells(), ShiftedCells(shifted, 4, 1, true, 9, 9));
    ExpectAllOnTheirCells();
}

// A cross of three by three cells around one main cell in a frame, the tile
// above it of the required type and the one left of it of another: the
// middle row dragged right and back, then the middle column dragged down,
// which brings the required type in; the tiles take no pointer, the board
// takes the drags.
const bool kMosaicPlayed = AddBoardPlay({
    "SwitchableMosaic",
    [](BoardPlayTest& t) {
        auto frame = t.Placed<CWidget>("Frame", t.Scene(), {60.0f, 40.0f}, {400.0f, 400.0f});
        auto mosaic = t.Make<CSwitchableMosaicMinigame>("Mosaic", frame);
        mosaic->SetPosition({50.0f, 50.0f});
        SetLibraryField(mosaic, "Pieces in row", "3");
        SetLibraryField(mosaic, "Pieces in column", "3");
        SetLibraryField(mosaic, "Columns", "1");
        SetLibraryField(mosaic, "Rows", "1");
        SetLibraryField(mosaic, "First active cell", "1:1");
        SetLibraryTexts(mosaic, "Piece Textures", {"t0.png", "t1.png", "t2.png"});
        SetLibraryTexts(mosaic, "Required Positions", {"1:1:1"});
        SetLibraryField(mosaic, "One Type", "0");
        // The generated tiles give way to ones laid out by type.
        std::vector<std::shared_ptr<CMosaicMGPiece>> generated(mosaic->GetBoard());
        generated.insert(generated.end(), mosaic->GetFakes().begin(), mosaic->GetFakes().end());
        for (const auto& tile : generated)
            t.Map()->RemoveObjectById(tile->GetGUID());
        mosaic->CollectPieces();
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                if (!mosaic->IsCrossCell(x, y))
                    continue;
                auto tile = t.Make<CMosaicMGPiece>("T" + std::to_string(x) + std::to_string(y), mosaic);
                SetLibraryField(tile, "Grid X", std::to_string(x));
                SetLibraryField(tile, "Grid Y", std::to_string(y));
                const int type = x == 1 && y == 0 ? 1 : x == 0 && y == 1 ? 2 : 0;
                tile->SetTextureName("t" + std::to_string(type) + ".png");
                tile->SetPosition(mosaic->CellPosition(x, y));
                tile->SetNoInput(true);
            }
        }
        for (int i = 0; i < 6; ++i) {
            auto fake = t.Make<CMosaicMGPiece>("F" + std::to_string(i), mosaic);
            SetLibraryField(fake, "Fake", "1");
            fake->SetNoInput(true);
        }
        mosaic->OnLoad();
        t.ListActions(mosaic, {"OnFinished"});
        t.WireRoom(mosaic);
    },
    {"Scene.Frame", "Scene.Frame.Mosaic"},
    [](BoardPlayTest& t) {
        // Taken on the middle tile, wherever it is now, and pulled one cell.
        auto pull = [&t](const char* what, vec2 by) {
            return Kelvo::Test::SPlayStep{what, [&t, by] {
                                              auto mosaic = t.At<CSwitchableMosaicMinigame>("Scene.Frame.Mosaic");
                                              const vec2 from = Kelvo::Test::DrawnCentre(*mosaic->FindPieceByGrid(1, 1));
                                              t.MouseDrag(t.Line(from, from + by, 12));
                                          }};
        };
        auto middle = [&t](const char* what, int type) {
            return Kelvo::Test::SPlayStep{what, [&t, type] {
                                              auto mosaic = t.At<CSwitchableMosaicMinigame>("Scene.Frame.Mosaic");
                                              EXPECT_EQ(mosaic->FindPieceByGrid(1, 1)->GetType(), type);
                                              EXPECT_FALSE(mosaic->IsMoving());
                                              EXPECT_FALSE(mosaic->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            pull("the middle row to the right", {60.0f, 0.0f}),
            Kelvo::Test::Wait(40, "the row settles"),
            middle("the left tile came in", 2),
            pull("the middle row back", {-60.0f, 0.0f}),
            Kelvo::Test::Wait(40, "the row settles"),
            middle("back where it started", 0),
            pull("the middle column down", {0.0f, 60.0f}),
            Kelvo::Test::Wait(40, "the column settles"),
        };
    },
    [](BoardPlayTest& t) {
        auto mosaic = t.At<CSwitchableMosaicMinigame>("Scene.Frame.Mosaic");
        EXPECT_EQ(mosaic->FindPieceByGrid(1, 1)->GetType(), 1);
        EXPECT_EQ(mosaic->GetBoard().size(), 5u);
        EXPECT_EQ(mosaic->GetFakes().size(), 6u);
        EXPECT_TRUE(mosaic->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
