// Image drawables drawn through the headless Direct3D 9 back end into a
// render texture and read back: each blend mode, an alpha mask, wrapping and
// a turned atlas entry, against pixels computed from the pictures.
#include "tests/graphics/GfxPixelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace Kelvo::GfxTests {
namespace {

class GfxImage2DPixelTest : public GfxPixelTest
{
protected:
    std::shared_ptr<CGfxImage2D> Placed(const std::string& name, float x, float y, float width, float height)
    {
        auto image = MakeImage(name);
        matrix4 place;
        place.m[3][0] = x;
        place.m[3][1] = y;
        image->SetTransform(place);
        image->SetScale(width, height);
        return image;
    }
};

// Texel colours apart from each other and from grey; rows 2 and 3 half transparent.
Rgba Picture(int x, int y)
{
    return {40 + 50 * x, 30 + 60 * y, 220 - 45 * x, y < 2 ? 255 : 128};
}

TEST_F(GfxImage2DPixelTest, EachBlendModeMixesThePictureWithTheBackground)
{
    PutPicture("pics/picture.png", 4, 4, Picture);
    const int grey = 127;
    const color yellow(1.0f, 1.0f, 0.0f, 1.0f);
    struct Case
    {
        int32_t mode;
        color tint;
        int tolerance;
        std::function<int(int source, int alpha, int tint)> channel;
    };
    const Case cases[] = {
        {0, color(1, 1, 1, 1), 0, [](int s, int, int) { return s; }},
        {1, color(1, 1, 1, 1), 2, [&](int s, int a, int) { return Blend(s, a, grey, 255 - a); }},
        {2, color(1, 1, 1, 1), 2, [&](int s, int a, int) { return std::min(255, Blend(s, a, grey, 255)); }},
        {3, color(1, 1, 1, 1), 2, [&](int s, int a, int) { return std::max(0, grey - Blend(s, a, 0, 0)); }},
        // The tint replaces the texture's colour and still tints through the
        // vertices; alpha comes from the texture.
        {4, yellow, 2, [&](int, int a, int t) { return Blend(t * t / 255, a, grey, 255 - a); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto image = Placed("pics/picture.png", 2.0f, 3.0f, 4.0f, 4.0f);
        image->SetBlendMode(c.mode);
        image->SetColor(c.tint);
        Draw({image});
        const int tint[3] = {int(c.tint.r * 255), int(c.tint.g * 255), int(c.tint.b * 255)};
        ExpectPixels(2, 3, 4, 4, [&](int x, int y) {
            const Rgba texel = Picture(x, y);
            return SRgb{c.channel(texel[0], texel[3], tint[0]), c.channel(texel[1], texel[3], tint[1]),
                        c.channel(texel[2], texel[3], tint[2])};
        }, c.tolerance);
    }
}

TEST_F(GfxImage2DPixelTest, AnAlphaMaskWeighsThePicture)
{
    PutPicture("pics/masked.png", 4, 4, [](int x, int y) { return Rgba{40 + 50 * x, 30 + 60 * y, 200, 255}; });
    // Only the mask's alpha counts; its colours must not show.
    PutPicture("pics/masked_alpha.png", 4, 4, [](int x, int) { return Rgba{255, 0, 255, 80 * x}; });
    auto image = Placed("pics/masked.png", 5.0f, 5.0f, 4.0f, 4.0f);
    Draw({image});
    ExpectPixels(5, 5, 4, 4, [](int x, int y) {
        const int a = 80 * x;
        return SRgb{Blend(40 + 50 * x, a, 127, 255 - a), Blend(30 + 60 * y, a, 127, 255 - a), Blend(200, a, 127, 255 - a)};
    }, 2);
}

TEST_F(GfxImage2DPixelTest, WrappingRepeatsThePictureWhereClampingStretchesItsEdge)
{
    const auto opaque = [](int x, int y) { return Rgba{40 + 50 * x, 30 + 60 * y, 220 - 45 * x, 255}; };
    PutPicture("pics/tile.png", 4, 4, opaque);
    for (const bool wrapped : {true, false}) {
        SCOPED_TRACE(wrapped ? "wrapped" : "clamped");
        auto image = Placed("pics/tile.png", 4.0f, 4.0f, 8.0f, 8.0f);
        image->SetBlendMode(0);
        image->SetTexRect(0.0f, 0.0f, 2.0f, 2.0f);
        image->SetTextureWrapped(wrapped);
        Draw({image});
        ExpectPixels(4, 4, 8, 8, [&](int x, int y) {
            const Rgba texel = wrapped ? opaque(x % 4, y % 4) : opaque(std::min(x, 3), std::min(y, 3));
            return SRgb{texel[0], texel[1], texel[2]};
        }, 0);
    }
}

TEST_F(GfxImage2DPixelTest, ATurnedAtlasEntryIsDrawnUpright)
{
    // The entry fills the left half of an 8 x 4 page, turned by a quarter.
    const auto page = [](int x, int y) { return Rgba{20 + 25 * x, 30 + 50 * y, 100, 255}; };
    PutPicture("atlas/page.png", 8, 4, page);
    m_Atlas->Add("ui/turned.png", {"atlas/page.png", {0.0f, 0.0f, 0.5f, 1.0f}, true, 4, 4, 4, 4});
    m_Atlas->Add("ui/upright.png", {"atlas/page.png", {0.5f, 0.0f, 1.0f, 1.0f}, false, 4, 4, 4, 4});
    auto turned = Placed("ui/turned.png", 1.0f, 2.0f, 4.0f, 4.0f);
    turned->SetBlendMode(0);
    Draw({turned});
    ExpectPixels(1, 2, 4, 4, [&](int x, int y) {
        const Rgba texel = page(3 - y, x);
        return SRgb{texel[0], texel[1], texel[2]};
    }, 0);

    auto upright = Placed("ui/upright.png", 9.0f, 6.0f, 4.0f, 4.0f);
    upright->SetBlendMode(0);
    Draw({upright});
    ExpectPixels(9, 6, 4, 4, [&](int x, int y) {
        const Rgba texel = page(4 + x, y);
        return SRgb{texel[0], texel[1], texel[2]};
    }, 0);
}

} // namespace
} // namespace Kelvo::GfxTests
