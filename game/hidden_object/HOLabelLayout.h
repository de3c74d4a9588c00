// The column layout of a hidden-object list's labels, worked out on their
// widths alone: how many columns fit the area (full grids first), the column
// and line gaps, and every label's whole-pixel position.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <vector>

namespace Kelvo {

struct SHOLabelLayoutSettings
{
    float m_AreaWidth = 0.0f;
    float m_AreaHeight = 0.0f;
    // The line height: the widest label's height.
    float m_LineHeight = 0.0f;
    uint32_t m_MaxColumns = 100;
    // The column gap as a fraction of the mean column width.
    float m_ItemNameSpacing = 0.5f;
    // Line gaps as fractions of the line height.
    float m_MinLineSpacing = 0.2f;
    float m_MaxLineSpacing = 0.3f;
    // Without a fitting column count the old layout leaves the labels alone;
    // the new one places them on the widest grid the area's width allows.
    bool m_UseOldLogic = true;
};

struct SHOLabelLayout
{
    // False when no label is to be moved.
    bool m_Placed = false;
    int m_Columns = 0;
    int m_Rows = 0;
    // Per label, in the order of the widths given.
    std::vector<vec2> m_Positions;
    // Per label: the width of the first (widest) label of its column.
    std::vector<float> m_ColumnWidths;
};

// The widths come sorted, widest first; the labels fill the columns one
// after the other, top to bottom.
SHOLabelLayout ComputeHOLabelLayout(const std::vector<float>& widths, const SHOLabelLayoutSettings& settings);

} // namespace Kelvo
