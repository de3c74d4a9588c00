#include "minigames/library/maze/MazeBoardText.h"

#include "core/base/Log.h"

#include <algorithm>

namespace Kelvo {

namespace {

bool ReadRows(const std::string& text, SMazeBoardText& board)
{
    std::vector<std::vector<EMazeCellKind>> rows(1);
    size_t width = 1;
    bool hasStart = false;
    size_t startColumn = 0;
    size_t startRow = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        std::vector<EMazeCellKind>& row = rows.back();
        switch (ch) {
        case 'n':
            if (i > 0 && text[i - 1] == '\\') {
                width = std::max(width, row.size());
                rows.emplace_back();
            }
            break;
        case '0':
        case ' ':
        case '.':
            row.push_back(EMazeCellKind::Open);
            break;
        case '1':
        case 'x':
        case 'X':
            row.push_back(EMazeCellKind::Wall);
            break;
        case 'k':
        case 'K':
            row.push_back(EMazeCellKind::Key);
            break;
        case 'c':
        case 'C':
            hasStart = true;
            startColumn = row.size();
            startRow = rows.size() - 1;
            row.push_back(EMazeCellKind::Open);
            break;
        case 'f':
        case 'F':
            row.push_back(EMazeCellKind::Exit);
            break;
        default:
            break;
        }
    }
    width = std::max(width, rows.back().size());
    if (width % 2 != 0)
        ++width;
    // An open row above and below, and one more for an even count.
    size_t rowCount = rows.size() + 2;
    if (rowCount % 2 != 0)
        ++rowCount;
    if (width > kMostMazeCells || rowCount > kMostMazeCells / width)
        return false;

    board.columns = static_cast<int32_t>(width);
    board.rows = static_cast<int32_t>(rowCount);
    board.cells.assign(width * rowCount, EMazeCellKind::Open);
    for (size_t r = 0; r < rows.size(); ++r)
        std::copy(rows[r].begin(), rows[r].end(), board.cells.begin() + static_cast<std::ptrdiff_t>((r + 1) * width));
    board.hasStart = hasStart;
    board.startColumn = static_cast<int32_t>(startColumn);
    board.startRow = static_cast<int32_t>(startRow + 1);
    return true;
}

} // namespace

bool ReadMazeBoardText(const std::string& text, SMazeBoardText& board)
{
    board = SMazeBoardText();
    if (ReadRows(text, board))
        return true;
    Log("Maze board of %zu characters is larger than %zu cells; an empty board is used", text.size(),
             kMostMazeCells);
    board = SMazeBoardText();
    ReadRows(std::string(), board);
    return false;
}

int MazePieceMask(bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
{
    return (topLeft ? 8 : 0) + (topRight ? 4 : 0) + (bottomLeft ? 2 : 0) + (bottomRight ? 1 : 0);
}

} // namespace Kelvo
