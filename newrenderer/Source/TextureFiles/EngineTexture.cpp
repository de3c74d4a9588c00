#include "newrenderer/Source/TextureFiles/EngineTexture.h"

#include "core/base/Compression.h"
#include "core/base/Log.h"
#include "core/filesystem/ByteOrder.h"
#include "newrenderer/Source/TextureFiles/DdsHeader.h"
#include "newrenderer/Source/TextureFiles/PkmReader.h"
#include "newrenderer/Source/TextureFiles/PvrReader.h"
#include "newrenderer/Source/TextureFiles/TextureSource.h"

#include <lz4.h>

#include <cstring>

namespace Kelvo {
namespace {

// LZ4 blocks of this size or more are refused by the block routines.
constexpr std::uint64_t kLargestBlock = 0x0FFFFFFF;
// The most an LZ4 block can grow when it decodes (a run of 255-length bytes).
constexpr std::uint64_t kLargestRatio = 255;

// Assembles the container in one block: header, one level record, the
// level's data as is or as one LZ4 block.
bool WriteContainer(std::uint8_t kind, std::uint32_t format, std::uint32_t width, std::uint32_t height,
                    const std::uint8_t* level, std::uint64_t levelSize, bool compress,
                    std::vector<std::uint8_t>& output)
{
    if (width > 0xFFFF || height > 0xFFFF) {
        Log("Texture of %ux%u pixels does not fit the engine texture container", width, height);
        return false;
    }
    if (!KvtfLevelFits(levelSize, compress))
        return false;
    // A plain level may pass an int; only the block routines need one.
    const auto rawSize = static_cast<std::uint32_t>(levelSize);
    const std::size_t dataOffset = kKvtfHeaderSize + kKvtfLevelHeaderSize;
    std::vector<std::uint8_t> block(
        dataOffset + (compress ? static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(rawSize))) : rawSize));
    std::uint32_t storedSize = rawSize;
    if (compress) {
        // An empty level still makes a block; the routine wants a source.
        const std::uint8_t none = 0;
        const int packed =
            CompressBlock(rawSize > 0 ? level : &none, block.data() + dataOffset, static_cast<int>(rawSize));
        if (packed < 1)
            return false;
        storedSize = static_cast<std::uint32_t>(packed);
    } else if (rawSize > 0) {
        std::memcpy(block.data() + dataOffset, level, rawSize);
    }
    const std::uint32_t total = static_cast<std::uint32_t>(dataOffset) + storedSize;
    block.resize(total);

    std::uint8_t* h = block.data();
    std::memcpy(h, "KVTF", 4);
    StoreLittleEndian(kKvtfVersion, h + 4);
    StoreLittleEndian(total, h + 8);
    StoreLittleEndian(kKvtfHeaderSize, h + 12);
    StoreLittleEndian(static_cast<std::uint16_t>(width), h + 16);
    StoreLittleEndian(static_cast<std::uint16_t>(height), h + 18);
    h[20] = compress ? 1 : 0;
    h[21] = kind;
    h[22] = 1;
    h[23] = 0;
    StoreLittleEndian(format, h + 24);
    StoreLittleEndian(storedSize, h + 28);
    StoreLittleEndian(rawSize, h + 32);
    output.swap(block);
    return true;
}

} // namespace

bool KvtfLevelFits(std::uint64_t levelSize, bool compress)
{
    if (compress)
        return levelSize < kLargestBlock;
    return levelSize <= 0xFFFFFFFFull - kKvtfHeaderSize - kKvtfLevelHeaderSize;
}

bool ConvertDdsToEngineTexture(const std::shared_ptr<CGfxStream>& stream, bool compress,
                               std::vector<std::uint8_t>& output)
{
    SDdsHeader header;
    SDdsFormat format;
    if (!stream || !ReadDdsHeader(*stream, header) || !GetDdsFormat(header, format))
        return false;
    const std::uint64_t size = GetDdsLevelSize(format, header.width, header.height);
    if (size > stream->GetRemaining()) {
        Log("DDS level of %llu bytes passes the end of the file", static_cast<unsigned long long>(size));
        return false;
    }
    if (header.width > 0xFFFF || header.height > 0xFFFF)
        return false;
    std::vector<std::uint8_t> level(static_cast<std::size_t>(size));
    stream->Read(level.data(), static_cast<std::uint32_t>(size));
    return WriteContainer(kKvtfKindDds, format.fourCC, header.width, header.height, level.data(), size, compress,
                          output);
}

bool ConvertPvrToEngineTexture(const std::shared_ptr<CGfxStream>& stream, bool compress,
                               std::vector<std::uint8_t>& output)
{
    std::uint32_t width = 0, height = 0, format = 0;
    bool hasAlpha = false;
    std::vector<std::uint8_t> level;
    if (!ReadPvr(stream, width, height, format, hasAlpha, level, false) || format >= kPvrFormatCount)
        return false;
    return WriteContainer(kKvtfKindPvr, format | (hasAlpha ? kKvtfPvrAlphaBit : 0), width, height, level.data(),
                          level.size(), compress, output);
}

