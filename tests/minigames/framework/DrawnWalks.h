// A walk over a grid of cells drawn at random, for generators whose boards
// are solved along a path: from its first cell each drawn side (0 to 3)
// leads into a cell not yet on the walk, or the next side that does; the
// walk ends where no side does. Cells count row by row.
#pragma once

#include <algorithm>
#include <vector>

namespace Kelvo::test {

inline std::vector<int> DrawnGridWalk(int columns, int rows, int first, const std::vector<int>& sides)
{
    static const int kDx[4] = {1, 0, -1, 0};
    static const int kDy[4] = {0, 1, 0, -1};
    std::vector<int> walk{first};
    for (int drawn : sides) {
        const int at = walk.back();
        int next = -1;
        for (int tried = 0; tried < 4 && next < 0; ++tried) {
            const int side = (drawn + tried) % 4;
            const int column = at % columns + kDx[side];
            const int row = at / columns + kDy[side];
            const int cell = row * columns + column;
            if (column >= 0 && row >= 0 && column < columns && row < rows &&
                std::find(walk.begin(), walk.end(), cell) == walk.end())
                next = cell;
        }
        if (next < 0)
            break;
        walk.push_back(next);
    }
    return walk;
}

} // namespace Kelvo::test
