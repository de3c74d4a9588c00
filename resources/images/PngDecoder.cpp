#include "resources/images/PngDecoder.h"

#include "resources/images/BigEndian.h"
#include "resources/images/PngPixels.h"
#include "resources/images/PngScanlines.h"
#include "resources/images/ZlibInflater.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Kelvo {
namespace {

constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// The first chunk after the signature and the header chunk.
constexpr size_t kFirstChunk = 33;

bool DepthAllowed(uint32_t colorType, uint32_t depth)
{
    switch (colorType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    }
}

uint32_t BitsPerPixel(const SPngInfo& info)
{
    switch (info.color_type) {
    case 2:
        return 3 * info.bit_depth;
    case 4:
        return 2 * info.bit_depth;
    case 6:
        return 4 * info.bit_depth;
    default:
        return info.bit_depth;
    }
}

// What the decoder hands back when unfiltering stops: the rows finished so
// far in the packed layout of the unfiltered image, the rest zeros.
void UnfilteredSoFar(const SPngInfo& info, const uint8_t* rows, size_t pitch, size_t doneRows, CPixelBytes& out,
                     bool alphaFirst)
{
    const uint32_t bpp = BitsPerPixel(info);
    const std::vector<uint8_t> packed = PackRows(rows, pitch, info.width, static_cast<uint32_t>(doneRows), bpp);
    out.assign(packed.begin(), packed.end());
    out.resize(static_cast<size_t>((static_cast<uint64_t>(info.height) * info.width * bpp + 7) / 8));
    if (alphaFirst)
        MoveAlphaFirst(out.data(), out.size());
}

} // namespace

void CPngDecoder::Decode(const uint8_t* data, size_t size, CPixelBytes& out)
{
    Run(data, size, out, EPngPixelOrder::Rgba, nullptr);
}

void CPngDecoder::DecodeAlphaFirst(const uint8_t* data, size_t size, CPixelBytes& out)
{
    Run(data, size, out, EPngPixelOrder::Argb, nullptr);
}

void CPngDecoder::DecodeInto(const uint8_t* data, size_t size, EPngPixelOrder order, const TargetFor& target)
{
    CPixelBytes unused;
    Run(data, size, unused, order, &target);
}

SPngTarget CPngDecoder::Destination(CPixelBytes& out, const TargetFor* target) const
{
    const size_t rowBytes = static_cast<size_t>(info.width) * 4;
    if (!target) {
        out.ResizeForOverwrite(rowBytes * info.height);
        return {out.data(), rowBytes};
    }
    const SPngTarget to = (*target)(info);
    if (!to.pixels || to.pitch < rowBytes)
        return {};
    return to;
}

int CPngDecoder::ReadHeader(const uint8_t* data, size_t size)
{
    if (!data || size == 0)
        return 48;
    if (size < 29)
        return 27;
    if (std::memcmp(data, kSignature, 8) != 0)
        return 28;
    if (std::memcmp(data + 12, "IHDR", 4) != 0)
        return 29;
    if (data[26] != 0)
        return 32;
    if (data[27] != 0)
        return 33;
    if (data[28] > 1)
        return 34;
    const uint32_t colorType = data[25];
    const uint32_t depth = data[24];
    if (colorType != 0 && colorType != 2 && colorType != 3 && colorType != 4 && colorType != 6)
        return 31;
    if (!DepthAllowed(colorType, depth))
        return 37;
    const uint32_t width = ReadBigEndian32(data + 16);
    const uint32_t height = ReadBigEndian32(data + 20);
    if (width == 0 || height == 0)
        return kZeroSize;
    info.width = width;
    info.height = height;
    info.bit_depth = depth;
    info.color_type = colorType;
    info.compression_method = data[26];
    info.filter_method = data[27];
    info.interlace_method = data[28];
    return 0;
}

