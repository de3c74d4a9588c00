#include "platform/sys/jpeg/Jpeg.h"
#include "core/base/Log.h"
#include "tests/support/StbImage.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Kelvo {
namespace {

// The bytes of the component block of the baseline frame header: for each of
// the three components its id and its sampling factors.
std::vector<int> SamplingFactors(const std::string& jpeg)
{
    for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (static_cast<uint8_t>(jpeg[i]) == 0xFF && static_cast<uint8_t>(jpeg[i + 1]) == 0xC0 && i + 19 <= jpeg.size()) {
            std::vector<int> factors;
            for (int c = 0; c < 3; ++c)
                factors.push_back(static_cast<uint8_t>(jpeg[i + 11 + c * 3]));
            return factors;
        }
    }
    return {};
}

TEST(JpegKit, WritesABaselineFourTwoZeroFile)
{
    Kelvo::Test::TempFolder folder;
    std::vector<uint8_t> pixels = Kelvo::Test::Solid(40, 30, {200, 100, 50});
    const std::string path = folder / "out.jpg";
    ASSERT_TRUE(jpeg::CompressImageToJpegFile(path, 40, 30, 3, pixels.data()));
    const std::string bytes = Kelvo::Test::TempFolder::Read(path);
    // Baseline (SOF0) with a luma block of 2 x 2 samples and chroma of 1 x 1.
    EXPECT_EQ(SamplingFactors(bytes), (std::vector<int>{0x22, 0x11, 0x11}));
    const auto decoded = Kelvo::Test::DecodeImage(bytes, 3, "JPEG");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 40);
    EXPECT_EQ(decoded->height, 30);
    EXPECT_NEAR(decoded->pixels[0], 200, 4);
    EXPECT_NEAR(decoded->pixels[1], 100, 4);
    EXPECT_NEAR(decoded->pixels[2], 50, 4);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(JpegKit, RefusesWhatItCannotEncode)
{
    SetLogSink([](const std::string&) {});
    Kelvo::Test::TempFolder folder;
    std::vector<uint8_t> pixels = Kelvo::Test::Solid(4, 4, {1, 2, 3, 4});
    jpeg::SJpegParams twoPass;
    twoPass.m_TwoPass = true;
    jpeg::SJpegParams fullChroma;
    fullChroma.m_Subsampling = jpeg::H1V1;
    EXPECT_FALSE(jpeg::CompressImageToJpegFile(folder / "a.jpg", 4, 4, 3, pixels.data(), twoPass));
    EXPECT_FALSE(jpeg::CompressImageToJpegFile(folder / "a.jpg", 4, 4, 3, pixels.data(), fullChroma));
    EXPECT_FALSE(jpeg::CompressImageToJpegFile(folder / "a.jpg", 4, 4, 4, pixels.data()));
    EXPECT_FALSE(jpeg::CompressImageToJpegFile(folder / "a.jpg", 0, 4, 3, pixels.data()));
    EXPECT_FALSE(jpeg::CompressImageToJpegFile(folder / "a.jpg", 4, 4, 3, nullptr));
    EXPECT_FALSE(std::filesystem::exists(folder / "a.jpg"));
    SetLogSink({});
}

TEST(JpegKit, AFailedWriteKeepsTheOldFile)
{
    SetLogSink([](const std::string&) {});
    Kelvo::Test::TempFolder folder;
    std::vector<uint8_t> pixels = Kelvo::Test::Solid(4, 4, {1, 2, 3});
    EXPECT_FALSE(jpeg::CompressImageToJpegFile(folder / "missing/a.jpg", 4, 4, 3, pixels.data()));
    // The target is a folder: renaming over it fails and the folder stays.
    std::filesystem::create_directories(folder / "taken.jpg/inside");
    EXPECT_FALSE(jpeg::CompressImageToJpegFile(folder / "taken.jpg", 4, 4, 3, pixels.data()));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.jpg/inside"));
    EXPECT_FALSE(std::filesystem::exists(folder / "taken.jpg.tmp"));
    SetLogSink({});
}

} // namespace
} // namespace Kelvo
