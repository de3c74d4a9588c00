// The quads of a wide image's parts and the three-part layout the atlas
// stand-in answers, as the atlas manager lays it out.
#include "graphics/GfxWideImage2D.h"

#include "graphics/interface/IGfxImage.h"
#include "tests/graphics/GfxImageTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace Kelvo {
namespace {

// Turned in its atlas page: image x runs down the page, image y leftwards.
class TurnedImage : public IGfxImage
{
public:
    uint32_t GetWidth() override { return 4; }
    uint32_t GetHeight() override { return 4; }
    void MapTexCoords(vec2& out, const vec2& in) override { out = {1.0f - in.y, in.x}; }
};

TEST(WidePartVertices, TwoTrianglesOverThePartsRectangle)
{
    TurnedImage turned;
    const std::pair<IGfxImage*, std::array<vec2, 4>> cases[] = {
        {nullptr, {vec2{0, 0}, vec2{1, 0}, vec2{0, 1}, vec2{1, 1}}},
        {&turned, {vec2{1, 0}, vec2{1, 1}, vec2{0, 0}, vec2{0, 1}}},
    };
    for (const auto& [image, uvs] : cases) {
        SCOPED_TRACE(image ? "turned image" : "no image");
        SGfxImageVertex quad[6];
        BuildWidePartVertices({18, 0, 118, 50}, image, 0x80102030u, quad);
        const vec2 positions[4] = {{18, 0}, {118, 0}, {18, 50}, {118, 50}};
        const int corners[6] = {0, 1, 2, 1, 3, 2};
        for (int k = 0; k < 6; ++k) {
            const int c = corners[k];
            EXPECT_EQ(quad[k].x, positions[c].x) << k;
            EXPECT_EQ(quad[k].y, positions[c].y) << k;
            EXPECT_EQ(quad[k].z, 0.0f) << k;
            EXPECT_EQ(quad[k].colour, 0x80102030u) << k;
            EXPECT_EQ(quad[k].u, uvs[c].x) << k;
            EXPECT_EQ(quad[k].v, uvs[c].y) << k;
        }
    }
}

TEST(StandInAtlasParts, ThreePartsOverlapAtTheSeams)
{
    Kelvo::Test::StandInAtlas atlas;
    const auto add = [&atlas](const char* name, int width, int height) {
        atlas.Add(name, {"page.png", {0, 0, 1, 1}, false, width, height, width, height});
    };
    add("panel_left.png", 20, 50);
    add("panel_center.png", 100, 50);
    add("panel_right.png", 20, 50);
    add("both.png", 30, 10);
    add("both_center.png", 30, 10);

    EXPECT_EQ(atlas.GetImageKind("panel.png"), 3);
    EXPECT_EQ(atlas.GetImageKind("both.png"), 1);
    EXPECT_EQ(atlas.GetImageKind("plain.png"), 0);

    std::string names[3];
    AtlasRect rects[3];
    int width = 0, height = 0;
    ASSERT_TRUE(atlas.GetImagePart("panel.png", 3, names, rects, width, height));
    EXPECT_EQ(names[0], "panel_left.png");
    EXPECT_EQ(names[1], "panel_right.png");
    EXPECT_EQ(names[2], "panel_center.png");
    EXPECT_EQ(rects[0], (AtlasRect{0, 0, 20, 50}));
    EXPECT_EQ(rects[1], (AtlasRect{116, 0, 136, 50}));
    EXPECT_EQ(rects[2], (AtlasRect{18, 0, 118, 50}));
    EXPECT_EQ(width, 136);
    EXPECT_EQ(height, 50);
}

} // namespace
} // namespace Kelvo
