// The maze's board text: typed backslash-n rows, padding to an even grid with
// open rows around the board, the start read last, and the piece masks.
#include "minigames/library/maze/MazeBoardText.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvo {
namespace {

// The grid as rows of ".", "#", "k", "f", joined by "|"; "S" marks the start.
std::string DrawMazeBoard(const SMazeBoardText& board)
{
    std::string out;
    for (int32_t r = 0; r < board.rows; ++r) {
        if (r > 0)
            out += '|';
        for (int32_t c = 0; c < board.columns; ++c) {
            if (board.hasStart && board.startColumn == c && board.startRow == r) {
                out += 'S';
                continue;
            }
            switch (board.At(c, r)) {
            case EMazeCellKind::Open: out += '.'; break;
            case EMazeCellKind::Wall: out += '#'; break;
            case EMazeCellKind::Key: out += 'k'; break;
            case EMazeCellKind::Exit: out += 'f'; break;
            }
        }
    }
    return out;
}

TEST(MazeBoardText, RowsArePaddedToAnEvenGridWithOpenRowsAround)
{
    struct SCase
    {
        std::string text;
        const char* grid;
    };
    const SCase cases[] = {
        {"", "..|..|..|.."},
        {"x0\\n00", "..|#.|..|.."},
        {"ck\\n0f", "..|Sk|.f|.."},
        // The last row is the longest: every row is padded to it.
        {"1\\n10x", "....|1...|#.#.|...."},
        // A line break character, a lone backslash and a lone n add nothing.
        {"x\nn\\x", "..|##|..|.."},
        {"K.F X1", "......|k.f.##|......|......"},
        {"x\\n\\n\\n", "..|#.|..|..|..|.."},
        // Letters outside the grammar are skipped.
        {"xqz?0", "..|#.|..|.."},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(entry.text);
        SMazeBoardText board;
        ASSERT_TRUE(ReadMazeBoardText(entry.text, board));
        std::string expected = entry.grid;
        for (char& ch : expected)
            if (ch == '1')
                ch = '#';
        EXPECT_EQ(DrawMazeBoard(board), expected);
        EXPECT_EQ(board.columns % 2, 0);
        EXPECT_EQ(board.rows % 2, 0);
    }
}

TEST(MazeBoardText, TheLastStartReadIsTheStart)
{
    SMazeBoardText board;
    ASSERT_TRUE(ReadMazeBoardText("c0\\n0C", board));
    EXPECT_TRUE(board.hasStart);
    EXPECT_EQ(board.startColumn, 1);
    EXPECT_EQ(board.startRow, 2);

    ASSERT_TRUE(ReadMazeBoardText("00", board));
    EXPECT_FALSE(board.hasStart);
}

TEST(MazeBoardText, AGridTooLargeGivesTheEmptyBoard)
{
    // Few characters ask for a wide row and many rows: far more cells than text.
    std::string text(300, '0');
    for (int i = 0; i < 300; ++i)
        text += "\\n";
    SMazeBoardText board;
    EXPECT_FALSE(ReadMazeBoardText(text, board));
    EXPECT_EQ(DrawMazeBoard(board), "..|..|..|..");

    std::string fits(100, '0');
    for (int i = 0; i < 100; ++i)
        fits += "\\n";
    EXPECT_TRUE(ReadMazeBoardText(fits, board));
    EXPECT_EQ(board.columns, 100);
    EXPECT_EQ(board.rows, 104);
}

TEST(MazeBoardText, PieceMasksWeighTheFourCorners)
{
    EXPECT_EQ(MazePieceMask(false, false, false, false), 0);
    EXPECT_EQ(MazePieceMask(true, false, false, false), 8);
    EXPECT_EQ(MazePieceMask(false, true, false, false), 4);
    EXPECT_EQ(MazePieceMask(false, false, true, false), 2);
    EXPECT_EQ(MazePieceMask(false, false, false, true), 1);
    EXPECT_EQ(MazePieceMask(true, true, true, true), 15);
}

} // namespace
} // namespace Kelvo
