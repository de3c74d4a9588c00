#include "minigames/library/grid_pushing/SokobanLayouts.h"

#include "core/base/StringLists.h"

#include <algorithm>
#include <cstddef>

namespace Kelvo {

const char* const kDefaultSokobanBoardLayout =
    "; Example board.\\n"
    "\\n"
    "       ####\\n"
    "    ####$ ##\\n"
    "    #      #\\n"
    "    #      #\\n"
    "    #  @   ##\\n"
    "    ##      #\\n"
    "     ##     #\\n"
    "      #   ###\\n"
    "      #   #\\n"
    "      #####\\n"
    "\\n"
    "; Legend:\\n"
    ";\\n"
    ";   #       - Wall\\n"
    ";   .       - Block goal square\\n"
    ";   @       - Player goal square\\n"
    ";   $       - Final cell, player is moving there after solving the board.\\n"
    ";   (Space) - Floor\\n"
    ";\\n"
    "; Use ; at the beginning of the line for comments.\\n"
    ";\\n";

const char* const kDefaultSokobanObjectLayout =
    "O\\n"
    "\\n"
    "; Legend:\\n"
    ";   O - Pivot\\n"
    ";   X - Influence field\\n"
    ";   <space> - Empty space\\n"
    ";\\n"
    "; Use ; at the beginning of the line for comments.\\n"
    ";\\n"
    "; Pivot is used to express position of the object.\\n"
    ";\\n";

const char* const kDefaultSokobanTrapLayout =
    "; Example trap:\\n"
    "\\n"
    "   X\\n"
    "  XOX\\n"
    "   X\\n"
    "\\n"
    "; Legend:\\n"
    ";   O - Pivot\\n"
    ";   X - Influence field\\n"
    ";\\n"
    "; Use ; at the beginning of the line for comments.\\n"
    ";\\n"
    "; Pivot is used to express position of the trap.\\n"
    ";\\n";

namespace {

std::vector<std::string> LayoutLines(const std::string& text)
{
    std::string unescaped = text;
    UnescapeText(unescaped);
    std::vector<std::string> lines;
    SplitString(unescaped, lines, "\n", false);
    return lines;
}

} // namespace

SSokobanBoardText ReadSokobanBoardText(const std::string& text)
{
    SSokobanBoardText grid;
    std::vector<std::string> kept;
    for (std::string& line : LayoutLines(text))
        if (!IsBlankOrCommentLine(line))
            kept.push_back(std::move(line));
    if (kept.empty())
        return grid;
    // Only the space indents: a tab is a character of the picture.
    size_t margin = std::string::npos;
    size_t width = 0;
    for (const std::string& line : kept) {
        const size_t indent = std::min(line.find_first_not_of(' '), line.size());
        margin = std::min(margin, indent);
        width = std::max(width, line.size() - indent);
    }
    const int64_t rows = static_cast<int64_t>(kept.size()) - 2;
    const int64_t columns = static_cast<int64_t>(width) - 2;
    if (rows >= 1 && columns >= 1 && rows * columns > kMaxSokobanBoardCells)
        return grid;
    grid.hasLines = true;
    grid.rows = rows >= 1 ? static_cast<int32_t>(rows) : 0;
    grid.columns = columns >= 1 ? static_cast<int32_t>(columns) : 0;
    grid.cells.assign(static_cast<size_t>(grid.rows) * static_cast<size_t>(grid.columns), ' ');
    for (int32_t r = 0; r < grid.rows; ++r) {
        const std::string& line = kept[static_cast<size_t>(r) + 1];
        for (int32_t c = 0; c < grid.columns; ++c) {
            const size_t at = margin + 1 + static_cast<size_t>(c);
            if (at < line.size())
                grid.cells[static_cast<size_t>(r) * static_cast<size_t>(grid.columns) + static_cast<size_t>(c)] =
                    line[at];
        }
    }
    return grid;
}

bool ParseSokobanObjectLayout(const std::string& text, std::vector<SokobanOffset>& offsets)
{
    std::vector<SokobanOffset> cells;
    SokobanOffset pivot{0, 0};
    bool havePivot = false;
    const std::vector<std::string> lines = LayoutLines(text);
    for (size_t row = 0; row < lines.size(); ++row) {
        const std::string& line = lines[row];
        if (!line.empty() && line.front() == ';')
            continue;
        for (size_t column = 0; column < line.size(); ++column) {
            const char c = line[column];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f')
                continue;
            if (c != 'O' && c != 'X')
                return false;
            const SokobanOffset cell{static_cast<int32_t>(column), static_cast<int32_t>(row)};
            if (c == 'O') {
                if (havePivot)
                    return false;
                havePivot = true;
                pivot = cell;
            }
            cells.push_back(cell);
        }
    }
    if (!havePivot)
        return false;
    for (SokobanOffset& cell : cells)
        cell = {cell.first - pivot.first, cell.second - pivot.second};
    offsets = std::move(cells);
    return true;
}

bool ParseSokobanTrapLayout(const std::string& text, std::vector<SokobanOffset>& offsets)
{
    std::vector<SokobanOffset> cells;
    SokobanOffset pivot{0, 0};
    bool havePivot = false;
    int32_t row = 0;
    for (const std::string& line : LayoutLines(text)) {
        if (line.empty() || line.front() == ';' || line.find_first_not_of(' ') == std::string::npos)
            continue;
        const size_t first = line.find_first_not_of(' ');
        const size_t last = line.find_last_not_of(' ');
        const size_t pivotAt = line.find('O');
        if (pivotAt != std::string::npos) {
            if (havePivot)
                return false;
            havePivot = true;
            pivot = {static_cast<int32_t>(pivotAt), row};
        }
        for (size_t column = first; column <= last; ++column) {
            if (line[column] != 'X' && line[column] != 'O')
                return false;
            cells.emplace_back(static_cast<int32_t>(column), row);
        }
        ++row;
    }
    if (!havePivot)
        return false;
    for (SokobanOffset& cell : cells)
        cell = {cell.first - pivot.first, cell.second - pivot.second};
    offsets = std::move(cells);
    return true;
}

} // namespace Kelvo
