// The DDS header checks and level arithmetic that every DDS reader shares:
// the engine texture container writer, the null back end's probe and the
// Direct3D 9 texture reader.
#pragma once

#include "newrenderer/Source/Streams/GfxStream.h"
#include "resources/images/DdsFileHeader.h"

#include <cstdint>
#include <string>

namespace Kelvo {

// What a file's pixel format is, for the readers: block data ("DXT1" 8
// bytes a block, "DXT3" and "DXT5" 16) or 32-bit pixels ("ARGB").
struct SDdsFormat
{
    std::uint32_t fourCC = 0;     // the format word a container gets
    std::uint32_t blockBytes = 0; // 0 for 32-bit pixels
    std::uint32_t textureFormat = 0; // the back ends' format code: 3, 5, 7, or 0
};

// Reads the 128 header bytes at the position: false when fewer arrive, the
// magic is not "DDS " or the header size not 124.
bool ReadDdsHeader(CGfxStream& stream, SDdsHeader& header);
// The pixel format: flags exactly four-character code or exactly RGB with
// alpha, the texture capability, a known code or the one 32-bit mask layout.
bool GetDdsFormat(const SDdsHeader& header, SDdsFormat& format);
bool IsDdsBlockFormat(const SDdsFormat& format);

// Bytes of one level: blocks of 4 x 4 pixels, partial blocks counted whole
// and at least one each way; or width x height x 4.
std::uint64_t GetDdsLevelSize(const SDdsFormat& format, std::uint32_t width, std::uint32_t height);
// One level, or with the mip flag and DDSD_MIPMAPCOUNT the header's mipmap
// count, which counts the top level; 0 when the count is more than the
// chain down to 1 x 1 can hold.
std::uint32_t GetDdsLevelCount(const SDdsHeader& header, bool mipLevels);
// The bytes of that many levels, halving width and height down to 1.
std::uint64_t GetDdsChainSize(const SDdsFormat& format, std::uint32_t width, std::uint32_t height,
                              std::uint32_t levels);
// The size the header states for the top level (the linear size, or the
// pitch times the rows), 0 when it states none.
std::uint64_t GetDdsStatedSize(const SDdsHeader& header, const SDdsFormat& format);

// What a probe of a block-compressed DDS file learns without reading pixels.
struct SDdsProbe
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t levels = 0;
    std::uint64_t dataSize = 0;
    SDdsFormat format;
    bool statesSize = false;
};

// Header checks of a block-compressed DDS stream, from its position: the
// format, a stated top-level size equal to the computed one (a header that
// states none is accepted), and levels that end within the stream. Reads
// only the header; the position is left after it.
bool ProbeDdsBlockStream(CGfxStream& stream, bool mipLevels, SDdsProbe& probe);

// The size of a DDS file the texture loaders read (block data or 32-bit
// pixels whose top level ends within the stream); the position is kept.
bool ProbeDdsHeader(CGfxStream& stream, std::uint32_t& width, std::uint32_t& height);

} // namespace Kelvo
