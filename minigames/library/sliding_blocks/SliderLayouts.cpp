#include "minigames/library/sliding_blocks/SliderLayouts.h"

#include "core/base/StringLists.h"

#include <algorithm>

namespace Kelvo {

const char* const kDefaultSliderBoardLayout =
    "# Example 5 x 3 board.\\n"
    "\\n"
    "    XXXXXXX\\n"
    "    X     X\\n"
    "    X   XcX\\n"
    "    X   XcX\\n"
    "    XXXXXXX\\n"
    "\\n"
    "# Legend:\\n"
    "#\\n"
    "#   X - border/fixed block (restricted area)\\n"
    "#   - - horizontal movement only\\n"
    "#   h - horizontal movement only and must be covered\\n"
    "#   H - horizontal movement only and must be empty\\n"
    "#   | - vertical movement only\\n"
    "#   v - vertical movement only and must be covered\\n"
    "#   V - vertical movement only and must be empty\\n"
    "#   c - must be covered\\n"
    "#   C - must be empty\\n"
    "#\\n"
    "# Use # at the beginning of the line for comments.\\n"
    "#\\n"
    "# By default every block is a cross, which mean\\n"
    "# block can be moved horizontally or vertically\\n"
    "# trough them.\\n"
    "#\\n"
    "# Board must be enclosed with border build from\\n"
    "# from 'X' symbol.\\n"
    "#\\n"
    "# Each block may declare it's target state:\\n"
    "# 'covered', 'empty', 'whatever'. See legend for\\n"
    "# symbol description.\\n"
    "#\\n"
    "# Each block may limit movement possibilities to\\n"
    "# horizontal, vertical or none. By default allow\\n"
    "# to all possible movements.\\n"
    "#\\n";

const char* const kDefaultSliderBlockLayout =
    "# Example L block:\\n"
    "\\n"
    "  O\\n"
    "  X\\n"
    "  XX\\n"
    "\\n"
    "# Legend:\\n"
    "#   O - Block pivot\\n"
    "#   X - Block piece\\n"
    "#\\n"
    "# Use # at the beginning of the line for comments.\\n"
    "#\\n"
    "# Pivot piece is used to express position of whole block.\\n"
    "#\\n";

namespace {

bool ReadCell(char c, SSliderCellSpec& cell)
{
    switch (c) {
    case ' ': cell = {SLIDER_MOVE_BOTH, SLIDER_GOAL_NONE}; return true;
    case '-': cell = {SLIDER_MOVE_HORIZONTAL, SLIDER_GOAL_NONE}; return true;
    case '|': cell = {SLIDER_MOVE_VERTICAL, SLIDER_GOAL_NONE}; return true;
    case 'X': cell = {SLIDER_MOVE_NONE, SLIDER_GOAL_NONE}; return true;
    case 'c': cell = {SLIDER_MOVE_BOTH, SLIDER_GOAL_COVERED}; return true;
    case 'h': cell = {SLIDER_MOVE_HORIZONTAL, SLIDER_GOAL_COVERED}; return true;
    case 'v': cell = {SLIDER_MOVE_VERTICAL, SLIDER_GOAL_COVERED}; return true;
    case 'C': cell = {SLIDER_MOVE_BOTH, SLIDER_GOAL_EMPTY}; return true;
    case 'H': cell = {SLIDER_MOVE_HORIZONTAL, SLIDER_GOAL_EMPTY}; return true;
    case 'V': cell = {SLIDER_MOVE_VERTICAL, SLIDER_GOAL_EMPTY}; return true;
    default: return false;
    }
}

bool FrameHolds(const std::vector<std::string>& lines, size_t width)
{
    const std::string& first = lines.front();
    const std::string& last = lines.back();
    for (size_t i = 0; i < std::max(lines.size(), width); ++i) {
        if (i < width && (first[i] != 'X' || last.size() <= i || last[i] != 'X'))
            return false;
        if (i < lines.size() && (lines[i].size() != width || lines[i].front() != 'X' || lines[i].back() != 'X'))
            return false;
    }
    return true;
}

} // namespace

bool ParseSliderBoardLayout(const std::string& text, SSliderGridLayout& grid)
{
    grid = SSliderGridLayout();
    std::string unescaped = text;
    UnescapeText(unescaped);
    std::vector<std::string> split;
    SplitString(unescaped, split, "\n", true);
    std::vector<std::string> lines;
    for (std::string& line : split)
        if (!line.empty() && line.front() != '#')
            lines.push_back(std::move(line));
    if (lines.empty())
        return true;
    // Every frame line is checked to be exactly as wide as the first.
    const size_t width = lines.front().size();
    if (!FrameHolds(lines, width))
        return false;
    // A frame of one line or one column holds no cell.
    if (lines.size() < 3 || width < 3)
        return true;
    SSliderGridLayout read;
    read.columns = static_cast<int32_t>(width - 2);
    read.rows = static_cast<int32_t>(lines.size() - 2);
    read.cells.reserve(static_cast<size_t>(read.columns) * static_cast<size_t>(read.rows));
    for (size_t row = 1; row + 1 < lines.size(); ++row)
        for (size_t column = 1; column + 1 < width; ++column) {
            SSliderCellSpec cell;
            if (!ReadCell(lines[row][column], cell))
                return false;
            read.cells.push_back(cell);
        }
    grid = std::move(read);
    return true;
}

bool ParseSliderBlockLayout(const std::string& text, std::vector<SliderPiece>& pieces)
{
    std::string unescaped = text;
    UnescapeText(unescaped);
    std::vector<std::string> lines;
    SplitString(unescaped, lines, "\n", false);

    struct SCollected
    {
        size_t offset;
        std::string shape;
    };
    std::vector<SCollected> collected;
    bool pivotFound = false;
    int32_t pivotColumn = 0;
    int32_t pivotRow = 0;
    for (const std::string& line : lines) {
        if (line.empty() || line.front() == '#')
            continue;
        // Only the space is blank: a tab or a carriage return is part of the shape.
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        const size_t last = line.find_last_not_of(' ');
        const size_t pivot = line.find('O');
        if (pivot != std::string::npos) {
            if (pivotFound)
                return false;
            pivotFound = true;
            pivotColumn = static_cast<int32_t>(pivot);
            pivotRow = static_cast<int32_t>(collected.size());
        }
        collected.push_back({first, line.substr(first, last - first + 1)});
    }
    if (!pivotFound)
        return false;
    pieces.clear();
    for (size_t k = 0; k < collected.size(); ++k) {
        const SCollected& line = collected[k];
        for (size_t j = 0; j < line.shape.size(); ++j) {
            if (line.shape[j] != 'X' && line.shape[j] != 'O')
                return false;
            pieces.emplace_back(static_cast<int32_t>(line.offset + j) - pivotColumn,
                                static_cast<int32_t>(k) - pivotRow);
        }
    }
    return true;
}

} // namespace Kelvo
