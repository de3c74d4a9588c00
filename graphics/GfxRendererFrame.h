// The arithmetic of a frame that the facade's drawing relies on: the
// letterboxed placement of the fullscreen picture and the placement of the
// border object's copy over it (pixels round with RoundHalfUp).
#pragma once

#include "core/base/MathTypes.h"
#include "core/base/MathUtils.h"

#include <cstdint>

namespace Kelvo {

// Where the game's picture lands on the display.
struct SGfxLetterbox
{
    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    // Top-left corner: half the bars on each side.
    float m_X = 0.0f;
    float m_Y = 0.0f;

    bool operator==(const SGfxLetterbox&) const = default;
};

// The window's picture scaled onto a display of the given size: kept at the
// window's aspect with bars left and right or top and bottom, or stretched
// over the whole display.
SGfxLetterbox FitPicture(std::int32_t windowWidth, std::int32_t windowHeight, std::int32_t displayWidth,
                         std::int32_t displayHeight, bool keepAspect);

// The border copy's absolute transform: the border object's world transform
// moved by its offset, scaled with the picture, and moved back by the scaled
// offset, so that the object's anchor point lands where the picture puts it.
matrix4 BorderCopyTransform(const matrix4& borderWorld, const vec2& offset, float scaleX, float scaleY);

} // namespace Kelvo
