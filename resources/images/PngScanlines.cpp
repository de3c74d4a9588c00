#include "resources/images/PngScanlines.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Kelvo {
namespace {

// Ties go to left, then up, then upper left.
inline uint8_t Paeth(int left, int up, int upperLeft)
{
    const int pa = std::abs(up - upperLeft);
    const int pb = std::abs(left - upperLeft);
    const int pc = std::abs(left + up - 2 * upperLeft);
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(pb <= pc ? up : upperLeft);
}

// `up` is null on the first line, where "up" and "upper left" count as 0.
template <size_t Bw>
bool UnfilterLine(uint8_t* line, const uint8_t* up, size_t length, uint8_t type)
{
    const size_t head = length < Bw ? length : Bw;
    switch (type) {
    case 0:
        return true;
    case 1:
        for (size_t i = Bw; i < length; ++i)
            line[i] = static_cast<uint8_t>(line[i] + line[i - Bw]);
        return true;
    case 2:
        if (up)
            for (size_t i = 0; i < length; ++i)
                line[i] = static_cast<uint8_t>(line[i] + up[i]);
        return true;
    case 3:
        if (up) {
            for (size_t i = 0; i < head; ++i)
                line[i] = static_cast<uint8_t>(line[i] + (up[i] >> 1));
            for (size_t i = Bw; i < length; ++i)
                line[i] = static_cast<uint8_t>(line[i] + ((line[i - Bw] + up[i]) >> 1));
        } else {
            for (size_t i = Bw; i < length; ++i)
                line[i] = static_cast<uint8_t>(line[i] + (line[i - Bw] >> 1));
        }
        return true;
    case 4:
        if (up) {
            for (size_t i = 0; i < head; ++i)
                line[i] = static_cast<uint8_t>(line[i] + up[i]);
            for (size_t i = Bw; i < length; ++i)
                line[i] = static_cast<uint8_t>(line[i] + Paeth(line[i - Bw], up[i], up[i - Bw]));
        } else {
            for (size_t i = Bw; i < length; ++i)
                line[i] = static_cast<uint8_t>(line[i] + line[i - Bw]);
        }
        return true;
    default:
        return false;
    }
}

#if defined(__SSE2__)
// Average and Paeth of 3- and 4-byte pixels, a pixel at a time in 16-bit
// lanes: the left pixel each depends on is the one just reconstructed.
// Four bytes also for 3-byte pixels (the lane past the pixel is never
// stored): whole loads keep clear of the stores before them.
inline __m128i LoadPixel(const uint8_t* bytes)
{
    int32_t value;
    std::memcpy(&value, bytes, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(value), _mm_setzero_si128());
}

template <size_t Bw>
inline void StorePixel(uint8_t* bytes, __m128i pixel)
{
    const int32_t value = _mm_cvtsi128_si32(_mm_packus_epi16(pixel, pixel));
    std::memcpy(bytes, &value, Bw);
}

inline __m128i Absolute(__m128i value)
{
    return _mm_max_epi16(value, _mm_sub_epi16(_mm_setzero_si128(), value));
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Lines of whole pixels with a line above; false for lengths that are not.
template <size_t Bw>
bool UnfilterWholePixels(uint8_t* line, const uint8_t* up, size_t length, uint8_t type)
{
    if (!up || length % Bw != 0 || (type != 3 && type != 4))
        return false;
    const __m128i low = _mm_set1_epi16(0xFF);
    __m128i left = _mm_setzero_si128();
    __m128i upperLeft = _mm_setzero_si128();
    for (size_t i = 0; i < length; i += Bw) {
        const __m128i above = LoadPixel(up + i);
        __m128i predicted;
        if (type == 3) {
            predicted = _mm_srli_epi16(_mm_add_epi16(left, above), 1);
        } else {
            const __m128i toLeft = _mm_sub_epi16(above, upperLeft);
            const __m128i toUp = _mm_sub_epi16(left, upperLeft);
            const __m128i pa = Absolute(toLeft);
            const __m128i pb = Absolute(toUp);
            const __m128i pc = Absolute(_mm_add_epi16(toLeft, toUp));
            const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
            predicted = Select(_mm_cmpeq_epi16(smallest, pa), left,
                               Select(_mm_cmpeq_epi16(smallest, pb), above, upperLeft));
        }
        left = _mm_and_si128(_mm_add_epi16(LoadPixel(line + i), predicted), low);
        StorePixel<Bw>(line + i, left);
        upperLeft = above;
    }
    return true;
}

template <size_t Bw>
bool UnfilterPixels(uint8_t* line, const uint8_t* up, size_t length, uint8_t type)
{
    if constexpr (Bw != 3 && Bw != 4) {
        return false;
    } else {
        return UnfilterWholePixels<Bw>(line, up, length, type);
    }
}

#else
template <size_t Bw>
bool UnfilterPixels(uint8_t*, const uint8_t*, size_t, uint8_t)
{
    return false;
}
#endif

template <size_t Bw>
int UnfilterAll(uint8_t* lines, size_t count, size_t stride, size_t& done)
{
    const uint8_t* up = nullptr;
    for (done = 0; done < count; ++done) {
        uint8_t* line = lines + done * (stride + 1);
        if (!UnfilterPixels<Bw>(line + 1, up, stride, line[0]) && !UnfilterLine<Bw>(line + 1, up, stride, line[0]))
            return 36;
        up = line + 1;
    }
    return 0;
}

} // namespace

int UnfilterLines(uint8_t* lines, size_t count, size_t stride, size_t pixelBytes, size_t& done)
{
    switch (pixelBytes) {
    case 1:
        return UnfilterAll<1>(lines, count, stride, done);
    case 2:
        return UnfilterAll<2>(lines, count, stride, done);
    case 3:
        return UnfilterAll<3>(lines, count, stride, done);
    case 4:
        return UnfilterAll<4>(lines, count, stride, done);
    case 6:
        return UnfilterAll<6>(lines, count, stride, done);
    default:
        return UnfilterAll<8>(lines, count, stride, done);
    }
}

void Adam7Passes(uint32_t width, uint32_t height, uint32_t bitsPerPixel, SAdam7Pass passes[7])
{
    static const uint32_t kX0[7] = {0, 4, 0, 2, 0, 1, 0};
    static const uint32_t kY0[7] = {0, 0, 4, 0, 2, 0, 1};
    static const uint32_t kDx[7] = {8, 8, 4, 4, 2, 2, 1};
    static const uint32_t kDy[7] = {8, 8, 8, 4, 4, 2, 2};
    const uint64_t w = width;
    const uint64_t h = height;
    const uint64_t widths[7] = {(w + 7) / 8, (w + 3) / 8, (w + 3) / 4, (w + 1) / 4, (w + 1) / 2, w / 2, w};
    const uint64_t heights[7] = {(h + 7) / 8, (h + 7) / 8, (h + 3) / 8, (h + 3) / 4, (h + 1) / 4, (h + 1) / 2, h / 2};
    for (int p = 0; p < 7; ++p) {
        SAdam7Pass& pass = passes[p];
        pass.x0 = kX0[p];
        pass.y0 = kY0[p];
        pass.dx = kDx[p];
        pass.dy = kDy[p];
        pass.width = static_cast<uint32_t>(widths[p]);
        pass.height = static_cast<uint32_t>(heights[p]);
        pass.bytes = pass.width && pass.height ? pass.height * (1 + LineBytes(pass.width, bitsPerPixel)) : 0;
    }
}

void PlacePassLine(const uint8_t* pixels, const SAdam7Pass& pass, uint32_t line, uint32_t bitsPerPixel,
                   uint8_t* image, size_t pitch)
{
    uint8_t* row = image + (static_cast<size_t>(pass.y0) + static_cast<size_t>(line) * pass.dy) * pitch;
    if (bitsPerPixel >= 8) {
        const size_t bytes = bitsPerPixel / 8;
        for (size_t i = 0; i < pass.width; ++i)
            std::memcpy(row + (pass.x0 + i * pass.dx) * bytes, pixels + i * bytes, bytes);
        return;
    }
    for (size_t i = 0; i < pass.width; ++i) {
        const size_t target = (pass.x0 + i * pass.dx) * bitsPerPixel;
        const size_t source = i * bitsPerPixel;
        for (size_t b = 0; b < bitsPerPixel; ++b) {
            const int bit = (pixels[(source + b) >> 3] >> (7 - ((source + b) & 7))) & 1;
            if (bit)
                row[(target + b) >> 3] |= static_cast<uint8_t>(0x80 >> ((target + b) & 7));
        }
    }
}

std::vector<uint8_t> PackRows(const uint8_t* rows, size_t pitch, uint32_t width, uint32_t height,
                              uint32_t bitsPerPixel)
{
    const uint64_t rowBits = static_cast<uint64_t>(width) * bitsPerPixel;
    std::vector<uint8_t> packed(static_cast<size_t>((height * rowBits + 7) / 8));
    if (rowBits == 0)
        return packed;
    for (uint64_t y = 0; y < height; ++y) {
        const uint8_t* row = rows + y * pitch;
        const uint64_t start = y * rowBits;
        if (rowBits % 8 == 0) {
            std::memcpy(packed.data() + start / 8, row, rowBits / 8);
            continue;
        }
        for (uint64_t b = 0; b < rowBits; ++b)
            if ((row[b >> 3] >> (7 - (b & 7))) & 1)
                packed[(start + b) >> 3] |= static_cast<uint8_t>(0x80 >> ((start + b) & 7));
    }
    return packed;
}

} // namespace Kelvo
