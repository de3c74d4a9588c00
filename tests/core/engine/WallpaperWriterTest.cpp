#include "core/engine/WallpaperWriter.h"
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/support/ScopedImageDecoders.h"
#include "tests/support/StbImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

namespace Kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

SImageData Picture(int width, int height, Bytes pixel)
{
    SImageData image;
    image.width = width;
    image.height = height;
    image.bytesPerPixel = static_cast<int>(pixel.size());
    image.pixels = Kelvo::Test::Solid(width, height, pixel);
    image.dataSize = static_cast<int>(image.pixels.size());
    return image;
}

TEST(WallpaperBlend, AlphaWeighsTheImageAgainstThePicture)
{
    struct Case
    {
        uint8_t alpha;
        Bytes expected;
    };
    for (const Case& c : {Case{0, {100, 50, 0}}, Case{255, {200, 150, 250}}, Case{128, {150, 100, 125}}}) {
        SCOPED_TRACE(int(c.alpha));
        SImageData picture = Picture(1, 1, {100, 50, 0});
        BlendImage(picture, Picture(1, 1, {c.alpha, 200, 150, 250}), 0, 0);
        ASSERT_EQ(picture.pixels.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(picture.pixels[i], c.expected[i], 1) << i;
    }
}

TEST(WallpaperBlend, OnlyImagesThatFitWhollyAreDrawn)
{
    const SImageData image = Picture(2, 2, {255, 9, 9, 9});
    struct Place
    {
        int x, y;
        bool drawn;
    };
    for (const Place p : {Place{2, 2, true}, Place{3, 2, false}, Place{2, 3, false}, Place{-1, 0, false},
                          Place{4, 0, false}, Place{0, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        SImageData picture = Picture(4, 4, {1, 1, 1});
        BlendImage(picture, image, p.x, p.y);
        EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), 9), p.drawn ? 12 : 0);
    }
    // A 3-byte image is not an overlay.
    SImageData picture = Picture(4, 4, {1, 1, 1});
    BlendImage(picture, Picture(1, 1, {9, 9, 9}), 0, 0);
    EXPECT_EQ(picture.pixels[0], 1);
}

TEST(WallpaperName, TitleAndSize)
{
    EXPECT_EQ(WallpaperFileName("menu_bg.jpg", 1366, 768), "OB_menu_bg_1366x768.jpg");
    EXPECT_EQ(WallpaperFileName("Pictures/forest.png", 1920, 1080), "OB_forest_1920x1080.jpg");
}

class WallpaperWriterTest : public Kelvo::Test::CoreWithFiles
{
protected:
    WallpaperWriterTest()
    {
        m_Folder.Write("home/.keep", "");
    }

    // The decoded JPEG written into the desktop folder, or nothing.
    std::shared_ptr<SImageData> Written(const std::string& name)
    {
        const std::string path = m_Folder / ("desktop/" + name);
        if (!std::filesystem::exists(path))
            return nullptr;
        return Kelvo::Test::DecodeImage(Kelvo::Test::TempFolder::Read(path), 3, "JPEG");
    }

    Kelvo::Test::ScopedImageDecoders m_Decoders;
    Kelvo::Test::ScopedEnv m_Home{"HOME", m_Folder / "home"};
    Kelvo::Test::ScopedEnv m_Desktop{"XDG_DESKTOP_DIR", m_Folder / "desktop"};
    Kelvo::Test::ScopedEnv m_Documents{"XDG_DOCUMENTS_DIR", m_Folder / "documents"};
};

