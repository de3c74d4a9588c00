#include "newrenderer/Source/TextureFiles/PkmReader.h"

#include "core/base/Log.h"
#include "newrenderer/Source/Streams/GfxFileSystem.h"
#include "newrenderer/Source/TextureFiles/Etc1Decoder.h"

#include <cstring>

namespace Kelvo {
namespace {

constexpr std::uint32_t kHeaderSize = 16;

struct SPkmHeader
{
    std::uint32_t paddedWidth = 0;
    std::uint32_t paddedHeight = 0;
    std::uint32_t activeWidth = 0;
    std::uint32_t activeHeight = 0;
};

std::uint32_t LoadBigEndian16(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 8) | bytes[1];
}

// Magic "PKM ", version "10" and data type 0 (ETC1 without mip levels).
bool ReadHeader(CTextureSource& source, SPkmHeader& header)
{
    std::uint8_t bytes[kHeaderSize];
    if (source.Read(bytes, 1, kHeaderSize) != kHeaderSize)
        return false;
    if (std::memcmp(bytes, "PKM 10", 6) != 0 || LoadBigEndian16(bytes + 6) != 0)
        return false;
    header.paddedWidth = LoadBigEndian16(bytes + 8);
    header.paddedHeight = LoadBigEndian16(bytes + 10);
    header.activeWidth = LoadBigEndian16(bytes + 12);
    header.activeHeight = LoadBigEndian16(bytes + 14);
    return true;
}

bool IsUnpadded(const SPkmHeader& header)
{
    return header.paddedWidth == header.activeWidth && header.paddedHeight == header.activeHeight;
}

} // namespace

bool ReadPkm(ETCRead& source, bool& hasAlpha, std::uint32_t& format, std::uint32_t& width, std::uint32_t& height,
             std::vector<std::uint8_t>& data, bool decode)
{
    SPkmHeader header;
    if (!ReadHeader(source, header) || !IsUnpadded(header))
        return false;
    width = header.paddedWidth;
    height = header.paddedHeight;
    hasAlpha = false;
    const std::uint64_t size = GetEtc1DataSize(width, height);
    if (size > source.GetRemaining()) {
        Log("PKM blocks of %llu bytes pass the end of the file", static_cast<unsigned long long>(size));
        return false;
    }
    if (!decode) {
        data.resize(static_cast<std::size_t>(size));
        source.Read(data.data(), 1, size);
        format = kPkmFormatEtc1;
        return true;
    }
    std::vector<std::uint8_t> blocks(static_cast<std::size_t>(size));
    source.Read(blocks.data(), 1, size);
    data.assign(static_cast<std::size_t>(DecodedSize(width, height)), 0);
    DecodeEtc1Image(blocks.data(), blocks.size(), data.data(), width, height);
    format = kPkmFormatDecoded;
    return true;
}

bool ReadPkmStream(const std::shared_ptr<CGfxStream>& stream, bool& hasAlpha, std::uint32_t& format,
                   std::uint32_t& width, std::uint32_t& height, std::vector<std::uint8_t>& data, bool decode)
{
    if (!stream)
        return false;
    ETCReadGfxStream source(stream);
    return ReadPkm(source, hasAlpha, format, width, height, data, decode);
}

bool ReadPkmFile(const std::string& fileName, bool& hasAlpha, std::uint32_t& format, std::uint32_t& width,
                 std::uint32_t& height, std::vector<std::uint8_t>& data, bool decode)
{
    const std::shared_ptr<CGfxStream> stream = CGfxFileSystem::OpenStream(fileName, false);
    return ReadPkmStream(stream, hasAlpha, format, width, height, data, decode);
}

bool ProbePkmHeader(const std::shared_ptr<CGfxStream>& stream, std::uint32_t& width, std::uint32_t& height)
{
    if (!stream)
        return false;
    const std::uint32_t start = stream->Tell();
    ETCReadGfxStream source(stream);
    SPkmHeader header;
    if (!ReadHeader(source, header))
        return false;
    const bool fits = GetEtc1DataSize(header.paddedWidth, header.paddedHeight) <= source.GetRemaining();
    stream->Seek(start);
    if (!IsUnpadded(header) || !fits)
        return false;
    width = header.paddedWidth;
    height = header.paddedHeight;
    return true;
}

} // namespace Kelvo
