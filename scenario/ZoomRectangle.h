// The area a 2D scene's visible rectangle may show, with the player's zoom and
// drag permissions, and the rectangle arithmetic the scenes share.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>

namespace Kelvo {

class CRttiClass;

// Per-axis product and quotient.
constexpr vec2 Mul(const vec2& a, const vec2& b)
{
    return {a.x * b.x, a.y * b.y};
}
constexpr vec2 Div(const vec2& a, const vec2& b)
{
    return {a.x / b.x, a.y / b.y};
}

// Two corners in scene units, top-left first.
struct SViewRect
{
    vec2 topLeft;
    vec2 bottomRight;

    // Each axis ordered low to high.
    static SViewRect FromCorners(const vec2& a, const vec2& b);
    static SViewRect FromPlacement(const vec2& topLeft, const vec2& size) { return {topLeft, topLeft + size}; }
    vec2 GetSize() const { return bottomRight - topLeft; }
    vec2 GetCentre() const { return (topLeft + bottomRight) * 0.5f; }
    void MoveBy(const vec2& offset);
    // Changes the width to the aspect (width over height) or the height, the
    // changed side keeping its centre; within 0.01 of the aspect nothing
    // changes. Growing widens a too narrow and heightens a too wide
    // rectangle; otherwise the other side shrinks.
    void FitAspect(float aspect, bool grow);

    bool operator==(const SViewRect&) const = default;
};

struct SZoomRectangle
{
    vec2 m_TopLeft;
    vec2 m_BottomRight{1024.0f, 768.0f};
    bool m_AllowDeformation = true;
    bool m_AllowUserDragging = true;
    bool m_AllowUserZooming = true;
    // Where a reset view is centred, as fractions of the rectangle's size.
    vec2 m_StartPositionAlign{0.5f, 0.5f};
    // 1: m_MaxZoomFactor applies; else the device's maximum for the scene type.
    int32_t m_MaxZoom = 0;
    float m_MaxZoomFactor = 1.0f;

    void SetDefault() { *this = SZoomRectangle(); }
    SViewRect GetRect() const { return {m_TopLeft, m_BottomRight}; }
    void SetRect(const SViewRect& rect);
    vec2 GetSize() const { return m_BottomRight - m_TopLeft; }
};

// The default record, shared by every scene without a rectangle of its own.
const SZoomRectangle& DefaultZoomRectangle();

// A field of a record held by value in a reflected object: the accessor a
// class declares the field on, e.g.
//     c.Field<&RecordField<C, &C::m_Rect, &SZoomRectangle::m_MaxZoom>>("Max zoom");
template <class C, auto Record, auto Member>
auto* RecordField(CRttiClass* object)
{
    return &((static_cast<C*>(object)->*Record).*Member);
}

} // namespace Kelvo
