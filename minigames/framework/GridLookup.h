// Which cell of a board kept as rows of objects holds a given object. Rows
// may differ in length and cells may be empty; objects are matched by their
// object id, so a copy standing for the same object is found too.
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/RttiClass.h"

#include <memory>
#include <vector>

namespace Kelvo {

// (column, row) of the first matching cell, rows from the top and cells from
// the left; (-1, -1) for an empty object or when no cell matches.
template <class T>
vec2 FindInGrid(const std::shared_ptr<CRttiClass>& object, const std::vector<std::vector<std::shared_ptr<T>>>& grid)
{
    if (!object)
        return vec2(-1.0f, -1.0f);
    const MESK_GUID& id = object->GetGUID();
    for (size_t row = 0; row < grid.size(); ++row)
        for (size_t column = 0; column < grid[row].size(); ++column)
            if (const auto& cell = grid[row][column]; cell && cell->GetGUID() == id)
                return vec2(static_cast<float>(column), static_cast<float>(row));
    return vec2(-1.0f, -1.0f);
}

} // namespace Kelvo
