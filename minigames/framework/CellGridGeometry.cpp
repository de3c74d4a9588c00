#include "minigames/framework/CellGridGeometry.h"

#include <cmath>
#include <limits>

namespace Kelvo {

namespace {

int32_t CellIndexOnAxis(float value, float size)
{
    // A float beyond the integers (or no cell size at all) names no cell.
    const float cells = std::floor(value / size);
    if (!(cells >= -2147483648.0f && cells < 2147483648.0f))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(cells);
}

} // namespace

bool CCellGridGeometry::Fit(float boardWidth, float boardHeight, int32_t columns, int32_t rows)
{
    float w = 0.0f;
    float h = 0.0f;
    if (rows > 0 && columns > 0 && boardWidth > 0.0f && boardHeight > 0.0f) {
        w = boardWidth / static_cast<float>(columns);
        h = boardHeight / static_cast<float>(rows);
    }
    if (w == m_CellWidth && h == m_CellHeight)
        return false;
    m_CellWidth = w;
    m_CellHeight = h;
    return true;
}

std::pair<int32_t, int32_t> CCellGridGeometry::PointToCell(const vec2& point) const
{
    return {CellIndexOnAxis(point.x, m_CellWidth), CellIndexOnAxis(point.y, m_CellHeight)};
}

vec2 CCellGridGeometry::CellCentre(int64_t column, int64_t row) const
{
    return vec2((static_cast<float>(column) + 0.5f) * m_CellWidth, (static_cast<float>(row) + 0.5f) * m_CellHeight);
}

} // namespace Kelvo
