// The wide image drawable: a picture stored as three atlas parts (a left
// end, a stretched centre and a right end) or as one image, laid out in its
// natural pixel size and scaled to the size its owner sets.
#pragma once

#include "graphics/GfxVertexFormats.h"
#include "resources/interface/IMeskAtlasManager.h"

#include <cstdint>

namespace Kelvo {

class IGfxImage;

// Six vertices (two triangles) covering the part's rectangle, top-left,
// top-right, bottom-left, top-right, bottom-right, bottom-left; with an
// image, its whole picture mapped into its texture.
void BuildWidePartVertices(const AtlasRect& rect, IGfxImage* image, std::uint32_t diffuse,
                           SGfxTexturedVertex (&vertices)[6]);

} // namespace Kelvo