bool ConvertEtcToEngineTexture(const std::shared_ptr<CGfxStream>& stream, bool compress,
                               std::vector<std::uint8_t>& output)
{
    std::uint32_t width = 0, height = 0, format = 0;
    bool hasAlpha = false;
    std::vector<std::uint8_t> level;
    if (!ReadPkmStream(stream, hasAlpha, format, width, height, level, false) || format > kPkmFormatEtc1)
        return false;
    return WriteContainer(kKvtfKindEtc, format, width, height, level.data(), level.size(), compress, output);
}

bool ConvertTextureStream(const std::shared_ptr<CGfxStream>& stream, bool compress,
                          std::vector<std::uint8_t>& output)
{
    if (!stream)
        return false;
    const std::uint32_t start = stream->Tell();
    for (auto* writer : {ConvertDdsToEngineTexture, ConvertPvrToEngineTexture, ConvertEtcToEngineTexture}) {
        if (writer(stream, compress, output))
            return true;
        stream->Seek(start);
    }
    return false;
}

bool ConvertTexture(const std::shared_ptr<IStreamReader>& input, bool compress, std::vector<std::uint8_t>& output)
{
    if (!input)
        return false;
    return ConvertTextureStream(std::make_shared<CGfxStream>(input, false), compress, output);
}

bool ReadKvtfHeader(CGfxStream& stream, SKvtfHeader& header)
{
    std::uint8_t bytes[kKvtfHeaderSize];
    if (stream.Read(bytes, kKvtfHeaderSize) != kKvtfHeaderSize)
        return false;
    header.magic = LoadLittleEndian<std::uint32_t>(bytes);
    header.version = LoadLittleEndian<std::uint32_t>(bytes + 4);
    header.totalSize = LoadLittleEndian<std::uint32_t>(bytes + 8);
    header.headerSize = LoadLittleEndian<std::uint32_t>(bytes + 12);
    header.width = LoadLittleEndian<std::uint16_t>(bytes + 16);
    header.height = LoadLittleEndian<std::uint16_t>(bytes + 18);
    header.compression = bytes[20];
    header.kind = bytes[21];
    header.levels = bytes[22];
    header.reserved = bytes[23];
    header.format = LoadLittleEndian<std::uint32_t>(bytes + 24);
    return header.headerSize >= kKvtfHeaderSize && header.totalSize == stream.GetSize() &&
           header.kind >= kKvtfKindPixels && header.kind <= kKvtfKindEtc;
}

bool ProbeKvtfHeader(const std::shared_ptr<CGfxStream>& stream, std::uint32_t& width, std::uint32_t& height)
{
    if (!stream)
        return false;
    const std::uint32_t start = stream->Tell();
    SKvtfHeader header;
    const bool accepted = ReadKvtfHeader(*stream, header);
    stream->Seek(start);
    if (!accepted)
        return false;
    width = header.width;
    height = header.height;
    return true;
}

bool ReadKvtfLevelHeader(CGfxStream& stream, bool compressed, std::uint32_t& storedSize, std::uint32_t& rawSize)
{
    std::uint8_t bytes[kKvtfLevelHeaderSize];
    if (stream.Read(bytes, kKvtfLevelHeaderSize) != kKvtfLevelHeaderSize)
        return false;
    storedSize = LoadLittleEndian<std::uint32_t>(bytes);
    rawSize = LoadLittleEndian<std::uint32_t>(bytes + 4);
    const bool plausible = compressed ? rawSize < kLargestBlock && storedSize < kLargestBlock &&
                                            rawSize <= SizeProduct(storedSize, kLargestRatio) + 16
                                      : rawSize == storedSize;
    if (!plausible || storedSize > stream.GetRemaining()) {
        Log("Engine texture level of %u bytes (%u stored) does not fit its file", rawSize, storedSize);
        return false;
    }
    return true;
}

bool ReadKvtfLevelSizes(CGfxStream& stream, bool compressed, std::uint32_t levels, std::vector<std::uint32_t>& rawSizes)
{
    const std::uint32_t start = stream.Tell();
    rawSizes.clear();
    bool fits = true;
    for (std::uint32_t level = 0; fits && level < levels; ++level) {
        std::uint32_t storedSize = 0, rawSize = 0;
        fits = ReadKvtfLevelHeader(stream, compressed, storedSize, rawSize) && stream.Seek(stream.Tell() + storedSize);
        rawSizes.push_back(rawSize);
    }
    stream.Seek(start);
    return fits;
}

bool ReadKvtfLevel(CGfxStream& stream, bool compressed, std::vector<std::uint8_t>& raw)
{
    std::uint32_t storedSize = 0, rawSize = 0;
    if (!ReadKvtfLevelHeader(stream, compressed, storedSize, rawSize))
        return false;
    if (!compressed) {
        raw.resize(rawSize);
        stream.Read(raw.data(), rawSize);
        return true;
    }
    std::vector<std::uint8_t> stored(storedSize);
    stream.Read(stored.data(), storedSize);
    raw.resize(rawSize);
    std::uint8_t none = 0;
    return DecompressBlock(stored.empty() ? &none : stored.data(), static_cast<int>(storedSize),
                           raw.empty() ? &none : raw.data(), static_cast<int>(rawSize)) ==
           static_cast<int>(storedSize);
}

} // namespace Kelvo
