#include "scenario/HitmapCache.h"
#include "scenario/HitmapImage.h"
#include "scenario/ScenarioInstall.h"

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/MemoryStream.h"
#include "resources/interface/ImageData.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace Kelvo {
namespace {

// Rows of '#' (set) and '.' as a 1-bit bitmap; palette entries as blue, green, red.
struct SBmpSpec
{
    std::vector<std::string> rows;
    bool topDown = true;
    uint32_t dark = 0xFF000000u;
    uint32_t bright = 0xFFFFFFFFu;
    uint16_t bitCount = 1;
    uint32_t compression = 0;
    uint32_t infoSize = 40;
};

template <class T>
void Put(std::vector<uint8_t>& out, T value)
{
    uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

std::vector<uint8_t> MakeBmp(const SBmpSpec& spec)
{
    const int width = static_cast<int>(spec.rows.front().size());
    const int height = static_cast<int>(spec.rows.size());
    const int rowBytes = CHitmapImage::RowBytes(width);
    std::vector<uint8_t> out;
    Put<uint16_t>(out, 19778);
    Put<uint32_t>(out, static_cast<uint32_t>(62 + rowBytes * height));
    Put<uint16_t>(out, 0);
    Put<uint16_t>(out, 0);
    Put<uint32_t>(out, 62 + spec.infoSize - 40);
    Put<uint32_t>(out, spec.infoSize);
    Put<int32_t>(out, width);
    Put<int32_t>(out, spec.topDown ? -height : height);
    Put<uint16_t>(out, 1);
    Put<uint16_t>(out, spec.bitCount);
    Put<uint32_t>(out, spec.compression);
    Put<uint32_t>(out, static_cast<uint32_t>(rowBytes * height));
    Put<int32_t>(out, 2835);
    Put<int32_t>(out, 2835);
    Put<uint32_t>(out, 0);
    Put<uint32_t>(out, 0);
    out.resize(out.size() + spec.infoSize - 40, 0);
    Put<uint32_t>(out, spec.dark);
    Put<uint32_t>(out, spec.bright);
    const bool whiteFirst = spec.dark == 0xFFFFFFFFu;
    for (int i = 0; i < height; ++i) {
        const std::string& row = spec.rows[spec.topDown ? i : height - 1 - i];
        std::vector<uint8_t> bytes(rowBytes, whiteFirst ? 0xFF : 0);
        for (int x = 0; x < width; ++x)
            if (row[x] == '#')
                bytes[x / 8] ^= static_cast<uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

std::shared_ptr<CHitmapImage> Read(const std::vector<uint8_t>& bytes)
{
    return std::make_shared<CHitmapImage>(
        std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size())));
}

std::vector<std::string> Rows(const CHitmapImage& mask)
{
    std::vector<std::string> rows(mask.GetHeight());
    for (int y = 0; y < mask.GetHeight(); ++y)
        for (int x = 0; x < mask.GetWidth(); ++x)
            rows[y] += mask.GetBit(x, y) ? '#' : '.';
    return rows;
}

// Alpha-first pixels, every alpha the given value.
std::shared_ptr<SImageData> Picture(int width, int height, uint8_t alpha)
{
    auto image = std::make_shared<SImageData>();
    image->width = width;
    image->height = height;
    image->bytesPerPixel = 4;
    image->pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 0; i < image->pixels.size(); i += 4)
        image->pixels[i] = alpha;
    return image;
}

const std::vector<std::string> kShape = {"#..#.", ".##..", "....#"};

TEST(HitmapImage, BottomUpAndTopDownFilesGiveEqualMasks)
{
    SBmpSpec spec{kShape};
    auto topDown = Read(MakeBmp(spec));
    spec.topDown = false;
    auto bottomUp = Read(MakeBmp(spec));
    ASSERT_TRUE(topDown->IsValid());
    ASSERT_TRUE(bottomUp->IsValid());
    EXPECT_EQ(Rows(*topDown), kShape);
    EXPECT_EQ(Rows(*bottomUp), kShape);
    EXPECT_EQ(topDown->GetSetPixelCount(), 5);
}

TEST(HitmapImage, AWhiteFirstPaletteInvertsTheBits)
{
    SBmpSpec spec{kShape};
    spec.dark = 0xFFFFFFFFu;
    spec.bright = 0xFF000000u;
    auto mask = Read(MakeBmp(spec));
    ASSERT_TRUE(mask->IsValid());
    EXPECT_EQ(Rows(*mask), kShape);
}

TEST(HitmapImage, UnsupportedFilesAreRejected)
{
    SBmpSpec deep{kShape};
    deep.bitCount = 24;
    SBmpSpec packed{kShape};
    packed.compression = 1;
    SBmpSpec longHeader{kShape};
    longHeader.infoSize = 64;
    for (const SBmpSpec& spec : {deep, packed, longHeader}) {
        auto mask = Read(MakeBmp(spec));
        EXPECT_FALSE(mask->IsValid());
        EXPECT_FALSE(mask->Test(0.0f, 0.0f));
        EXPECT_EQ(mask->GetSetPixelCount(), 0);
    }
    SBmpSpec bigHeader{kShape};
    bigHeader.infoSize = 108;
    EXPECT_EQ(Rows(*Read(MakeBmp(bigHeader))), kShape);
}

TEST(HitmapImage, TruncatedAndOversizedFilesEndInvalid)
{
    const std::vector<uint8_t> whole = MakeBmp(SBmpSpec{kShape});
    for (size_t length = 0; length < whole.size(); ++length) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(Read(cut)->IsValid()) << length;
    }
    std::vector<uint8_t> huge = whole;
    const int32_t width = 0x7FFFFFF0;
    std::memcpy(&huge[18], &width, sizeof width);
    EXPECT_FALSE(Read(huge)->IsValid());
}

