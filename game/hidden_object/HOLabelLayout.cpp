#include "game/hidden_object/HOLabelLayout.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

int RowsFor(int count, int columns)
{
    return (count + columns - 1) / columns;
}

// The sum of the first label of each column: the widest, as they come sorted.
float ColumnSum(const std::vector<float>& widths, int rows)
{
    float sum = 0.0f;
    for (size_t i = 0; i < widths.size(); i += static_cast<size_t>(rows))
        sum += widths[i];
    return sum;
}

float WholePixel(float value)
{
    return std::trunc(value + 0.5f);
}

// The first column count that fits, trying grids with more empty places pass by pass.
bool FindColumns(const std::vector<float>& widths, int startColumns, const SHOLabelLayoutSettings& s, int& columns,
                 int& rows, float& sum)
{
    const int count = static_cast<int>(widths.size());
    const double lineWithGap = static_cast<double>(s.m_LineHeight) +
                               static_cast<double>(s.m_LineHeight) * static_cast<double>(s.m_MinLineSpacing);
    for (int empty = 0; empty <= startColumns; ++empty) {
        for (int c = startColumns; c >= 1; --c) {
            const int r = RowsFor(count, c);
            if (c * r - count > empty)
                continue;
            const float total = ColumnSum(widths, r);
            const float withGaps = total + s.m_ItemNameSpacing * (total / static_cast<float>(c)) * static_cast<float>(c - 1);
            if (s.m_AreaWidth > total && s.m_AreaWidth > withGaps &&
                static_cast<double>(s.m_AreaHeight) >= static_cast<double>(r) * lineWithGap) {
                columns = c;
                rows = r;
                sum = total;
                return true;
            }
        }
    }
    return false;
}

} // namespace

SHOLabelLayout ComputeHOLabelLayout(const std::vector<float>& widths, const SHOLabelLayoutSettings& s)
{
    SHOLabelLayout layout;
    const int count = static_cast<int>(widths.size());
    if (count == 0)
        return layout;
    float whole = 0.0f;
    for (float width : widths)
        whole += std::trunc(width);
    const float mean = whole / static_cast<float>(count);
    // Labels without width fit any number of columns; a mean of 0 would
    // otherwise make the count infinite.
    const float byWidth = mean > 0.0f ? s.m_AreaWidth / mean : static_cast<float>(count);
    int startColumns = byWidth > 0.0f ? static_cast<int>(std::min(byWidth, static_cast<float>(count))) : 0;
    startColumns = static_cast<int>(std::min<int64_t>(startColumns, s.m_MaxColumns));

    std::vector<float> columnX;
    int columns = 0;
    int rows = 0;
    float sum = 0.0f;
    if (FindColumns(widths, startColumns, s, columns, rows, sum)) {
        const float c = static_cast<float>(columns);
        const float gap = std::max(s.m_ItemNameSpacing * sum / c, (s.m_AreaWidth - sum) / c);
        float x = (s.m_AreaWidth - ((c - 1.0f) * gap + sum)) / 2.0f;
        for (int k = 0; k < columns; ++k) {
            columnX.push_back(x);
            x += widths[static_cast<size_t>(k * rows)] + gap;
        }
    } else if (s.m_UseOldLogic || startColumns == 0) {
        return layout;
    } else if (startColumns == 1) {
        columns = 1;
        rows = count;
        columnX.push_back(0.0f);
    } else {
        rows = RowsFor(count, startColumns);
        // A grid whose last columns would stay empty keeps only the columns
        // that hold labels, so the step is measured to a label that exists.
        columns = RowsFor(count, rows);
        const float lastWidth = widths[static_cast<size_t>((columns - 1) * rows)];
        const float step = columns > 1
                               ? (s.m_AreaWidth - lastWidth) / static_cast<float>(columns - 1) - s.m_ItemNameSpacing
                               : 0.0f;
        for (int k = 0; k < columns; ++k)
            columnX.push_back(static_cast<float>(k) * step);
    }

    const float h = s.m_LineHeight;
    const float r = static_cast<float>(rows);
    float lineGap = h * s.m_MaxLineSpacing;
    if (s.m_AreaHeight < r * (h + lineGap))
        lineGap = s.m_AreaHeight / r - h;
    const float top = (s.m_AreaHeight - ((r - 1.0f) * lineGap + r * h)) / 2.0f;

    layout.m_Placed = true;
    layout.m_Columns = columns;
    layout.m_Rows = rows;
    layout.m_Positions.resize(widths.size());
    layout.m_ColumnWidths.resize(widths.size());
    for (int k = 0; k < columns; ++k) {
        for (int j = 0; j < rows; ++j) {
            const int i = k * rows + j;
            if (i >= count)
                break;
            layout.m_Positions[static_cast<size_t>(i)] = {WholePixel(columnX[static_cast<size_t>(k)]),
                                                          WholePixel(top + static_cast<float>(j) * (h + lineGap))};
            layout.m_ColumnWidths[static_cast<size_t>(i)] = widths[static_cast<size_t>(k * rows)];
        }
    }
    return layout;
}

} // namespace Kelvo
