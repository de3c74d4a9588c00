// Particle quads: block capacity in steps of 30, the rotated corners, the
// tinted colour, texture coordinates through the image, and the index pattern.
#include "graphics/GfxParticleEmitter2D.h"

#include "graphics/interface/IGfxImage.h"

#include <gtest/gtest.h>

#include <array>
#include <numbers>

namespace Kelvo {
namespace {

// An atlas image in the right half of its page, lower quarter.
class HalfPageImage : public IGfxImage
{
public:
    uint32_t GetWidth() override { return 8; }
    uint32_t GetHeight() override { return 8; }
    void MapTexCoords(vec2& out, const vec2& in) override { out = {0.5f + in.x / 2.0f, 0.75f + in.y / 4.0f}; }
};

SGfxParticle2D Particle(float x, float y, float angle, float width, float height)
{
    SGfxParticle2D p;
    p.x = x;
    p.y = y;
    p.angle = angle;
    p.width = width;
    p.height = height;
    return p;
}

TEST(ParticleCapacity, StepsOf30UpToWhat16BitIndicesReach)
{
    const std::pair<std::size_t, std::int32_t> cases[] = {
        {0, 30},       {1, 30},       {29, 30},      {30, 60},      {59, 60},    {60, 90},
        {16379, 16380}, {16380, 16384}, {16384, 16384}, {16385, 16384}, {1000000, 16384},
    };
    for (const auto& [count, capacity] : cases)
        EXPECT_EQ(GetParticleCapacity(count), capacity) << count;
}

TEST(ParticleVertices, CornersTurnAboutTheCentre)
{
    struct SCase
    {
        const char* what;
        float angle;
        vec2 corners[4];
    };
    const SCase cases[] = {
        {"upright", 0.0f, {{95, 48}, {105, 48}, {95, 52}, {105, 52}}},
        {"a quarter turn clockwise on screen", std::numbers::pi_v<float> / 2, {{102, 45}, {102, 55}, {98, 45}, {98, 55}}},
        {"half a turn", std::numbers::pi_v<float>, {{105, 52}, {95, 52}, {105, 48}, {95, 48}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SGfxParticle2D particle = Particle(100, 50, c.angle, 10, 4);
        SGfxImageVertex quad[4];
        BuildParticleVertices(&particle, 1, color(), nullptr, quad);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(quad[k].x, c.corners[k].x, 1e-4f) << k;
            EXPECT_NEAR(quad[k].y, c.corners[k].y, 1e-4f) << k;
            EXPECT_EQ(quad[k].z, 0.0f);
        }
    }
}

TEST(ParticleVertices, ColourIsTheParticlesTimesTheTint)
{
    SGfxParticle2D particle = Particle(0, 0, 0, 1, 1);
    particle.red = 1.0f;
    particle.green = 0.5f;
    particle.blue = 0.25f;
    particle.alpha = 1.0f;
    const std::pair<color, std::uint32_t> cases[] = {
        {color(1, 1, 1, 1), 0xFFFF7F3Fu},
        {color(1, 1, 1, 0.5f), 0x7FFF7F3Fu},
        {color(0.5f, 1, 0, 1), 0xFF7F7F00u},
    };
    for (const auto& [tint, argb] : cases) {
        SGfxImageVertex quad[4];
        BuildParticleVertices(&particle, 1, tint, nullptr, quad);
        for (const SGfxImageVertex& v : quad)
            EXPECT_EQ(v.colour, argb) << std::hex << argb;
    }
}

TEST(ParticleVertices, TextureCoordinatesGoThroughTheImage)
{
    SGfxParticle2D particle = Particle(0, 0, 0, 2, 2);
    particle.left = 0.0f;
    particle.top = 0.5f;
    particle.right = 1.0f;
    particle.bottom = 1.0f;
    HalfPageImage image;
    const std::pair<IGfxImage*, std::array<vec2, 4>> cases[] = {
        {nullptr, {vec2{0, 0.5f}, vec2{1, 0.5f}, vec2{0, 1}, vec2{1, 1}}},
        {&image, {vec2{0.5f, 0.875f}, vec2{1, 0.875f}, vec2{0.5f, 1}, vec2{1, 1}}},
    };
    for (const auto& [mapping, uvs] : cases) {
        SCOPED_TRACE(mapping ? "atlas image" : "no image");
        SGfxImageVertex quad[4];
        BuildParticleVertices(&particle, 1, color(), mapping, quad);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(quad[k].u, uvs[k].x) << k;
            EXPECT_EQ(quad[k].v, uvs[k].y) << k;
        }
    }
}

TEST(ParticleVertices, FourPerParticleInListOrder)
{
    const SGfxParticle2D particles[] = {Particle(10, 10, 0, 2, 2), Particle(50, 20, 0, 4, 4)};
    SGfxImageVertex vertices[8];
    BuildParticleVertices(particles, 2, color(), nullptr, vertices);
    EXPECT_EQ(vertices[0].x, 9.0f);
    EXPECT_EQ(vertices[3].y, 11.0f);
    EXPECT_EQ(vertices[4].x, 48.0f);
    EXPECT_EQ(vertices[7].y, 22.0f);
}

TEST(QuadIndices, TwoTrianglesPerQuadFromItsFirstVertex)
{
    std::vector<std::uint16_t> indices;
    BuildQuadIndices(2, indices);
    EXPECT_EQ(indices, (std::vector<std::uint16_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}));

    BuildQuadIndices(0, indices);
    EXPECT_TRUE(indices.empty()) << "a rebuild starts afresh";

    BuildQuadIndices(kMaxParticleQuads, indices);
    ASSERT_EQ(indices.size(), std::size_t(kMaxParticleQuads) * 6);
    EXPECT_EQ(indices[indices.size() - 6], 65532);
    EXPECT_EQ(indices[indices.size() - 2], 65535) << "the last quad still reaches its vertices";
}

} // namespace
} // namespace Kelvo
