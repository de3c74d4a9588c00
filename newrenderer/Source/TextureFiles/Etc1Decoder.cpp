#include "newrenderer/Source/TextureFiles/Etc1Decoder.h"

#include "newrenderer/Source/TextureFiles/PixelConverters.h"
#include "newrenderer/Source/TextureFiles/TextureSource.h"

#include <algorithm>

namespace Kelvo {
namespace {

constexpr int kModifiers[8][4] = {
    {-8, -2, 2, 8},       {-17, -5, 5, 17},     {-29, -9, 9, 29},     {-42, -13, 13, 42},
    {-60, -18, 18, 60},   {-80, -24, 24, 80},   {-106, -33, 33, 106}, {-183, -47, 47, 183},
};
// Stored index to column of the modifier table.
constexpr int kIndexRemap[4] = {2, 3, 1, 0};

int Expand4(std::uint32_t v)
{
    return static_cast<int>((v << 4) | v);
}

int Expand5(std::uint32_t v)
{
    return static_cast<int>((v << 3) | (v >> 2));
}

// A 5-bit base plus a signed 3-bit offset; a sum outside 0..31 keeps its low
// five bits, as the data has no meaning for it.
int Expand5Offset(std::uint32_t base, std::uint32_t delta)
{
    const int offset = static_cast<int>(delta & 3) - static_cast<int>(delta & 4);
    return Expand5(static_cast<std::uint32_t>(static_cast<int>(base) + offset) & 0x1F);
}

std::uint32_t LoadBigEndian32(const std::uint8_t* b)
{
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

} // namespace

void DecodeEtc1Block(std::uint32_t high, std::uint32_t low, std::uint8_t* output, std::uint32_t width,
                     std::uint32_t x, std::uint32_t y)
{
    int base[2][3];
    if (high & 2) {
        for (int c = 0; c < 3; ++c) {
            const int shift = 27 - 8 * c;
            const std::uint32_t value = (high >> shift) & 0x1F;
            base[0][c] = Expand5(value);
            base[1][c] = Expand5Offset(value, (high >> (shift - 3)) & 7);
        }
    } else {
        for (int c = 0; c < 3; ++c) {
            base[0][c] = Expand4((high >> (28 - 8 * c)) & 0xF);
            base[1][c] = Expand4((high >> (24 - 8 * c)) & 0xF);
        }
    }
    const int table[2] = {static_cast<int>((high >> 5) & 7), static_cast<int>((high >> 2) & 7)};
    const bool flip = (high & 1) != 0;

    for (std::uint32_t i = 0; i < 16; ++i) {
        const std::uint32_t column = i / 4;
        const std::uint32_t row = i % 4;
        const int sub = flip ? (row >= 2) : (column >= 2);
        const std::uint32_t index = (((low >> (16 + i)) & 1) << 1) | ((low >> i) & 1);
        const int modifier = kModifiers[table[sub]][kIndexRemap[index]];
        std::uint8_t* pixel = output + (std::uint64_t{y + row} * width + x + column) * 4;
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<std::uint8_t>(std::clamp(base[sub][c] + modifier, 0, 255));
        pixel[3] = 255;
    }
}

std::uint64_t GetEtc1DataSize(std::uint32_t width, std::uint32_t height)
{
    return SizeProduct(width / 4, height / 4, 8);
}

bool DecodeEtc1Image(const std::uint8_t* blocks, std::size_t blocksSize, std::uint8_t* output, std::uint32_t width,
                     std::uint32_t height)
{
    if (GetEtc1DataSize(width, height) > blocksSize)
        return false;
    const std::uint32_t across = width / 4;
    const std::uint32_t down = height / 4;
    for (std::uint32_t by = 0; by < down; ++by) {
        for (std::uint32_t bx = 0; bx < across; ++bx) {
            const std::uint8_t* block = blocks + (std::uint64_t{by} * across + bx) * 8;
            DecodeEtc1Block(LoadBigEndian32(block), LoadBigEndian32(block + 4), output, width, bx * 4, by * 4);
        }
    }
    return true;
}

bool ConvertEtc1ToArgb(std::uint32_t width, std::uint32_t height, const std::uint8_t* source, std::size_t sourceSize,
                       std::uint8_t* destination)
{
    if (!DecodeEtc1Image(source, sourceSize, destination, width, height))
        return false;
    const std::uint64_t size = DecodedSize(width, height);
    return SwapRedBlue(width, height, destination, static_cast<std::size_t>(size), destination);
}

} // namespace Kelvo
