#include "newrenderer/Source/TextureFiles/PvrReader.h"

#include "core/base/Log.h"
#include "core/filesystem/ByteOrder.h"
#include "newrenderer/Source/Streams/GfxFileSystem.h"
#include "newrenderer/Source/TextureFiles/PvrtcDecoder.h"
#include "newrenderer/Source/TextureFiles/TextureSource.h"

#include <algorithm>

namespace Kelvo {
namespace {

constexpr std::uint32_t kLongHeader = 52;
constexpr std::uint32_t kShortHeader = 44;
constexpr std::uint32_t kTwiddled = 0x200;
constexpr std::uint32_t kSixFaces = 0x1000;
constexpr std::uint32_t kFirstType = 16;
constexpr std::uint32_t kPvrtc2Type = 24;
constexpr std::uint32_t kPvrtc4Type = 25;
// Bytes per pixel of the uncompressed types 16 to 23.
constexpr std::uint32_t kBytesPerPixel[8] = {2, 2, 4, 2, 2, 3, 1, 2};

struct SPvrHeader
{
    std::uint32_t headerSize = 0;
    std::uint32_t height = 0;
    std::uint32_t width = 0;
    std::uint32_t flags = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t alphaMask = 0;
    std::uint32_t surfaces = 0;

    std::uint32_t Type() const { return flags & 0xFF; }
    bool IsPvrtc() const { return Type() == kPvrtc2Type || Type() == kPvrtc4Type; }
};

// Reads and checks the header from the source; false for a header the
// reader refuses.
bool ReadHeader(CTextureSource& source, SPvrHeader& header)
{
    std::uint8_t bytes[kLongHeader] = {};
    const std::uint64_t got = source.Read(bytes, 1, 4) + source.Read(bytes + 4, 1, kLongHeader - 4);
    const auto word = [&bytes](std::uint32_t offset) { return LoadLittleEndian<std::uint32_t>(bytes + offset); };
    header.headerSize = word(0);
    if ((header.headerSize != kLongHeader && header.headerSize != kShortHeader) || got < header.headerSize)
        return false;
    header.height = word(4);
    header.width = word(8);
    header.flags = word(16);
    header.bitsPerPixel = word(24);
    header.alphaMask = word(40);
    header.surfaces = header.headerSize == kLongHeader ? word(48) : 0;

    if (header.surfaces != 0 ? header.surfaces != 1 : (header.flags & kSixFaces) != 0)
        return false;
    if (header.Type() < kFirstType || header.Type() > kPvrtc4Type)
        return false;
    if ((header.flags & kTwiddled) && !header.IsPvrtc())
        return false;
    // The bit count sizes PVRTC data; one that disagrees with the type would
    // leave the decoder short of blocks.
    if (header.IsPvrtc() && header.bitsPerPixel != (header.Type() == kPvrtc2Type ? 2u : 4u))
        return false;
    return true;
}

std::uint64_t DataSize(const SPvrHeader& header)
{
    const std::uint64_t width = header.width, height = header.height;
    if (!header.IsPvrtc())
        return SizeProduct(kBytesPerPixel[header.Type() - kFirstType], width, height);
    const std::uint64_t minWidth = header.Type() == kPvrtc2Type ? 16 : 8;
    const std::uint64_t bits = SizeProduct(std::max<std::uint64_t>(height, 8), std::max(width, minWidth),
                                           header.bitsPerPixel);
    return (bits + 7) / 8;
}

bool FitsStream(CTextureSource& source, std::uint64_t size)
{
    if (size <= source.GetRemaining())
        return true;
    Log("PVR data of %llu bytes passes the end of the file", static_cast<unsigned long long>(size));
    return false;
}

} // namespace

bool ReadPvr(const std::shared_ptr<CGfxStream>& stream, std::uint32_t& width, std::uint32_t& height,
             std::uint32_t& format, bool& hasAlpha, std::vector<std::uint8_t>& data, bool decode)
{
    if (!stream)
        return false;
    const std::uint32_t start = stream->Tell();
    PVRReadGfxStream source(stream);
    SPvrHeader header;
    if (!ReadHeader(source, header))
        return false;
    format = header.Type() - kFirstType;
    width = header.width;
    height = header.height;
    hasAlpha = header.alphaMask != 0;
    if (!stream->Seek(start + header.headerSize))
        return false;

    const std::uint64_t size = DataSize(header);
    if (!FitsStream(source, size))
        return false;
    if (!header.IsPvrtc() || !decode) {
        data.resize(static_cast<std::size_t>(size));
        source.Read(data.data(), 1, size);
        return true;
    }
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(size));
    source.Read(packed.data(), 1, size);
    const bool twoBit = header.Type() == kPvrtc2Type;
    data.resize(static_cast<std::size_t>(DecodedSize(width, height)));
    DecodePvrtc(data.data(), packed.data(), packed.size(), twoBit, width, height, !twoBit);
    format = kPvrFormatRgba8888;
    return true;
}

bool ReadPvrFile(const std::string& fileName, std::uint32_t& width, std::uint32_t& height, std::uint32_t& format,
                 bool& hasAlpha, std::vector<std::uint8_t>& data, bool decode)
{
    const std::shared_ptr<CGfxStream> stream = CGfxFileSystem::OpenStream(fileName, false);
    return stream && ReadPvr(stream, width, height, format, hasAlpha, data, decode);
}

bool ProbePvrHeader(const std::shared_ptr<CGfxStream>& stream, std::uint32_t& width, std::uint32_t& height)
{
    if (!stream)
        return false;
    const std::uint32_t start = stream->Tell();
    PVRReadGfxStream source(stream);
    SPvrHeader header;
    bool fits = false;
    if (ReadHeader(source, header) && stream->Seek(start + header.headerSize))
        fits = DataSize(header) <= source.GetRemaining();
    stream->Seek(start);
    if (!fits)
        return false;
    width = header.width;
    height = header.height;
    return true;
}

} // namespace Kelvo
