// The grid-pushing layout texts: the board's framed grid, an object's shape
// and a trap's cells.
#include "minigames/library/grid_pushing/SokobanLayouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Offsets = std::vector<SokobanOffset>;

TEST(SokobanBoardText, TheDefaultIsSevenColumnsByEightRowsInsideItsFrame)
{
    const SSokobanBoardText grid = ReadSokobanBoardText(kDefaultSokobanBoardLayout);
    ASSERT_TRUE(grid.hasLines);
    EXPECT_EQ(grid.columns, 7);
    EXPECT_EQ(grid.rows, 8);
    EXPECT_EQ(grid.At(3, 0), '$');
    EXPECT_EQ(grid.At(2, 3), '@');
    EXPECT_EQ(grid.At(6, 1), '#');
    EXPECT_EQ(grid.At(0, 0), '#');
    EXPECT_EQ(grid.At(6, 7), ' ') << "past the end of a short line";
}

TEST(SokobanBoardText, FrameCommentsIndentsAndShortLines)
{
    struct SCase
    {
        const char* text;
        int32_t columns;
        int32_t rows;
        const char* cells;
    };
    const SCase cases[] = {
        {"#####\\n#@$ #\\n#####", 3, 1, "@$ "},
        // A comment anywhere is dropped; blank lines too.
        {";top\\n#####\\n\\n#@$ #\\n;mid\\n#####\\n; end", 3, 1, "@$ "},
        // A semicolon after a space is a cell character.
        {"#####\\n #;@#\\n#####", 3, 1, "#;@"},
        // Real line breaks read as escaped ones; a carriage return is a character.
        {"####\n#. #\n####", 2, 1, ". "},
        {"####\r\n#..#\r\n####", 3, 1, "..#"},
        // Short lines are floor past their end.
        {"######\\n#.\\n######", 4, 1, ".   "},
        // The smallest indent is the margin.
        {"   ####\\n  #.  #\\n  #####", 3, 1, ".  "},
        {"#####\\n#####", 3, 0, ""},
        {"##\\n#.\\n##", 0, 1, ""},
        {"###", 1, 0, ""},
    };
    for (const SCase& c : cases) {
        const SSokobanBoardText grid = ReadSokobanBoardText(c.text);
        EXPECT_TRUE(grid.hasLines) << c.text;
        EXPECT_EQ(grid.columns, c.columns) << c.text;
        EXPECT_EQ(grid.rows, c.rows) << c.text;
        EXPECT_EQ(grid.cells, c.cells) << c.text;
    }
}

TEST(SokobanBoardText, NoUsableLineOrAHugeGridGivesNoGrid)
{
    for (const std::string& text : {std::string(), std::string("; only\\n  \\n\t"), std::string(" \\n;x")})
        EXPECT_FALSE(ReadSokobanBoardText(text).hasLines) << text;
    // 300 rows of 300 columns: more cells than a board makes objects for.
    std::string huge;
    for (int i = 0; i < 302; ++i)
        huge += std::string(302, '#') + "\\n";
    const SSokobanBoardText grid = ReadSokobanBoardText(huge);
    EXPECT_FALSE(grid.hasLines);
    EXPECT_EQ(grid.columns * grid.rows, 0);
}

TEST(SokobanObjectLayout, ShapesAroundThePivot)
{
    struct SCase
    {
        const char* text;
        Offsets offsets;
    };
    const SCase cases[] = {
        {kDefaultSokobanObjectLayout, {{0, 0}}},
        {"XOX", {{-1, 0}, {0, 0}, {1, 0}}},
        {"X\\nO", {{0, -1}, {0, 0}}},
        // Comment and empty lines count as rows.
        {"X\\n;comment\\nO", {{0, -2}, {0, 0}}},
        {"X\\n\\nO", {{0, -2}, {0, 0}}},
        {"  O", {{0, 0}}},
        {"X  X\\nO", {{0, -1}, {3, -1}, {0, 0}}},
        {"\tO\fX", {{0, 0}, {2, 0}}},
        {"X\r\nO\r\n", {{0, -1}, {0, 0}}},
        {"X\nO", {{0, -1}, {0, 0}}},
    };
    for (const SCase& c : cases) {
        Offsets offsets;
        EXPECT_TRUE(ParseSokobanObjectLayout(c.text, offsets)) << c.text;
        EXPECT_EQ(offsets, c.offsets) << c.text;
    }
}

TEST(SokobanObjectLayout, ABrokenTextLeavesTheOffsetsAsTheyWere)
{
    for (const char* text : {"", "X", "OO", "O\\nO", "o", "Ox", "O#", "O1", ";O"}) {
        Offsets offsets = {{7, 7}};
        EXPECT_FALSE(ParseSokobanObjectLayout(text, offsets)) << text;
        EXPECT_EQ(offsets, (Offsets{{7, 7}})) << text;
    }
}

TEST(SokobanTrapLayout, TheDefaultIsTheFiveCellCrossAndBlankLinesAreNoRows)
{
    Offsets offsets;
    ASSERT_TRUE(ParseSokobanTrapLayout(kDefaultSokobanTrapLayout, offsets));
    EXPECT_EQ(offsets, (Offsets{{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}));

    ASSERT_TRUE(ParseSokobanTrapLayout(" X\\n\\n   \\nXOX\\n;c\\n X", offsets));
    EXPECT_EQ(offsets, (Offsets{{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}));
    // A second pivot in the pivot's row is an ordinary cell.
    ASSERT_TRUE(ParseSokobanTrapLayout("XOXO  ", offsets));
    EXPECT_EQ(offsets, (Offsets{{-1, 0}, {0, 0}, {1, 0}, {2, 0}}));
}

TEST(SokobanTrapLayout, GapsOtherCharactersAndMissingOrRepeatedPivotsAreInvalid)
{
    for (const char* text : {"", "X", "X O", "X\tO", "XO\r", "O\\nO", "XOx", "\tO"}) {
        Offsets offsets = {{5, 5}};
        EXPECT_FALSE(ParseSokobanTrapLayout(text, offsets)) << text;
        EXPECT_EQ(offsets, (Offsets{{5, 5}})) << text;
    }
}

} // namespace
} // namespace Kelvo::test
