// The engine's own PNG decoder: chunks, zlib, unfiltering, Adam7 and the
// conversion of every colour type and depth to 8-bit pixels with alpha.
#pragma once

#include "resources/images/ImageLimits.h"
#include "resources/interface/PixelBytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Kelvo {

struct SPngInfo
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t color_type = 0;
    uint32_t bit_depth = 0;
    uint32_t compression_method = 0;
    uint32_t filter_method = 0;
    uint32_t interlace_method = 0;
    // Colour key from "tRNS", as 16-bit sample values.
    uint32_t key_red = 0;
    uint32_t key_green = 0;
    uint32_t key_blue = 0;
    bool has_key = false;
    // Red, green, blue, alpha per entry.
    std::vector<uint8_t> palette;
};

// The order of the four bytes of a decoded pixel.
enum class EPngPixelOrder
{
    Rgba,
    Argb,
    Bgra,
};

// Memory of the caller's that decoded rows go to: info.height rows `pitch`
// bytes apart, each of at least info.width x 4 bytes.
struct SPngTarget
{
    uint8_t* pixels = nullptr;
    size_t pitch = 0;
};

// One decoder per image; it holds nothing between images.
class CPngDecoder
{
public:
    // Red, green, blue, alpha per pixel, rows from the top. On an error, out
    // holds what was produced up to it and `error` its code (with
    // kShortImageData, every pixel), the pixels it did not reach zero.
    void Decode(const uint8_t* data, size_t size, CPixelBytes& out);
    // The same with alpha, red, green, blue per pixel (every complete group
    // of four bytes turned, also on an error).
    void DecodeAlphaFirst(const uint8_t* data, size_t size, CPixelBytes& out);
    // Decodes into memory of the caller's, with no image-sized buffer of its
    // own for the pixels: once every check has passed and the scanlines are
    // unfiltered, `target` is asked, with the header read, where the rows go.
    // A target without pixels (or with a pitch under a row) stops the decode
    // with kNoTarget. On any error `error` holds its code, and the target may
    // hold the rows written before it.
    using TargetFor = std::function<SPngTarget(const SPngInfo& info)>;
    void DecodeInto(const uint8_t* data, size_t size, EPngPixelOrder order, const TargetFor& target);

    SPngInfo info;
    // 0 on success.
    int error = 0;

    // Images with more pixels are refused before anything is allocated.
    static constexpr uint64_t kMaxPixels = kMaxImagePixels;
    static constexpr int kTooManyPixels = 70;
    static constexpr int kNoTarget = 83;
    // The complete image data hold fewer bytes than the scanlines need: the
    // pixels are all there, the missing ones zero, so a caller may still show
    // the damaged image.
    static constexpr int kShortImageData = 91;
    // A width or height of 0: no image.
    static constexpr int kZeroSize = 93;

private:
    // Into `out` when there is no target.
    void Run(const uint8_t* data, size_t size, CPixelBytes& out, EPngPixelOrder order, const TargetFor* target);
    // Where the rows go: `out` sized for them (not cleared: every row is
    // written), or the caller's target (no pixels when it gives no room).
    SPngTarget Destination(CPixelBytes& out, const TargetFor* target) const;
    int ReadHeader(const uint8_t* data, size_t size);
    int ReadChunks(const uint8_t* data, size_t size, std::vector<uint8_t>& idat, const uint8_t*& stream,
                   size_t& streamSize);
};

} // namespace Kelvo
