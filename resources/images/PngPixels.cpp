#include "resources/images/PngPixels.h"

#include "resources/images/BigEndian.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Kelvo {
namespace {

template <EPngPixelOrder Order>
inline void Put(uint8_t* to, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    if constexpr (Order == EPngPixelOrder::Argb) {
        to[0] = alpha;
        to[1] = red;
        to[2] = green;
        to[3] = blue;
    } else if constexpr (Order == EPngPixelOrder::Bgra) {
        to[0] = blue;
        to[1] = green;
        to[2] = red;
        to[3] = alpha;
    } else {
        to[0] = red;
        to[1] = green;
        to[2] = blue;
        to[3] = alpha;
    }
}

inline void RotateToAlphaFirst(uint8_t* to, const uint8_t* from, size_t pixels)
{
    if constexpr (std::endian::native == std::endian::little) {
        for (size_t i = 0; i < pixels; ++i) {
            uint32_t value;
            std::memcpy(&value, from + 4 * i, 4);
            value = std::rotl(value, 8);
            std::memcpy(to + 4 * i, &value, 4);
        }
    } else {
        for (size_t i = 0; i < pixels; ++i)
            Put<EPngPixelOrder::Argb>(to + 4 * i, from[4 * i], from[4 * i + 1], from[4 * i + 2], from[4 * i + 3]);
    }
}

inline void SwapRedAndBlue(uint8_t* to, const uint8_t* from, size_t pixels)
{
    if constexpr (std::endian::native == std::endian::little) {
        size_t i = 0;
#if defined(__SSE2__)
        // Four pixels at a time: this runs over every pixel of a texture load.
        const __m128i middle = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
        const __m128i low = _mm_set1_epi32(0xFF);
        for (; i + 4 <= pixels; i += 4) {
            const __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * i));
            const __m128i blue = _mm_and_si128(_mm_srli_epi32(value, 16), low);
            const __m128i red = _mm_slli_epi32(_mm_and_si128(value, low), 16);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * i),
                _mm_or_si128(_mm_and_si128(value, middle), _mm_or_si128(blue, red)));
        }
#endif
        for (; i < pixels; ++i) {
            uint32_t value;
            std::memcpy(&value, from + 4 * i, 4);
            value = (value & 0xFF00FF00u) | ((value >> 16) & 0xFFu) | ((value & 0xFFu) << 16);
            std::memcpy(to + 4 * i, &value, 4);
        }
    } else {
        for (size_t i = 0; i < pixels; ++i)
            Put<EPngPixelOrder::Bgra>(to + 4 * i, from[4 * i], from[4 * i + 1], from[4 * i + 2], from[4 * i + 3]);
    }
}

// Red, green and blue in the low three bytes of a little-endian word (the
// fourth byte whatever follows them) as a whole pixel.
template <EPngPixelOrder Order>
inline uint32_t OpaqueFromRgb(uint32_t rgb)
{
    if constexpr (Order == EPngPixelOrder::Argb)
        return (rgb << 8) | 0xFFu;
    else if constexpr (Order == EPngPixelOrder::Bgra)
        return (__builtin_bswap32(rgb) >> 8) | 0xFF000000u;
    else
        return rgb | 0xFF000000u;
}

// 8-bit red, green, blue: a word per pixel, read four bytes at a time but
// for the last pixel, whose fourth byte may lie past the row.
template <EPngPixelOrder Order>
void ConvertRgbRow(const SPngInfo& info, const uint8_t* row, uint8_t* to, size_t width)
{
    if constexpr (std::endian::native == std::endian::little) {
        // A key past 8 bits matches no pixel; then the key is left out.
        const bool keyed = info.has_key && info.key_red < 256 && info.key_green < 256 && info.key_blue < 256;
        const uint32_t key = info.key_red | (info.key_green << 8) | (info.key_blue << 16);
        const uint32_t clearAlpha = Order == EPngPixelOrder::Argb ? 0xFFFFFF00u : 0x00FFFFFFu;
        const size_t words = width - 1;
        for (size_t x = 0; x < words; ++x, row += 3, to += 4) {
            uint32_t rgb;
            std::memcpy(&rgb, row, 4);
            uint32_t pixel = OpaqueFromRgb<Order>(rgb);
            if (keyed && (rgb & 0xFFFFFFu) == key)
                pixel &= clearAlpha;
            std::memcpy(to, &pixel, 4);
        }
        const bool clear = keyed && row[0] == info.key_red && row[1] == info.key_green && row[2] == info.key_blue;
        Put<Order>(to, row[0], row[1], row[2], clear ? 0 : 255);
    } else {
        for (size_t x = 0; x < width; ++x, row += 3, to += 4) {
            const bool clear = info.has_key && row[0] == info.key_red && row[1] == info.key_green &&
                               row[2] == info.key_blue;
            Put<Order>(to, row[0], row[1], row[2], clear ? 0 : 255);
        }
    }
}

