// The vertex layouts 2D drawables write into their pooled vertex blocks.
#pragma once

#include <cstdint>

namespace Kelvo {

// Format 21: position, colour, one texture-coordinate set; 24 bytes.
constexpr std::uint32_t kTexturedVertexFormat = 0x15;
struct SGfxTexturedVertex
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::uint32_t diffuse = 0;
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(SGfxTexturedVertex) == 24);

// Format 5: position and colour; 16 bytes.
constexpr std::uint32_t kColouredVertexFormat = 0x05;
struct SGfxColouredVertex
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::uint32_t diffuse = 0;
};
static_assert(sizeof(SGfxColouredVertex) == 16);

} // namespace Kelvo
