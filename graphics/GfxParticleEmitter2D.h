// The particle emitter drawable: the live particles of one emitter of a
// particle effect, drawn as rotated, tinted, textured quads in one indexed
// draw from pooled vertex and index blocks.
#pragma once

#include "core/base/MathTypes.h"
#include "graphics/GfxVertexFormats.h"
#include "graphics/interface/GfxParticle2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kelvo {

class IGfxImage;

// Blocks grow and shrink in steps of this many particles, so a cloud whose
// size changes every frame rarely re-allocates.
constexpr std::int32_t kParticleCapacityStep = 30;
// 16-bit indices reach this many quads (65,536 vertices) from the block's
// first vertex; particles past it are not drawn.
constexpr std::int32_t kMaxParticleQuads = 16384;

// The count rounded down to a step, plus a step; at most kMaxParticleQuads.
std::int32_t GetParticleCapacity(std::size_t count);

// Four vertices per particle, top-left, top-right, bottom-left,
// bottom-right, each particle's colour times the tint; with an image, the
// texture coordinates mapped into its texture.
void BuildParticleVertices(const SGfxParticle2D* particles, std::size_t count, const color& tint, IGfxImage* image,
                           SGfxTexturedVertex* vertices);

// Two triangles per quad over its four vertices: (0, 1, 2) and (1, 3, 2).
void BuildQuadIndices(std::int32_t quads, std::vector<std::uint16_t>& indices);

} // namespace Kelvo