int CPngDecoder::ReadChunks(const uint8_t* data, size_t size, std::vector<uint8_t>& idat, const uint8_t*& stream,
                            size_t& streamSize)
{
    struct SPart
    {
        const uint8_t* data;
        size_t size;
    };
    std::vector<SPart> parts;
    size_t total = 0;
    for (size_t at = kFirstChunk;;) {
        if (at + 8 >= size)
            return 30;
        const uint32_t length = ReadBigEndian32(data + at);
        if (length > 2147483647u)
            return 63;
        if (at + 8 + length > size)
            return 35;
        const uint8_t* type = data + at + 4;
        const uint8_t* body = data + at + 8;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            parts.push_back({body, length});
            total += length;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            // Whole entries only: a trailing part of an entry is ignored.
            const size_t entries = length / 3;
            if (entries > 256)
                return 38;
            info.palette.resize(4 * entries);
            for (size_t i = 0; i < entries; ++i) {
                std::memcpy(&info.palette[4 * i], body + 3 * i, 3);
                info.palette[4 * i + 3] = 255;
            }
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            if (info.color_type == 3) {
                if (4 * static_cast<size_t>(length) > info.palette.size())
                    return 39;
                for (size_t i = 0; i < length; ++i)
                    info.palette[4 * i + 3] = body[i];
            } else if (info.color_type == 0) {
                if (length != 2)
                    return 40;
                info.has_key = true;
                info.key_red = info.key_green = info.key_blue = ReadBigEndian16(body);
            } else if (info.color_type == 2) {
                if (length != 6)
                    return 41;
                info.has_key = true;
                info.key_red = ReadBigEndian16(body);
                info.key_green = ReadBigEndian16(body + 2);
                info.key_blue = ReadBigEndian16(body + 4);
            } else {
                return 42;
            }
        } else if (!(type[0] & 32)) {
            return 69;
        }
        // The checksum is skipped unread.
        at += 12 + static_cast<size_t>(length);
    }
    if (parts.size() == 1) {
        stream = parts[0].data;
        streamSize = parts[0].size;
        return 0;
    }
    idat.reserve(total);
    for (const SPart& part : parts)
        idat.insert(idat.end(), part.data, part.data + part.size);
    stream = idat.data();
    streamSize = idat.size();
    return 0;
}