TEST_F(WallpaperWriterTest, ScalesToCoverCutsTheMiddleAndDecoratesTheCorners)
{
    // Top half red, bottom half blue: scaled to 1920 x 1440 and cut at 180,
    // the middle row of the wallpaper is where the colours meet.
    Bytes pixels = Kelvo::Test::Solid(1024, 384, {255, 0, 0});
    const Bytes blue = Kelvo::Test::Solid(1024, 384, {0, 0, 255});
    pixels.insert(pixels.end(), blue.begin(), blue.end());
    Data("picture.png", Kelvo::Test::EncodePng(1024, 768, 3, pixels));
    Data("logo.png", Kelvo::Test::EncodePng(64, 32, 4, Kelvo::Test::Solid(64, 32, {0, 255, 0, 255})));
    Data("half.png", Kelvo::Test::EncodePng(64, 32, 4, Kelvo::Test::Solid(64, 32, {255, 255, 255, 128})));
    Start();

    ASSERT_TRUE(WriteWallpaper("picture.png", "logo.png", "", "missing.png", "half.png", true, 1920, 1080));
    const auto wallpaper = Written("OB_picture_1920x1080.jpg");
    ASSERT_TRUE(wallpaper);
    ASSERT_EQ(wallpaper->width, 1920);
    ASSERT_EQ(wallpaper->height, 1080);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &wallpaper->pixels[(static_cast<size_t>(y) * 1920 + x) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 12)
                return false;
        return true;
    };
    // Red above the middle row (540), blue below it: the cut is centred.
    EXPECT_TRUE(near(pixel(960, 520), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(960, 560), {0, 0, 255}));
    EXPECT_TRUE(near(pixel(10, 10), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(1900, 10), {255, 0, 0}));
    // Half-transparent white over blue.
    EXPECT_TRUE(near(pixel(1900, 1070), {128, 128, 255}));
    EXPECT_TRUE(near(pixel(1800, 1070), {0, 0, 255}));
}

TEST_F(WallpaperWriterTest, JpegPictureIntoTheDocumentsFolder)
{
    Data("menu_bg.jpg", Kelvo::Test::EncodeJpeg(1366, 768, Kelvo::Test::Solid(1366, 768, {30, 60, 90})));
    Data("logo.png", Kelvo::Test::EncodePng(8, 8, 4, Kelvo::Test::Solid(8, 8, {255, 255, 255, 255})));
    Start();
    ASSERT_TRUE(WriteWallpaper("menu_bg.jpg", "", "", "", "logo.png", false, 1366, 768));
    const std::string path = m_Folder / "documents/OB_menu_bg_1366x768.jpg";
    const auto written = Kelvo::Test::DecodeImage(Kelvo::Test::TempFolder::Read(path), 3, "JPEG");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width, 1366);
    EXPECT_EQ(written->height, 768);
}

TEST_F(WallpaperWriterTest, WhatWritesNothing)
{
    Data("picture.png", Kelvo::Test::EncodePng(4, 4, 3, Kelvo::Test::Solid(4, 4, {1, 2, 3})));
    Data("huge.png", Kelvo::Test::EncodePng(16, 16, 4, Kelvo::Test::Solid(16, 16, {255, 9, 9, 9})));
    Data("thin.png", Kelvo::Test::EncodePng(1, 4, 3, Kelvo::Test::Solid(1, 4, {1, 2, 3})));
    Data("logo.png", Kelvo::Test::EncodePng(2, 2, 4, Kelvo::Test::Solid(2, 2, {255, 9, 9, 9})));
    Start();

    EXPECT_FALSE(WriteWallpaper("missing.png", "logo.png", "", "", "", true, 8, 8));
    EXPECT_FALSE(WriteWallpaper("picture.png", "", "missing.png", "", "", true, 8, 8));
    EXPECT_FALSE(WriteWallpaper("thin.png", "logo.png", "", "", "", true, 8, 8));
    EXPECT_FALSE(WriteWallpaper("picture.png", "logo.png", "", "", "", true, 0, 8));
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "desktop"));

    // A corner image larger than the picture is skipped; another one still draws.
    ASSERT_TRUE(WriteWallpaper("picture.png", "huge.png", "logo.png", "", "", true, 8, 8));
    const auto written = Written("OB_picture_8x8.jpg");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width, 8);
}

TEST_F(WallpaperWriterTest, AnUnwritableFolderFails)
{
    Data("picture.png", Kelvo::Test::EncodePng(4, 4, 3, Kelvo::Test::Solid(4, 4, {1, 2, 3})));
    Data("logo.png", Kelvo::Test::EncodePng(2, 2, 4, Kelvo::Test::Solid(2, 2, {255, 9, 9, 9})));
    Start();
    m_Folder.Write("desktop", "a file where the folder should be");
    EXPECT_FALSE(WriteWallpaper("picture.png", "logo.png", "", "", "", true, 4, 4));
}

} // namespace
} // namespace Kelvo