TEST(HitmapImage, TestsRelativePositionsAndFindsEverySetPixel)
{
    auto mask = Read(MakeBmp(SBmpSpec{{"#...", "....", "...#"}}));
    EXPECT_TRUE(mask->Test(0.0f, 0.0f));
    EXPECT_TRUE(mask->Test(1.0f, 1.0f));
    EXPECT_FALSE(mask->Test(0.5f, 0.5f));
    auto shape = Read(MakeBmp(SBmpSpec{kShape}));
    std::vector<std::pair<int, int>> found;
    int x = 0, y = 0;
    for (int n = 0; shape->FindSetPixel(n, x, y); ++n)
        found.emplace_back(x, y);
    EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{3, 0}, {0, 0}, {2, 1}, {1, 1}, {4, 2}}));
}

TEST(HitmapImage, WritesRowsOfWhole32BitGroups)
{
    auto mask = std::make_shared<CHitmapImage>(Picture(33, 3, 255), 1);
    ASSERT_TRUE(mask->IsValid());
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(mask->WriteBmp(std::make_shared<CMemoryStreamWriter>(&bytes)));
    EXPECT_EQ(bytes.size(), 8u * 3 + 62);
    uint32_t fileSize = 0;
    std::memcpy(&fileSize, &bytes[2], 4);
    EXPECT_EQ(fileSize, 8u * 3 + 62);
    auto back = Read(bytes);
    EXPECT_EQ(Rows(*back), Rows(*mask));
    EXPECT_EQ(back->GetSetPixelCount(), 33 * 3);
}

TEST(HitmapImage, AlphaAboveFiftyIsInside)
{
    EXPECT_EQ(std::make_shared<CHitmapImage>(Picture(6, 6, 50), 1)->GetSetPixelCount(), 0);
    EXPECT_EQ(std::make_shared<CHitmapImage>(Picture(6, 6, 51), 1)->GetSetPixelCount(), 36);
    auto clear = std::make_shared<CHitmapImage>(Picture(5, 4, 0), 1);
    EXPECT_TRUE(clear->IsValid());
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(clear->WriteBmp(std::make_shared<CMemoryStreamWriter>(&bytes)));
    EXPECT_EQ(bytes.size(), 4u * 4 + 62);
}