void CPngDecoder::Run(const uint8_t* data, size_t size, CPixelBytes& out, EPngPixelOrder order,
                      const TargetFor* target)
{
    // What is handed back when unfiltering stops: only the vector forms have it.
    const bool alphaFirst = order == EPngPixelOrder::Argb;
    out.clear();
    info = SPngInfo();
    error = ReadHeader(data, size);
    if (error)
        return;
    const uint64_t w = info.width;
    const uint64_t h = info.height;
    if (ExceedsImagePixels(w, h)) {
        error = kTooManyPixels;
        return;
    }
    std::vector<uint8_t> idat;
    const uint8_t* stream = nullptr;
    size_t streamSize = 0;
    error = ReadChunks(data, size, idat, stream, streamSize);
    if (error)
        return;

    const uint32_t bpp = BitsPerPixel(info);
    const size_t pixelBytes = (bpp + 7) / 8;
    const size_t stride = LineBytes(w, bpp);
    SAdam7Pass passes[7];
    size_t need = 0;
    if (info.interlace_method == 0) {
        need = static_cast<size_t>(h) * (stride + 1);
    } else {
        Adam7Passes(info.width, info.height, bpp, passes);
        for (const SAdam7Pass& pass : passes)
            need += pass.bytes;
    }

    // A header that claims more scanlines than the compressed bytes present
    // could ever fill is refused before anything its size is allocated. The
    // stream is still run (its output dropped) for its own error; a whole
    // one ends early all the same.
    if (need > CZlibInflater::MostOutput(streamSize)) {
        uint8_t dropped[CZlibInflater::kOutputSlack];
        CZlibInflater probe;
        error = probe.Inflate(stream, streamSize, dropped, 0);
        if (error == 0)
            error = 10;
        return;
    }

    // Inflated straight into the scanlines; what the stream leaves out
    // counts as zeros, and the decode then ends with kShortImageData.
    static_assert(CZlibInflater::kOutputSlack >= kUnfilterReadSlack);
    std::unique_ptr<uint8_t[]> lines(new uint8_t[need + CZlibInflater::kOutputSlack]);
    CZlibInflater inflater;
    error = inflater.Inflate(stream, streamSize, lines.get(), need);
    if (error)
        return;
    const bool shortData = inflater.Kept() < need;
    std::memset(lines.get() + inflater.Kept(), 0, need + CZlibInflater::kOutputSlack - inflater.Kept());
    // The vector forms' rows are never cleared before they are converted:
    // where a conversion fails, the rows it was given are zeroed and
    // converted again, up to the fault.
    const auto convert = [&](const uint8_t* from, size_t fromPitch, size_t count, uint8_t* into, size_t pitch) {
        const int converted = ConvertPixels(info, from, fromPitch, count, into, pitch, order);
        if (converted != 0 && !target) {
            std::memset(into, 0, count * pitch);
            ConvertPixels(info, from, fromPitch, count, into, pitch, order);
        }
        return converted;
    };
    const auto finish = [&](int converted) {
        error = converted;
        if (error == 0 && shortData)
            error = kShortImageData;
    };

    if (info.interlace_method == 0) {
        const size_t rows = static_cast<size_t>(h);
        size_t known = 0;
        while (known < rows && lines[known * (stride + 1)] <= 4)
            ++known;
        if (known < rows) {
            // An unknown filter type: the rows before it unfiltered, no target asked.
            size_t done = 0;
            UnfilterLines(lines.get(), rows, stride, pixelBytes, done);
            error = 36;
            if (!target)
                UnfilteredSoFar(info, lines.get() + 1, stride + 1, done, out, alphaFirst);
            return;
        }
        const SPngTarget to = Destination(out, target);
        if (!to.pixels) {
            error = kNoTarget;
            return;
        }
        // Each row converted while it is fresh from unfiltering.
        const uint8_t* up = nullptr;
        for (size_t y = 0; y < rows; ++y) {
            uint8_t* line = lines.get() + y * (stride + 1);
            UnfilterLine(line + 1, up, stride, pixelBytes, line[0]);
            uint8_t* row = to.pixels + y * to.pitch;
            if (const int converted = convert(line + 1, stride + 1, 1, row, to.pitch)) {
                error = converted;
                // The rows after this one were never reached.
                if (!target)
                    std::memset(row + to.pitch, 0, (rows - y - 1) * to.pitch);
                return;
            }
            up = line + 1;
        }
        finish(0);
        return;
    }

    std::vector<uint8_t> image(static_cast<size_t>(h) * stride);
    size_t offset = 0;
    for (const SAdam7Pass& pass : passes) {
        if (pass.bytes == 0)
            continue;
        uint8_t* passLines = lines.get() + offset;
        const size_t passStride = LineBytes(pass.width, bpp);
        size_t done = 0;
        const int unfiltered = UnfilterLines(passLines, pass.height, passStride, pixelBytes, done);
        for (size_t line = 0; line < done; ++line)
            PlacePassLine(passLines + line * (passStride + 1) + 1, pass, static_cast<uint32_t>(line), bpp,
                          image.data(), stride);
        if (unfiltered != 0) {
            error = 36;
            if (!target)
                UnfilteredSoFar(info, image.data(), stride, static_cast<size_t>(h), out, alphaFirst);
            return;
        }
        offset += pass.bytes;
    }
    const SPngTarget to = Destination(out, target);
    if (!to.pixels) {
        error = kNoTarget;
        return;
    }
    finish(convert(image.data(), stride, static_cast<size_t>(h), to.pixels, to.pitch));
}

} // namespace Kelvo