template <EPngPixelOrder Order>
int Convert(const SPngInfo& info, const uint8_t* rows, size_t pitch, size_t height, uint8_t* out, size_t outPitch)
{
    const size_t width = info.width;
    const uint32_t depth = info.bit_depth;
    const size_t paletteEntries = info.palette.size() / 4;
    const uint8_t* palette = info.palette.data();
    const bool keyed = info.has_key;
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* row = rows + y * pitch;
        uint8_t* to = out + y * outPitch;
        switch (info.color_type * 100 + (depth < 8 ? 1 : depth)) {
        case 608:
            if constexpr (Order == EPngPixelOrder::Argb)
                RotateToAlphaFirst(to, row, width);
            else if constexpr (Order == EPngPixelOrder::Bgra)
                SwapRedAndBlue(to, row, width);
            else
                std::memcpy(to, row, width * 4);
            break;
        case 208:
            ConvertRgbRow<Order>(info, row, to, width);
            break;
        case 8:
            for (size_t x = 0; x < width; ++x, to += 4) {
                const uint8_t grey = row[x];
                Put<Order>(to, grey, grey, grey, keyed && grey == info.key_red ? 0 : 255);
            }
            break;
        case 408:
            for (size_t x = 0; x < width; ++x, row += 2, to += 4)
                Put<Order>(to, row[0], row[0], row[0], row[1]);
            break;
        case 308:
            for (size_t x = 0; x < width; ++x, to += 4) {
                if (row[x] >= paletteEntries)
                    return 46;
                const uint8_t* entry = palette + 4 * row[x];
                Put<Order>(to, entry[0], entry[1], entry[2], entry[3]);
            }
            break;
        case 16:
            for (size_t x = 0; x < width; ++x, row += 2, to += 4) {
                const bool clear = keyed && ReadBigEndian16(row) == info.key_red;
                Put<Order>(to, row[0], row[0], row[0], clear ? 0 : 255);
            }
            break;
        case 216:
            for (size_t x = 0; x < width; ++x, row += 6, to += 4) {
                const bool clear = keyed && ReadBigEndian16(row) == info.key_red && ReadBigEndian16(row + 2) == info.key_green &&
                                   ReadBigEndian16(row + 4) == info.key_blue;
                Put<Order>(to, row[0], row[2], row[4], clear ? 0 : 255);
            }
            break;
        case 416:
            for (size_t x = 0; x < width; ++x, row += 4, to += 4)
                Put<Order>(to, row[0], row[0], row[0], row[2]);
            break;
        case 616:
            for (size_t x = 0; x < width; ++x, row += 8, to += 4)
                Put<Order>(to, row[0], row[2], row[4], row[6]);
            break;
        case 1:
        case 301: {
            const uint32_t mask = (1u << depth) - 1;
            for (size_t x = 0; x < width; ++x, to += 4) {
                const size_t bit = x * depth;
                const uint32_t sample = (row[bit >> 3] >> (8 - depth - (bit & 7))) & mask;
                if (info.color_type == 0) {
                    const uint8_t grey = static_cast<uint8_t>(sample * 255 / mask);
                    Put<Order>(to, grey, grey, grey, keyed && sample == info.key_red ? 0 : 255);
                    continue;
                }
                if (sample >= paletteEntries)
                    return 47;
                const uint8_t* entry = palette + 4 * sample;
                Put<Order>(to, entry[0], entry[1], entry[2], entry[3]);
            }
            break;
        }
        default:
            return 0;
        }
    }
    return 0;
}

} // namespace

int ConvertPixels(const SPngInfo& info, const uint8_t* rows, size_t pitch, size_t count, uint8_t* out,
                  size_t outPitch, EPngPixelOrder order)
{
    // No pixels, no buffer to write to.
    if (info.width == 0 || count == 0)
        return 0;
    switch (order) {
    case EPngPixelOrder::Argb:
        return Convert<EPngPixelOrder::Argb>(info, rows, pitch, count, out, outPitch);
    case EPngPixelOrder::Bgra:
        return Convert<EPngPixelOrder::Bgra>(info, rows, pitch, count, out, outPitch);
    default:
        return Convert<EPngPixelOrder::Rgba>(info, rows, pitch, count, out, outPitch);
    }
}

void MoveAlphaFirst(uint8_t* bytes, size_t size)
{
    RotateToAlphaFirst(bytes, bytes, size / 4);
}

} // namespace Kelvo
