// The texture drawn where an image is missing.
#include "graphics/GfxRenderer.h"

namespace Kelvo {

namespace {

// "NO TEX" in 7 rows of 32 columns, column 0 in the lowest bit.
constexpr std::uint32_t Columns(std::initializer_list<int> columns)
{
    std::uint32_t bits = 0;
    for (int column : columns)
        bits |= 1u << column;
    return bits;
}

constexpr std::uint32_t kNoTexLetters[7] = {
    0,
    Columns({2, 6, 9, 10, 15, 16, 17, 18, 19, 21, 22, 23, 25, 29}),
    Columns({2, 3, 6, 8, 11, 17, 21, 26, 28}),
    Columns({2, 4, 6, 8, 11, 17, 21, 22, 27}),
    Columns({2, 5, 6, 8, 11, 17, 21, 26, 28}),
    Columns({2, 6, 9, 10, 17, 21, 22, 23, 25, 29}),
    0,
};

} // namespace

std::array<std::uint32_t, 32 * 32> MakeNoTexturePixels()
{
    static const std::uint32_t s_Text = color(0.5f, 0.0f, 0.8f, 1.0f).ToARGB();
    static const std::uint32_t s_Red = color(1.0f, 0.3f, 0.3f, 1.0f).ToARGB();
    static const std::uint32_t s_Green = color(0.3f, 1.0f, 0.3f, 1.0f).ToARGB();
    static const std::uint32_t s_Clear = color(0.0f, 0.0f, 0.0f, 0.0f).ToARGB();

    std::array<std::uint32_t, 32 * 32> pixels{};
    for (int row = 0; row < 32; ++row) {
        for (int column = 0; column < 32; ++column) {
            std::uint32_t& pixel = pixels[static_cast<std::size_t>(row * 32 + column)];
            const bool letter = row >= 2 && row <= 29 && (kNoTexLetters[(row - 2) % 7] >> column & 1u) != 0;
            if (letter)
                pixel = s_Text;
            else if ((row + column) % 5 == 0)
                pixel = s_Clear;
            else
                pixel = (row + column) % 2 == 0 ? s_Red : s_Green;
        }
    }
    return pixels;
}

std::shared_ptr<ITexture> CGfxRenderer::GetNoTexture()
{
    if (!m_NoTexture && m_BackEnd) {
        const std::array<std::uint32_t, 32 * 32> pixels = MakeNoTexturePixels();
        m_NoTexture = m_BackEnd->CreateTextureDefault(32, 32, pixels.data());
    }
    return m_NoTexture;
}

} // namespace Kelvo