TEST(HitmapImage, HalvingDropsTheOddColumnAndRow)
{
    auto mask = std::make_shared<CHitmapImage>(Picture(101, 51, 255), 2);
    EXPECT_EQ(mask->GetWidth(), 50);
    EXPECT_EQ(mask->GetHeight(), 25);
    auto three = Picture(4, 4, 255);
    three->bytesPerPixel = 3;
    EXPECT_FALSE(std::make_shared<CHitmapImage>(three, 1)->IsValid());
}

TEST(HitmapImage, ALonePixelGrowsByEightCellsAlongTheAxes)
{
    // Thinning keeps a lone pixel; four dilations by two cells each widen it.
    auto image = Picture(40, 40, 0);
    image->pixels[(20 * 40 + 20) * 4] = 255;
    auto mask = std::make_shared<CHitmapImage>(image, 1);
    for (const auto& [x, y, set] : std::vector<std::tuple<int, int, bool>>{
             {20, 20, true}, {20, 28, true}, {20, 29, false}, {12, 20, true}, {11, 20, false}, {20, 12, true}})
        EXPECT_EQ(mask->GetBit(x, y), set) << x << "," << y;
    // Halved, the growth is halved too.
    auto half = std::make_shared<CHitmapImage>(image, 2);
    EXPECT_TRUE(half->GetBit(10, 14));
    EXPECT_FALSE(half->GetBit(10, 15));
}

class HitmapCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kelvo::Test::ClearInstalledSlots();
        MeskServices().m_FileSystem = m_Files;
        SetMeskInstance(&m_Core);
        InstallScenarioFactories();
        CHitmapCache::Instance().Clear();
    }
    void TearDown() override
    {
        CHitmapCache::Instance().Clear();
        Kelvo::Test::ClearInstalledSlots();
        SetMeskInstance(nullptr);
        MeskServices().m_FileSystem.reset();
    }

    CMesk m_Core;
    std::shared_ptr<Kelvo::Test::CMemoryFileSystem> m_Files = std::make_shared<Kelvo::Test::CMemoryFileSystem>();
};

TEST_F(HitmapCacheTest, OneFileIsReadOnceAndShared)
{
    m_Files->File("ui/a_hitmap.bmp") = MakeBmp(SBmpSpec{kShape});
    auto first = HitMaskSource()("ui/a_hitmap.bmp");
    auto second = HitMaskSource()("ui/a_hitmap.bmp");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(m_Files->m_Opened, std::vector<std::string>{"ui/a_hitmap.bmp"});
    EXPECT_FALSE(CHitmapCache::Instance().GetOrLoad("UI/A_hitmap.bmp")); // names keep their case
    EXPECT_FALSE(HitMaskSource()("ui/missing.bmp"));
}

TEST_F(HitmapCacheTest, AnUnusableFileIsOpenedAgainEachTime)
{
    m_Files->File("bad.bmp") = {'B', 'M', 1, 2};
    EXPECT_FALSE(HitMaskSource()("bad.bmp"));
    EXPECT_FALSE(HitMaskSource()("bad.bmp"));
    EXPECT_EQ(m_Files->m_Opened.size(), 2u);
    EXPECT_EQ(CHitmapCache::Instance().GetSize(), 0u);
}

TEST_F(HitmapCacheTest, EngineTeardownEmptiesTheCache)
{
    m_Files->File("a.bmp") = MakeBmp(SBmpSpec{kShape});
    ASSERT_TRUE(HitMaskSource()("a.bmp"));
    EXPECT_EQ(CHitmapCache::Instance().GetSize(), 1u);
    EngineHooks().m_FreeScenarioRegistry();
    EXPECT_EQ(CHitmapCache::Instance().GetSize(), 0u);
}

} // namespace
} // namespace Kelvo
