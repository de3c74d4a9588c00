#include "scenario/ZoomRectangle.h"

#include <algorithm>

namespace Kelvo {

namespace {

constexpr float kAspectTolerance = 0.01f;

} // namespace

SViewRect SViewRect::FromCorners(const vec2& a, const vec2& b)
{
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

void SViewRect::MoveBy(const vec2& offset)
{
    topLeft = topLeft + offset;
    bottomRight = bottomRight + offset;
}

void SViewRect::FitAspect(float aspect, bool grow)
{
    const vec2 size = GetSize();
    if (size.y == 0.0f)
        return;
    const float current = size.x / size.y;
    const bool tooNarrow = aspect > current + kAspectTolerance;
    const bool tooWide = aspect < current - kAspectTolerance;
    if (!tooNarrow && !tooWide)
        return;
    // Growing a narrow rectangle and shrinking a wide one both set the width.
    if (tooNarrow == grow) {
        const float change = size.y * aspect - size.x;
        topLeft.x -= change * 0.5f;
        bottomRight.x += change * 0.5f;
    } else {
        const float change = size.x / aspect - size.y;
        topLeft.y -= change * 0.5f;
        bottomRight.y += change * 0.5f;
    }
}

void SZoomRectangle::SetRect(const SViewRect& rect)
{
    m_TopLeft = rect.topLeft;
    m_BottomRight = rect.bottomRight;
}

const SZoomRectangle& DefaultZoomRectangle()
{
    static const SZoomRectangle s_Default;
    return s_Default;
}

} // namespace Kelvo
