#include "graphics/GfxWideImage2D.h"

#include "core/base/MathTypes.h"
#include "graphics/interface/IGfxImage.h"

namespace Kelvo {

void BuildWidePartVertices(const AtlasRect& rect, IGfxImage* image, std::uint32_t diffuse,
                           SGfxTexturedVertex (&vertices)[6])
{
    const auto [left, top, right, bottom] = rect;
    vec2 corners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    if (image) {
        for (vec2& corner : corners) {
            const vec2 own = corner;
            image->MapTexCoords(corner, own);
        }
    }
    const vec2 positions[4] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    static constexpr int kCorners[6] = {0, 1, 2, 1, 3, 2};
    for (int k = 0; k < 6; ++k) {
        const int c = kCorners[k];
        vertices[k] = {positions[c].x, positions[c].y, 0.0f, diffuse, corners[c].x, corners[c].y};
    }
}

} // namespace Kelvo
