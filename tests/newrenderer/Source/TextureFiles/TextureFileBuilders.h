// Texture files made field by field for the reader tests and the fuzzers'
// seed inputs: PVR, PKM and DDS headers with data of a recognisable pattern.
#pragma once

#include "core/filesystem/ByteOrder.h"
#include "newrenderer/Source/Streams/GfxStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace Kelvo::Test {

using Bytes = std::vector<std::uint8_t>;

inline void PutWord(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4);
    StoreLittleEndian(value, bytes.data() + offset);
}

// Four characters; a shorter code is padded with zeros.
inline void PutCode(Bytes& bytes, std::size_t offset, const char* code)
{
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4);
    std::memcpy(bytes.data() + offset, code, std::min<std::size_t>(std::strlen(code), 4));
}

// Bytes 0, 1, 2, ... wrapping at 251, so that misplaced data shows.
inline Bytes Pattern(std::size_t size, std::uint8_t seed = 0)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((i + seed) % 251);
    return bytes;
}

struct PvrSpec
{
    std::uint32_t width = 64;
    std::uint32_t height = 32;
    std::uint32_t type = 18;
    std::uint32_t headerSize = 52;
    std::uint32_t surfaces = 1;
    std::uint32_t extraFlags = 0;
    std::uint32_t bitsPerPixel = 32;
    std::uint32_t alphaMask = 0;
};

// The header and dataSize bytes of pattern.
inline Bytes MakePvr(const PvrSpec& spec, std::size_t dataSize)
{
    Bytes bytes;
    PutWord(bytes, 0, spec.headerSize);
    PutWord(bytes, 4, spec.height);
    PutWord(bytes, 8, spec.width);
    PutWord(bytes, 12, 1);
    PutWord(bytes, 16, spec.type | spec.extraFlags);
    PutWord(bytes, 20, static_cast<std::uint32_t>(dataSize));
    PutWord(bytes, 24, spec.bitsPerPixel);
    PutWord(bytes, 28, 0xFF);
    PutWord(bytes, 32, 0xFF00);
    PutWord(bytes, 36, 0xFF0000);
    PutWord(bytes, 40, spec.alphaMask);
    PutCode(bytes, 44, "PVR!");
    if (spec.headerSize == 52)
        PutWord(bytes, 48, spec.surfaces);
    bytes.resize(spec.headerSize);
    const Bytes data = Pattern(dataSize);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

inline void PutBigEndian16(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    bytes[offset] = static_cast<std::uint8_t>(value >> 8);
    bytes[offset + 1] = static_cast<std::uint8_t>(value);
}

// A PKM header followed by the blocks given.
inline Bytes MakePkm(std::uint32_t width, std::uint32_t height, const Bytes& blocks, std::uint32_t activeWidth,
                     std::uint32_t activeHeight, std::uint32_t type = 0)
{
    Bytes bytes(16);
    std::memcpy(bytes.data(), "PKM 10", 6);
    PutBigEndian16(bytes, 6, type);
    PutBigEndian16(bytes, 8, width);
    PutBigEndian16(bytes, 10, height);
    PutBigEndian16(bytes, 12, activeWidth);
    PutBigEndian16(bytes, 14, activeHeight);
    bytes.insert(bytes.end(), blocks.begin(), blocks.end());
    return bytes;
}

inline Bytes MakePkm(std::uint32_t width, std::uint32_t height)
{
    return MakePkm(width, height, Pattern(std::size_t{width / 4} * (height / 4) * 8), width, height);
}

struct DdsSpec
{
    std::uint32_t width = 256;
    std::uint32_t height = 128;
    const char* code = "DXT5";
    std::uint32_t pixelFlags = 4;
    std::uint32_t flags = 0x1007 | 0x80000; // caps, height, width, pixel format, linear size
    std::uint32_t pitchOrLinearSize = 0;    // 0: the top level's size
    std::uint32_t mipMapCount = 0;
    std::uint32_t masks[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    std::uint32_t caps = 0x1000;
};

inline std::uint32_t DdsLevelBytes(const DdsSpec& spec, std::uint32_t width, std::uint32_t height)
{
    if (spec.pixelFlags != 4)
        return width * height * 4;
    const std::uint32_t blockBytes = std::strcmp(spec.code, "DXT1") == 0 ? 8 : 16;
    return ((width + 3) / 4 > 0 ? (width + 3) / 4 : 1) * ((height + 3) / 4 > 0 ? (height + 3) / 4 : 1) * blockBytes;
}

// The 128 header bytes and dataSize bytes of pattern.
inline Bytes MakeDds(const DdsSpec& spec, std::size_t dataSize)
{
    Bytes bytes;
    PutCode(bytes, 0, "DDS ");
    PutWord(bytes, 4, 124);
    PutWord(bytes, 8, spec.flags);
    PutWord(bytes, 12, spec.height);
    PutWord(bytes, 16, spec.width);
    PutWord(bytes, 20, spec.pitchOrLinearSize ? spec.pitchOrLinearSize : DdsLevelBytes(spec, spec.width, spec.height));
    PutWord(bytes, 28, spec.mipMapCount);
    PutWord(bytes, 76, 32);
    PutWord(bytes, 80, spec.pixelFlags);
    PutCode(bytes, 84, spec.code);
    PutWord(bytes, 88, spec.pixelFlags == 4 ? 0 : 32);
    for (int i = 0; i < 4; ++i)
        PutWord(bytes, 92 + 4 * i, spec.masks[i]);
    PutWord(bytes, 108, spec.caps);
    bytes.resize(128);
    const Bytes data = Pattern(dataSize, 7);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

inline Bytes MakeDds(const DdsSpec& spec)
{
    return MakeDds(spec, DdsLevelBytes(spec, spec.width, spec.height));
}

// A stream over the bytes, which must outlive it.
inline std::shared_ptr<CGfxStream> View(const Bytes& bytes)
{
    return std::make_shared<CGfxStream>(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

} // namespace Kelvo::Test
