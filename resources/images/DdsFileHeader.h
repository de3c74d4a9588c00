// The DDS file header as every DDS reader sees it: the magic, the header
// words and the flag values they test. The CPU image reader and the texture
// readers above it apply their own checks to these words.
#pragma once

#include <cstdint>

namespace Kelvo {

constexpr std::uint32_t kDdsFileHeaderSize = 128; // magic and the 124-byte header
constexpr std::uint32_t DDSD_PITCH = 0x8;
constexpr std::uint32_t DDSD_MIPMAPCOUNT = 0x20000;
constexpr std::uint32_t DDSD_LINEARSIZE = 0x80000;
constexpr std::uint32_t DDPF_FOURCC = 0x4;
constexpr std::uint32_t DDPF_ALPHAPIXELS_RGB = 0x41;
constexpr std::uint32_t DDSCAPS_TEXTURE = 0x1000;

// Four characters as a little-endian word, as files store them.
constexpr std::uint32_t FourCC(const char (&code)[5])
{
    return std::uint32_t(std::uint8_t(code[0])) | std::uint32_t(std::uint8_t(code[1])) << 8 |
           std::uint32_t(std::uint8_t(code[2])) << 16 | std::uint32_t(std::uint8_t(code[3])) << 24;
}

// The header words the readers use.
struct SDdsHeader
{
    std::uint32_t headerSize = 0;
    std::uint32_t flags = 0;
    std::uint32_t height = 0;
    std::uint32_t width = 0;
    std::uint32_t pitchOrLinearSize = 0;
    std::uint32_t mipMapCount = 0;
    std::uint32_t pixelFlags = 0;
    std::uint32_t fourCC = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
    std::uint32_t caps = 0;
};

// The words of the 128 bytes that start a file; false when the magic is not
// "DDS ". The header size word is given, not checked.
bool DecodeDdsHeader(const std::uint8_t (&bytes)[kDdsFileHeaderSize], SDdsHeader& header);

} // namespace Kelvo
