#include "graphics/GfxParticleEmitter2D.h"

#include "graphics/interface/IGfxImage.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

std::int32_t GetParticleCapacity(std::size_t count)
{
    const std::size_t steps = std::min<std::size_t>(count, kMaxParticleQuads) / kParticleCapacityStep + 1;
    return std::min<std::int32_t>(static_cast<std::int32_t>(steps) * kParticleCapacityStep, kMaxParticleQuads);
}

void BuildParticleVertices(const SGfxParticle2D* particles, std::size_t count, const color& tint, IGfxImage* image,
                           SGfxTexturedVertex* vertices)
{
    for (std::size_t i = 0; i < count; ++i) {
        const SGfxParticle2D& p = particles[i];
        const float c = std::cos(p.angle);
        const float s = std::sin(p.angle);
        const float w = p.width / 2.0f;
        const float h = p.height / 2.0f;
        const std::uint32_t diffuse = (color(p.red, p.green, p.blue, p.alpha) * tint).ToARGB();
        vec2 corners[4] = {{p.left, p.top}, {p.right, p.top}, {p.left, p.bottom}, {p.right, p.bottom}};
        if (image) {
            for (vec2& corner : corners) {
                const vec2 own = corner;
                image->MapTexCoords(corner, own);
            }
        }
        const vec2 positions[4] = {{p.x - w * c + h * s, p.y - w * s - h * c},
                                   {p.x + w * c + h * s, p.y + w * s - h * c},
                                   {p.x - w * c - h * s, p.y - w * s + h * c},
                                   {p.x + w * c - h * s, p.y + w * s + h * c}};
        SGfxTexturedVertex* quad = vertices + i * 4;
        for (int k = 0; k < 4; ++k)
            quad[k] = {positions[k].x, positions[k].y, 0.0f, diffuse, corners[k].x, corners[k].y};
    }
}

void BuildQuadIndices(std::int32_t quads, std::vector<std::uint16_t>& indices)
{
    static constexpr std::uint16_t kCorners[6] = {0, 1, 2, 1, 3, 2};
    indices.clear();
    indices.reserve(static_cast<std::size_t>(std::max(quads, 0)) * 6);
    for (std::int32_t q = 0; q < quads; ++q)
        for (const std::uint16_t corner : kCorners)
            indices.push_back(static_cast<std::uint16_t>(4 * q + corner));
}

} // namespace Kelvo
