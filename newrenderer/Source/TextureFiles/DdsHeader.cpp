#include "newrenderer/Source/TextureFiles/DdsHeader.h"

#include "core/base/Log.h"
#include "newrenderer/Source/TextureFiles/TextureSource.h"

#include <algorithm>
#include <bit>

namespace Kelvo {

bool ReadDdsHeader(CGfxStream& stream, SDdsHeader& header)
{
    std::uint8_t bytes[kDdsFileHeaderSize];
    if (stream.Read(bytes, kDdsFileHeaderSize) != kDdsFileHeaderSize)
        return false;
    return DecodeDdsHeader(bytes, header) && header.headerSize == 124;
}

bool GetDdsFormat(const SDdsHeader& header, SDdsFormat& format)
{
    if (!(header.caps & DDSCAPS_TEXTURE))
        return false;
    if (header.pixelFlags == DDPF_FOURCC) {
        if (header.fourCC == FourCC("DXT1"))
            format = {header.fourCC, 8, 3};
        else if (header.fourCC == FourCC("DXT3"))
            format = {header.fourCC, 16, 5};
        else if (header.fourCC == FourCC("DXT5"))
            format = {header.fourCC, 16, 7};
        else
            return false;
        return true;
    }
    if (header.pixelFlags == DDPF_ALPHAPIXELS_RGB && header.redMask == 0x00FF0000 &&
        header.greenMask == 0x0000FF00 && header.blueMask == 0x000000FF && header.alphaMask == 0xFF000000) {
        format = {FourCC("ARGB"), 0, 0};
        return true;
    }
    return false;
}

bool IsDdsBlockFormat(const SDdsFormat& format)
{
    return format.blockBytes != 0;
}

std::uint64_t GetDdsLevelSize(const SDdsFormat& format, std::uint32_t width, std::uint32_t height)
{
    if (!IsDdsBlockFormat(format))
        return SizeProduct(width, height, 4);
    const std::uint64_t across = std::max<std::uint64_t>(1, (std::uint64_t{width} + 3) / 4);
    const std::uint64_t down = std::max<std::uint64_t>(1, (std::uint64_t{height} + 3) / 4);
    return SizeProduct(across, down, format.blockBytes);
}

std::uint32_t GetDdsLevelCount(const SDdsHeader& header, bool mipLevels)
{
    if (!mipLevels || !(header.flags & DDSD_MIPMAPCOUNT))
        return 1;
    const std::uint32_t largest = std::max({header.width, header.height, 1u});
    const std::uint32_t fullChain = static_cast<std::uint32_t>(std::bit_width(largest));
    if (header.mipMapCount > fullChain)
        return 0;
    return std::max(header.mipMapCount, 1u);
}

std::uint64_t GetDdsChainSize(const SDdsFormat& format, std::uint32_t width, std::uint32_t height,
                              std::uint32_t levels)
{
    std::uint64_t total = 0;
    for (std::uint32_t level = 0; level < levels && total < kBeyondAnyStream; ++level) {
        total += GetDdsLevelSize(format, width, height);
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
    }
    return std::min(total, kBeyondAnyStream);
}

std::uint64_t GetDdsStatedSize(const SDdsHeader& header, const SDdsFormat& format)
{
    if ((header.flags & DDSD_PITCH) && !(header.flags & DDSD_LINEARSIZE)) {
        const std::uint64_t rows = IsDdsBlockFormat(format) ? std::max<std::uint64_t>(1, (header.height + 3ull) / 4)
                                                            : header.height;
        return SizeProduct(header.pitchOrLinearSize, rows);
    }
    return header.pitchOrLinearSize;
}

bool ProbeDdsBlockStream(CGfxStream& stream, bool mipLevels, SDdsProbe& probe)
{
    SDdsHeader header;
    if (!ReadDdsHeader(stream, header) || !GetDdsFormat(header, probe.format) || !IsDdsBlockFormat(probe.format))
        return false;
    probe.width = header.width;
    probe.height = header.height;
    probe.levels = GetDdsLevelCount(header, mipLevels);
    if (probe.levels == 0) {
        Log("DDS header asks for %u levels of %ux%u pixels", header.mipMapCount, header.width, header.height);
        return false;
    }
    const std::uint64_t stated = GetDdsStatedSize(header, probe.format);
    probe.statesSize = stated != 0;
    if (probe.statesSize && stated != GetDdsLevelSize(probe.format, header.width, header.height))
        return false;
    probe.dataSize = GetDdsChainSize(probe.format, header.width, header.height, probe.levels);
    if (probe.dataSize > stream.GetRemaining()) {
        Log("DDS levels of %llu bytes pass the end of the file", static_cast<unsigned long long>(probe.dataSize));
        return false;
    }
    return true;
}

bool ProbeDdsHeader(CGfxStream& stream, std::uint32_t& width, std::uint32_t& height)
{
    const std::uint32_t start = stream.Tell();
    SDdsHeader header;
    SDdsFormat format;
    const bool known = ReadDdsHeader(stream, header) && GetDdsFormat(header, format) &&
                       GetDdsLevelSize(format, header.width, header.height) <= stream.GetRemaining();
    stream.Seek(start);
    if (!known)
        return false;
    width = header.width;
    height = header.height;
    return true;
}

} // namespace Kelvo
