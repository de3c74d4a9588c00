// One particle as the particle effects hand it to their emitter drawables.
#pragma once

namespace Kelvo {

// Fourteen 32-bit floats, in the effects' order.
struct SGfxParticle2D
{
    // Centre in the drawable's space, pixels.
    float x = 0.0f, y = 0.0f;
    // Not read by the drawable.
    float depth = 0.0f;
    // Radians.
    float angle = 0.0f;
    float width = 0.0f, height = 0.0f;
    float red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;
    // Texture coordinates of the top-left and the bottom-right corner, in
    // the image's own 0 to 1 space.
    float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
};

static_assert(sizeof(SGfxParticle2D) == 56, "the effects hand particles over as fourteen floats");

} // namespace Kelvo
