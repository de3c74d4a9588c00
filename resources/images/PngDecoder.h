// The engine's own PNG decoder: chunks, zlib, unfiltering, Adam7 and the
// conversion of every colour type and depth to 8-bit pixels with alpha.
#pragma once

#include "resources/images/ImageLimits.h"

#include <cstddef>
#include <cstdint>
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

// One decoder per image; it holds nothing between images.
class CPngDecoder
{
public:
    // Red, green, blue, alpha per pixel, rows from the top. On an error, out
    // holds what was produced up to it and `error` its code.
    void Decode(const uint8_t* data, size_t size, std::vector<uint8_t>& out);
    // The same with alpha, red, green, blue per pixel (every complete group
    // of four bytes turned, also on an error).
    void DecodeAlphaFirst(const uint8_t* data, size_t size, std::vector<uint8_t>& out);

    SPngInfo info;
    // 0 on success.
    int error = 0;

    // Images with more pixels are refused before anything is allocated.
    static constexpr uint64_t kMaxPixels = kMaxImagePixels;
    static constexpr int kTooManyPixels = 70;

private:
    void Run(const uint8_t* data, size_t size, std::vector<uint8_t>& out, bool alphaFirst);
    int ReadHeader(const uint8_t* data, size_t size);
    int ReadChunks(const uint8_t* data, size_t size, std::vector<uint8_t>& idat, const uint8_t*& stream,
                   size_t& streamSize);
};

} // namespace Kelvo
