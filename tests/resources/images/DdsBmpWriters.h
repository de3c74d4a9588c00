// Writers of small DDS and bitmap files for the reader tests and the fuzz seeds.
#pragma once

#include "core/filesystem/MemoryStream.h"
#include "tests/newrenderer/Source/TextureFiles/TextureFileBuilders.h"
#include "tests/support/ByteText.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo::Test {

// A stream over a copy of the bytes.
inline std::shared_ptr<IStreamReader> BytesStream(const std::string& bytes)
{
    return std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// The texture tests' DDS header (A8R8G8B8 with code "" and pixel flags 0x41)
// followed by the data given.
inline std::string DdsFile(const DdsSpec& spec, const std::string& data)
{
    const Bytes header = MakeDds(spec, 0);
    return std::string(header.begin(), header.end()) + data;
}

inline DdsSpec Argb(uint32_t width, uint32_t height, uint32_t pitch)
{
    DdsSpec spec;
    spec.width = width;
    spec.height = height;
    spec.code = "";
    spec.pixelFlags = 0x41;
    spec.pitchOrLinearSize = pitch;
    return spec;
}

// A compressed DDS of the code holding the blocks given.
inline std::string DdsBlocks(const char* fourCC, uint32_t width, uint32_t height, const std::string& blocks)
{
    DdsSpec spec;
    spec.width = width;
    spec.height = height;
    spec.code = fourCC;
    spec.pitchOrLinearSize = static_cast<uint32_t>(blocks.size());
    return DdsFile(spec, blocks);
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
