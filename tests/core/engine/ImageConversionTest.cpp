#include "core/engine/ImageConversion.h"
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/support/ScopedImageDecoders.h"
#include "tests/support/StbImage.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

std::shared_ptr<SImageData> Image(int width, int height, int bytesPerPixel, Bytes pixels, const char* format = "X")
{
    auto image = std::make_shared<SImageData>();
    image->width = width;
    image->height = height;
    image->bytesPerPixel = bytesPerPixel;
    image->dataSize = static_cast<int>(pixels.size());
    image->formatName = format;
    image->count = 3;
    image->dpi = 96.0f;
    image->pixels = std::move(pixels);
    return image;
}

TEST(ImageConversion, ToRGB)
{
    // Alpha, red, green, blue: the alpha byte goes.
    const auto argb = Image(2, 1, 4, {1, 2, 3, 4, 5, 6, 7, 8});
    const auto rgb = ConvertToRGB(argb);
    ASSERT_TRUE(rgb);
    EXPECT_NE(rgb, argb);
    EXPECT_EQ(rgb->pixels, (Bytes{2, 3, 4, 6, 7, 8}));
    EXPECT_EQ(rgb->dataSize, 6);
    EXPECT_EQ(rgb->bytesPerPixel, 3);
    EXPECT_EQ(rgb->formatName, "RGB");
    EXPECT_EQ(argb->pixels.size(), 8u);

    const auto copy = ConvertToRGB(Image(1, 1, 3, {9, 8, 7}));
    EXPECT_EQ(copy->pixels, (Bytes{9, 8, 7}));
    EXPECT_EQ(copy->formatName, "RGB");

    EXPECT_FALSE(ConvertToRGB(nullptr));
    const auto gray = ConvertToRGB(Image(1, 1, 1, {5}));
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->width, 0);
    EXPECT_TRUE(gray->pixels.empty());
}

TEST(ImageConversion, ToARGB)
{
    const auto argb = ConvertToARGB(Image(1, 1, 3, {10, 20, 30}));
    EXPECT_EQ(argb->pixels, (Bytes{255, 10, 20, 30}));
    EXPECT_EQ(argb->dataSize, 4);
    EXPECT_EQ(argb->formatName, "ARGB");
    // 4-byte pixels are alpha first whatever their format says.
    EXPECT_EQ(ConvertToARGB(Image(1, 1, 4, {1, 2, 3, 4}, "ARGB"))->pixels, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(ConvertToARGB(Image(1, 1, 4, {1, 2, 3, 4}, "PNG"))->pixels, (Bytes{1, 2, 3, 4}));
    EXPECT_FALSE(ConvertToARGB(nullptr));
}

TEST(ImageConversion, RecordsWhosePixelsFallShortOfTheirSize)
{
    // Three pixels promised, two held: nothing is read past the buffer.
    const auto shortImage = Image(3, 1, 3, {1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(ConvertToRGB(shortImage)->pixels.empty());
    EXPECT_TRUE(ConvertToARGB(shortImage)->pixels.empty());
    EXPECT_EQ(ResizeRGB(shortImage, 1, 1), shortImage);
    EXPECT_EQ(CropRGB(shortImage, 0, 0, 1, 1), shortImage);
}

TEST(ImageConversion, Resize)
{
    const auto square = Image(2, 2, 3, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
    const auto one = ResizeRGB(square, 1, 1);
    EXPECT_EQ(one->pixels, (Bytes{10, 20, 30}));
    EXPECT_EQ(one->count, 3);
    EXPECT_EQ(one->dpi, 96.0f);

    // 3 x 1 grey ramp widened: steps of (3 - 1) / 4 = 0.5.
    const auto ramp = Image(3, 2, 3, {0, 0, 0, 100, 100, 100, 200, 200, 200, 0, 0, 0, 100, 100, 100, 200, 200, 200});
    const auto wide = ResizeRGB(ramp, 4, 1);
    ASSERT_EQ(wide->pixels.size(), 12u);
    EXPECT_EQ(wide->pixels, (Bytes{0, 0, 0, 50, 50, 50, 100, 100, 100, 150, 150, 150}));
    EXPECT_EQ(wide->formatName, "RGB");

    const auto narrow = Image(1, 2, 3, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(ResizeRGB(narrow, 4, 4), narrow);
    EXPECT_EQ(ResizeRGB(square, 2, 2), square);
    EXPECT_EQ(ResizeRGB(square, 0, 3), square);
    EXPECT_EQ(ResizeRGB(square, 65536, 65536), square);
    const auto rgba = Image(2, 2, 4, Bytes(16, 1));
    EXPECT_EQ(ResizeRGB(rgba, 1, 1), rgba);
    EXPECT_FALSE(ResizeRGB(nullptr, 1, 1));
}

TEST(ImageConversion, Crop)
{
    Bytes pixels;
    for (uint8_t i = 0; i < 12; ++i)
        pixels.insert(pixels.end(), {i, i, i});
    const auto image = Image(4, 3, 3, pixels);
    const auto part = CropRGB(image, 1, 1, 2, 2);
    EXPECT_EQ(part->pixels, (Bytes{5, 5, 5, 6, 6, 6, 9, 9, 9, 10, 10, 10}));
    EXPECT_EQ(part->width, 2);
    EXPECT_EQ(part->dataSize, 12);
    EXPECT_EQ(part->count, 3);

    struct Rect
    {
        int x, y, w, h;
    };
    for (const Rect r : {Rect{0, 0, 4, 3}, Rect{1, 0, 4, 1}, Rect{0, 1, 1, 3}, Rect{-1, 0, 1, 1}, Rect{0, 0, 0, 1},
                         Rect{4, 0, 1, 1}, Rect{0, 3, 1, 1}, Rect{1, 1, 2147483647, 1}}) {
        SCOPED_TRACE(::testing::Message() << r.x << "," << r.y << " " << r.w << "x" << r.h);
        EXPECT_EQ(CropRGB(image, r.x, r.y, r.w, r.h), image);
    }
}

class LoadImageFileTest : public Kelvo::Test::CoreWithFiles
{
protected:
    Kelvo::Test::ScopedImageDecoders m_Decoders;
};

TEST_F(LoadImageFileTest, ByExtension)
{
    const std::string jpeg = Kelvo::Test::EncodeJpeg(2, 1, Kelvo::Test::Solid(2, 1, {200, 0, 0}));
    const std::string png = Kelvo::Test::EncodePng(1, 1, 4, {1, 2, 3, 4});
    Data("photo.JPG", jpeg);
    Data("photo.jpeg", jpeg);
    Data("icon.png", png);
    Data("icon.bmp", png);
    Data("broken.jpg", "not a jpeg");
    Start();

    const auto photo = LoadImageFile("photo.JPG");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->formatName, "JPEG");
    EXPECT_EQ(photo->bytesPerPixel, 3);
    EXPECT_EQ(photo->width, 2);
    const auto icon = LoadImageFile("ICON.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->formatName, "PNG");
    EXPECT_EQ(icon->pixels, (Bytes{4, 1, 2, 3}));

    for (const char* none : {"photo.jpeg", "icon.bmp", "missing.png", "broken.jpg", ""}) {
        SCOPED_TRACE(none);
        EXPECT_FALSE(LoadImageFile(none));
    }
    ImageDecoders().m_LoadPngImage = nullptr;
    EXPECT_FALSE(LoadImageFile("icon.png"));
}

} // namespace
} // namespace Kelvo
