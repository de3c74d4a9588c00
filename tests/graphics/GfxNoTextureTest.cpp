// The fallback texture drawn where an image is missing.
#include "graphics/GfxRenderer.h"

#include "tests/graphics/GfxRendererTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace Kelvo::GfxTests {
namespace {

const std::uint32_t kText = 0xFF7F00CC;
const std::uint32_t kRed = 0xFFFF4C4C;
const std::uint32_t kGreen = 0xFF4CFF4C;
const std::uint32_t kClear = 0x00000000;

struct SPixel
{
    int m_Row, m_Column;
    std::uint32_t m_Value;
};

const SPixel kPixels[] = {
    {0, 0, kClear},  {2, 2, kRed},    {2, 3, kClear},   {3, 2, kText},   {10, 2, kText}, {31, 31, kRed},
    {0, 1, kGreen},  {1, 2, kGreen},  {3, 3, kRed},     {3, 9, kText},   {3, 29, kText}, {4, 3, kText},
    {5, 22, kText},  {8, 2, kClear},  {9, 2, kGreen},     {29, 2, kGreen}, {30, 2, kRed},  {24, 29, kText},
    {17, 15, kText}, {17, 14, kGreen}, {28, 29, kText}, {28, 30, kRed},
};

TEST(NoTexturePixels, NoTexOverAChequerWithClearDiagonals)
{
    const std::array<std::uint32_t, 32 * 32> pixels = MakeNoTexturePixels();
    for (const SPixel& p : kPixels)
        EXPECT_EQ(pixels[static_cast<std::size_t>(p.m_Row * 32 + p.m_Column)], p.m_Value)
            << "row " << p.m_Row << " column " << p.m_Column;
}

TEST_F(GfxRendererTest, TheFallbackTextureIsMadeOnceOnTheBackEnd)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(3);
    ASSERT_TRUE(renderer);
    std::shared_ptr<ITexture> texture = renderer->GetNoTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(renderer->GetNoTexture(), texture);
    EXPECT_EQ(texture->GetWidth(), 32);
    EXPECT_EQ(texture->GetHeight(), 32);
    std::uint16_t pitch = 0;
    auto* bytes = static_cast<const std::uint8_t*>(texture->Lock(pitch));
    ASSERT_NE(bytes, nullptr);
    for (const SPixel& p : kPixels) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes + p.m_Row * pitch + p.m_Column * 4, sizeof(value));
        EXPECT_EQ(value, p.m_Value) << "row " << p.m_Row << " column " << p.m_Column;
    }
    texture->Unlock();

    // A switch drops it; the new back end makes its own.
    ASSERT_TRUE(renderer->SetRendererType(-1));
    std::shared_ptr<ITexture> second = renderer->GetNoTexture();
    ASSERT_TRUE(second);
    EXPECT_NE(second, texture);
    texture.reset();
    second.reset();
    renderer->Shutdown();
}

} // namespace
} // namespace Kelvo::GfxTests
