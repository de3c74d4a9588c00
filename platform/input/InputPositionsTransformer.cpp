#include "platform/input/InputPositionsTransformer.h"

#include <algorithm>

namespace Kelvo {

void CInputPositionsTransformer::SetClampRect(const vec2& minimum, const vec2& maximum)
{
    m_clampMin = minimum;
    m_clampMax = maximum;
}

void CInputPositionsTransformer::SetValidRect(const vec2& minimum, const vec2& maximum)
{
    m_validMin = minimum;
    m_validMax = maximum;
}

vec2 CInputPositionsTransformer::Transform(const vec2& windowPosition)
{
    vec2 game{(windowPosition.x - m_offset.x) * m_scale.x, (windowPosition.y - m_offset.y) * m_scale.y};
    m_lastInside = m_validMin.x <= game.x && game.x < m_validMax.x && m_validMin.y <= game.y && game.y < m_validMax.y;
    // Maximum first, then minimum: a crossed rectangle ends at its minimum.
    game.x = std::max(std::min(game.x, m_clampMax.x), m_clampMin.x);
    game.y = std::max(std::min(game.y, m_clampMax.y), m_clampMin.y);
    return game;
}

} // namespace Kelvo
