// Writers of small DDS and bitmap files for the reader tests and the fuzz seeds.
#pragma once

#include "core/filesystem/MemoryStream.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo::Test {

// A stream over a copy of the bytes.
inline std::shared_ptr<IStreamReader> BytesStream(const std::string& bytes)
{
    return std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

inline std::string Word32(uint32_t value)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>(value >> (8 * i));
    return out;
}

inline std::string Word16(uint32_t value)
{
    return Word32(value).substr(0, 2);
}

struct SDdsFile
{
    uint32_t width = 4;
    uint32_t height = 4;
    uint32_t flags = 0x1007;
    uint32_t pitchOrLinearSize = 0;
    uint32_t mipMapCount = 0;
    std::string fourCC; // empty: 32-bit pixels with the A8R8G8B8 masks
    std::string data;
};

inline std::string DdsFile(const SDdsFile& file)
{
    std::string header(124, '\0');
    auto put = [&header](size_t offset, uint32_t value) { header.replace(offset, 4, Word32(value)); };
    put(0, 124);
    put(4, file.flags);
    put(8, file.height);
    put(12, file.width);
    put(16, file.pitchOrLinearSize);
    put(24, file.mipMapCount);
    put(72, 32);
    if (file.fourCC.empty()) {
        put(76, 0x41);
        put(84, 32);
        put(88, 0x00FF0000);
        put(92, 0x0000FF00);
        put(96, 0x000000FF);
        put(100, 0xFF000000);
    } else {
        put(76, 0x4);
        header.replace(80, 4, file.fourCC);
    }
    put(104, 0x1000);
    return "DDS " + header + file.data;
}

// A compressed DDS of the code holding the blocks given.
inline std::string DdsBlocks(const std::string& fourCC, uint32_t width, uint32_t height, const std::string& blocks)
{
    SDdsFile file;
    file.width = width;
    file.height = height;
    file.flags = 0x81007;
    file.pitchOrLinearSize = static_cast<uint32_t>(blocks.size());
    file.fourCC = fourCC;
    file.data = blocks;
    return DdsFile(file);
}

// A bitmap with rows as stored (bottom row first, padded); palette only for 8 bits.
inline std::string BmpFile(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression,
                           const std::string& palette, const std::string& rows)
{
    std::string info = Word32(40) + Word32(static_cast<uint32_t>(width)) + Word32(static_cast<uint32_t>(height)) +
                       Word16(1) + Word16(bitCount) + Word32(compression) + Word32(static_cast<uint32_t>(rows.size())) +
                       Word32(2835) + Word32(2835) + Word32(0) + Word32(0);
    const uint32_t offset = static_cast<uint32_t>(14 + info.size() + palette.size());
    const std::string fileHeader = "BM" + Word32(offset + static_cast<uint32_t>(rows.size())) + Word32(0) + Word32(offset);
    return fileHeader + info + palette + rows;
}

} // namespace Kelvo::Test
