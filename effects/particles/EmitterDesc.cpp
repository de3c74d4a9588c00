#include "effects/particles/EmitterDesc.h"

#include "effects/particles/SpawnContext.h"

#include "core/base/MathUtils.h"
#include "core/base/Random.h"
#include "scenario/HitmapImage.h"

#include <cmath>
#include <limits>

namespace Kelvo {
namespace {

constexpr float kTwoPi = 6.2831855f;

// On the outline or, off the edge, spread over the area with the root of a
// second draw so that the area is covered evenly.
vec2 OnEllipse(float halfWidth, float halfHeight, bool onEdge)
{
    const float angle = kTwoPi * DrawUnit();
    const float reach = onEdge ? 1.0f : std::sqrt(DrawUnit());
    return {reach * halfWidth * std::cos(angle), reach * halfHeight * std::sin(angle)};
}

vec2 OnRectangle(float w, float h, bool onEdge)
{
    if (!onEdge) {
        const float x = (DrawUnit() - 0.5f) * w;
        const float y = (DrawUnit() - 0.5f) * h;
        return {x, y};
    }
    // t walks the top and bottom edges below 0 and the left and right edges
    // from 0, so every point of the outline is equally likely.
    const float t = Between(-2.0f * w, 2.0f * h, DrawUnit());
    const float side = SignOf(2.0f * DrawUnit() - 1.0f);
    if (t < 0.0f)
        return {(t + w) / 2.0f, side * h / 2.0f};
    return {side * w / 2.0f, (t - h) / 2.0f};
}

vec2 OnGenMap(SSpawnContext& context)
{
    const vec2 size = context.m_GenMapSize;
    const std::shared_ptr<CHitmapImage> map = context.GetGenMap();
    if (!map) {
        const float x = (DrawUnit() - 0.5f) * size.x;
        const float y = (DrawUnit() - 0.5f) * size.y;
        return {x, y};
    }
    const int count = map->GetSetPixelCount();
    const int64_t pick = TruncateToInt64(Between(0.0f, static_cast<float>(count), DrawUnit()));
    int px = 0;
    int py = 0;
    if (pick >= count || !map->FindSetPixel(static_cast<int>(pick), px, py))
        return {};
    // Row 0 of the map lies at the top edge of the size rectangle.
    return {(static_cast<float>(px) / static_cast<float>(map->GetWidth()) - 0.5f) * size.x,
            (static_cast<float>(py) / static_cast<float>(map->GetHeight()) - 0.5f) * size.y};
}

} // namespace

float SEmitterDesc::WindowEnd() const
{
    // Written so that a duration that is not a number opens a window that never closes.
    return m_Duration > 0.0f ? m_StartOffset + m_Duration : std::numeric_limits<float>::max();
}

vec2 SEmitterDesc::DrawBirthOffset(SSpawnContext& context) const
{
    const float w = m_FieldSize.x;
    const float h = m_FieldSize.y;
    switch (m_Shape) {
    case EMITTER_SHAPE_LINE: {
        const float s = Between(-1.0f, 1.0f, DrawUnit());
        return {s * (w / 2.0f), s * (h / 2.0f)};
    }
    case EMITTER_SHAPE_CIRCLE: {
        const float radius = std::sqrt(w * w + h * h) / 2.0f;
        return OnEllipse(radius, radius, m_EmitOnEdge);
    }
    case EMITTER_SHAPE_ELLIPSE:
        return OnEllipse(w / 2.0f, h / 2.0f, m_EmitOnEdge);
    case EMITTER_SHAPE_RECTANGLE:
        return OnRectangle(w, h, m_EmitOnEdge);
    case EMITTER_SHAPE_GENMAP:
        return OnGenMap(context);
    default:
        return {};
    }
}

vec2 SEmitterDesc::DrawInitialVelocity(const vec2& offset) const
{
    const float speed = m_InitialSpeed.Draw();
    if (m_InitialDirectionType == INITIAL_DIRECTION_FIXED || m_Shape == EMITTER_SHAPE_POINT) {
        const float angle = m_InitialDirection.Draw();
        return {-speed * std::sin(angle), speed * std::cos(angle)};
    }
    if (m_InitialDirectionType != INITIAL_DIRECTION_OUTWARD && m_InitialDirectionType != INITIAL_DIRECTION_INWARD)
        return {0.0f, speed};
    const float length = offset.Length();
    if (length == 0.0f)
        return {};
    const float along = m_InitialDirectionType == INITIAL_DIRECTION_INWARD ? -speed : speed;
    return {along * (offset.x / length), along * (offset.y / length)};
}

} // namespace Kelvo
