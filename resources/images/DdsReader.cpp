#include "resources/images/DdsReader.h"

#include "core/base/Log.h"
#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/Stream.h"
#include "resources/images/DdsFileHeader.h"
#include "resources/images/ImageLimits.h"
#include "resources/images/StreamBytes.h"

#include <algorithm>
#include <cstring>

namespace Kelvo {
namespace {

struct SRgb
{
    uint32_t r, g, b;
};

// 5:6:5 without filling the low bits: 31 gives 248.
SRgb Expand565(uint32_t value)
{
    return {(value >> 11) * 8, ((value >> 5) & 63) * 4, (value & 31) * 8};
}

void DecodeDxt3Alpha(const uint8_t* bytes, uint8_t (&alpha)[16])
{
    for (int i = 0; i < 16; ++i) {
        const uint8_t nibble = (i % 2 == 0) ? (bytes[i / 2] & 0x0F) : (bytes[i / 2] >> 4);
        alpha[i] = static_cast<uint8_t>(nibble * 17);
    }
}

void DecodeDxt5Alpha(const uint8_t* bytes, uint8_t (&alpha)[16])
{
    const uint32_t a0 = bytes[0];
    const uint32_t a1 = bytes[1];
    uint32_t table[8] = {a0, a1};
    if (a0 > a1) {
        for (uint32_t i = 1; i <= 6; ++i)
            table[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (uint32_t i = 1; i <= 4; ++i)
            table[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        table[6] = 0;
        table[7] = 255;
    }
    uint64_t indices = 0;
    for (int i = 0; i < 6; ++i)
        indices |= uint64_t(bytes[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        alpha[i] = static_cast<uint8_t>(table[(indices >> (3 * i)) & 7]);
}

uint32_t BlockBytes(uint32_t fourCC)
{
    if (fourCC == FourCC("DXT1"))
        return 8;
    if (fourCC == FourCC("DXT3") || fourCC == FourCC("DXT5"))
        return 16;
    return 0;
}

const char* BlockFormatName(uint32_t fourCC)
{
    if (fourCC == FourCC("DXT1"))
        return "DXT1";
    if (fourCC == FourCC("DXT3"))
        return "DXT3";
    if (fourCC == FourCC("DXT5"))
        return "DXT5";
    return "";
}

bool IsA8R8G8B8(const SDdsHeader& header)
{
    return header.bitsPerPixel == 32 && header.redMask == 0x00FF0000 && header.greenMask == 0x0000FF00 &&
           header.blueMask == 0x000000FF && header.alphaMask == 0xFF000000;
}

// Rows of blue, green, red, alpha groups, pitch bytes apart.
void ReadA8R8G8B8(IStreamReader& stream, const SDdsHeader& header, SImageData& image)
{
    const uint64_t pitch = header.pitchOrLinearSize;
    const CStreamBytes bytes(stream, pitch * header.height);
    uint8_t* out = image.pixels.data();
    for (uint64_t y = 0; y < header.height; ++y) {
        for (uint64_t x = 0; x < header.width; ++x) {
            uint8_t bgra[4];
            bytes.Copy(y * pitch + x * 4, bgra, 4);
            out[0] = bgra[3];
            out[1] = bgra[2];
            out[2] = bgra[1];
            out[3] = bgra[0];
            out += 4;
        }
    }
}

// Blocks left to right, then 4 rows down once the column reaches the width;
// blocks past the bottom are never needed, so they are neither read nor walked.
void ReadBlocks(IStreamReader& stream, const SDdsHeader& header, SImageData& image)
{
    const uint32_t blockBytes = BlockBytes(header.fourCC);
    if (blockBytes == 0 || header.width == 0 || header.height == 0)
        return;
    const uint64_t across = (uint64_t(header.width) + 3) / 4;
    const uint64_t down = (uint64_t(header.height) + 3) / 4;
    const uint64_t blocks = std::min<uint64_t>(header.pitchOrLinearSize / blockBytes, across * down);
    const CStreamBytes bytes(stream, blocks * blockBytes);
    for (uint64_t index = 0; index < blocks; ++index) {
        uint8_t block[16];
        bytes.Copy(index * blockBytes, block, blockBytes);
        uint8_t pixels[16][4];
        DecodeDxtBlock(header.fourCC, block, pixels);
        const uint64_t left = (index % across) * 4;
        const uint64_t top = (index / across) * 4;
        for (uint64_t i = 0; i < 16; ++i) {
            const uint64_t x = left + i % 4;
            const uint64_t y = top + i / 4;
            if (x < header.width && y < header.height)
                std::memcpy(&image.pixels[(y * header.width + x) * 4], pixels[i], 4);
        }
    }
}

} // namespace

void DecodeDxtBlock(uint32_t fourCC, const uint8_t* block, uint8_t (&pixels)[16][4])
{
    const bool dxt1 = fourCC == FourCC("DXT1");
    uint8_t alpha[16];
    std::memset(alpha, 255, sizeof alpha);
    if (fourCC == FourCC("DXT3"))
        DecodeDxt3Alpha(block, alpha);
    else if (fourCC == FourCC("DXT5"))
        DecodeDxt5Alpha(block, alpha);
    const uint8_t* colour = dxt1 ? block : block + 8;

    const uint32_t c0 = LoadLittleEndian<uint16_t>(colour);
    const uint32_t c1 = LoadLittleEndian<uint16_t>(colour + 2);
    const SRgb a = Expand565(c0);
    const SRgb b = Expand565(c1);
    SRgb table[4] = {a, b};
    const bool threeColours = dxt1 && c0 <= c1;
    if (threeColours) {
        table[2] = {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2};
        table[3] = {0, 0, 0};
    } else {
        table[2] = {(2 * a.r + b.r) / 3, (2 * a.g + b.g) / 3, (2 * a.b + b.b) / 3};
        table[3] = {(a.r + 2 * b.r) / 3, (a.g + 2 * b.g) / 3, (a.b + 2 * b.b) / 3};
    }
    const uint32_t indices = LoadLittleEndian<uint32_t>(colour + 4);
    for (int i = 0; i < 16; ++i) {
        const uint32_t index = (indices >> (2 * i)) & 3;
        const SRgb& rgb = table[index];
        pixels[i][0] = (threeColours && index == 3) ? 0 : alpha[i];
        pixels[i][1] = static_cast<uint8_t>(rgb.r);
        pixels[i][2] = static_cast<uint8_t>(rgb.g);
        pixels[i][3] = static_cast<uint8_t>(rgb.b);
    }
}

std::shared_ptr<SImageData> LoadDdsImage(std::shared_ptr<IStreamReader> stream)
{
    if (!stream)
        return nullptr;
    uint8_t bytes[kDdsFileHeaderSize];
    ReadOrZero(*stream, bytes, 4);
    if (std::memcmp(bytes, "DDS ", 4) != 0)
        return nullptr;
    ReadOrZero(*stream, bytes + 4, kDdsFileHeaderSize - 4);
    SDdsHeader header;
    DecodeDdsHeader(bytes, header);
    if (ExceedsImagePixels(header.width, header.height)) {
        Log("DDS image of %ux%u pixels is too large: %s", header.width, header.height, stream->GetName().c_str());
        return nullptr;
    }

    auto image = std::make_shared<SImageData>();
    image->width = static_cast<int>(header.width);
    image->height = static_cast<int>(header.height);
    image->bytesPerPixel = 4;
    image->dataSize = image->width * image->height * 4;
    image->pixels.assign(static_cast<size_t>(image->dataSize), 0);
    image->count = static_cast<int>(header.mipMapCount + 1u);
    if (IsA8R8G8B8(header)) {
        image->formatName = "A8R8G8B8";
        ReadA8R8G8B8(*stream, header, *image);
    } else if (header.flags & 4) {
        image->formatName = BlockFormatName(header.fourCC);
        ReadBlocks(*stream, header, *image);
    }
    return image;
}

} // namespace Kelvo
