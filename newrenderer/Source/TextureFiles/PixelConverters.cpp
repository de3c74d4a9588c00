#include "newrenderer/Source/TextureFiles/PixelConverters.h"

#include "core/filesystem/ByteOrder.h"
#include "newrenderer/Source/TextureFiles/TextureSource.h"

namespace Kelvo {
namespace {

bool Holds(std::size_t sourceSize, std::uint32_t width, std::uint32_t height, std::uint64_t bytesPerPixel)
{
    return SizeProduct(width, height, bytesPerPixel) <= sourceSize;
}

} // namespace

bool SwapRedBlue(std::uint32_t width, std::uint32_t height, const std::uint8_t* source, std::size_t sourceSize,
                 std::uint8_t* destination)
{
    if (!Holds(sourceSize, width, height, 4))
        return false;
    const std::uint64_t pixels = std::uint64_t{width} * height;
    for (std::uint64_t i = 0; i < pixels; ++i) {
        const std::uint8_t* in = source + i * 4;
        std::uint8_t* out = destination + i * 4;
        const std::uint8_t red = in[0];
        out[0] = in[2];
        out[1] = in[1];
        out[2] = red;
        out[3] = in[3];
    }
    return true;
}

bool ExpandRgba4444(std::uint32_t width, std::uint32_t height, const std::uint8_t* source, std::size_t sourceSize,
                    std::uint8_t* destination)
{
    if (!Holds(sourceSize, width, height, 2))
        return false;
    const std::uint64_t pixels = std::uint64_t{width} * height;
    for (std::uint64_t i = 0; i < pixels; ++i) {
        const std::uint32_t v = LoadLittleEndian<std::uint16_t>(source + i * 2);
        const std::uint32_t word = ((v & 0xF000u) << 16) | ((v & 0x000Fu) << 20) | ((v & 0x00F0u) << 8) |
                                   ((v & 0x0F00u) >> 4);
        StoreLittleEndian(word, destination + i * 4);
    }
    return true;
}

bool ExpandAlpha8(std::uint32_t width, std::uint32_t height, const std::uint8_t* source, std::size_t sourceSize,
                  std::uint8_t* destination)
{
    if (!Holds(sourceSize, width, height, 1))
        return false;
    const std::uint64_t pixels = std::uint64_t{width} * height;
    for (std::uint64_t i = 0; i < pixels; ++i)
        StoreLittleEndian((std::uint32_t{source[i]} << 24) | 0x00FFFFFFu, destination + i * 4);
    return true;
}

void SwapWordBytes(std::uint32_t* words, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t w = words[i];
        words[i] = (w >> 24) | ((w >> 8) & 0xFF00u) | ((w << 8) & 0xFF0000u) | (w << 24);
    }
}

} // namespace Kelvo
