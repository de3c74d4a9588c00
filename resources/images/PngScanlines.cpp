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
bool PlainLine(uint8_t* line, const uint8_t* up, size_t length, uint8_t type)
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
// Loads and stores of a whole register; the loads may reach past the line
// (kUnfilterReadSlack), the stores never do.
inline __m128i Load16(const uint8_t* bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

inline void Store16(uint8_t* bytes, __m128i value)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), value);
}

// Up: no dependency along the line, a register at a time.
void UpLine(uint8_t* line, const uint8_t* up, size_t length)
{
    size_t i = 0;
    for (; i + 16 <= length; i += 16)
        Store16(line + i, _mm_add_epi8(Load16(line + i), Load16(up + i)));
    for (; i < length; ++i)
        line[i] = static_cast<uint8_t>(line[i] + up[i]);
}

// Sub works on a span of whole pixels per register: 16 bytes, or 12 for
// 3- and 6-byte pixels.
template <size_t Bw>
constexpr size_t kSpan = Bw == 3 || Bw == 6 ? 12 : 16;

template <size_t Bw>
inline void StoreSpan(uint8_t* bytes, __m128i value)
{
    if constexpr (kSpan<Bw> == 16) {
        Store16(bytes, value);
    } else {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes), value);
        const int32_t last = _mm_cvtsi128_si32(_mm_srli_si128(value, 8));
        std::memcpy(bytes + 8, &last, 4);
    }
}

// The last pixel of the span in every pixel of the span.
template <size_t Bw>
inline __m128i SpreadLastPixel(__m128i value)
{
    if constexpr (Bw == 1) {
        const __m128i pairs = _mm_unpackhi_epi8(value, value);
        return _mm_unpackhi_epi64(_mm_shufflehi_epi16(pairs, 0xFF), _mm_shufflehi_epi16(pairs, 0xFF));
    } else if constexpr (Bw == 2) {
        const __m128i high = _mm_shufflehi_epi16(value, 0xFF);
        return _mm_unpackhi_epi64(high, high);
    } else if constexpr (Bw == 4) {
        return _mm_shuffle_epi32(value, 0xFF);
    } else if constexpr (Bw == 8) {
        return _mm_shuffle_epi32(value, 0xEE);
    } else if constexpr (Bw == 3) {
        __m128i pixel = _mm_and_si128(_mm_srli_si128(value, 9), _mm_cvtsi32_si128(0xFFFFFF));
        pixel = _mm_or_si128(pixel, _mm_slli_si128(pixel, 3));
        return _mm_or_si128(pixel, _mm_slli_si128(pixel, 6));
    } else {
        const __m128i pixel = _mm_and_si128(_mm_srli_si128(value, 6), _mm_set_epi32(0, 0, 0xFFFF, -1));
        return _mm_or_si128(pixel, _mm_slli_si128(pixel, 6));
    }
}

// Sum of each pixel and the pixels before it in the span.
template <size_t Bw>
inline __m128i PrefixSum(__m128i x)
{
    if constexpr (Bw == 1)
        x = _mm_add_epi8(x, _mm_slli_si128(x, 1));
    if constexpr (Bw <= 2)
        x = _mm_add_epi8(x, _mm_slli_si128(x, 2));
    if constexpr (Bw == 3)
        x = _mm_add_epi8(x, _mm_slli_si128(x, 3));
    if constexpr (Bw == 1 || Bw == 2 || Bw == 4)
        x = _mm_add_epi8(x, _mm_slli_si128(x, 4));
    if constexpr (Bw == 3 || Bw == 6)
        x = _mm_add_epi8(x, _mm_slli_si128(x, 6));
    if constexpr (Bw != 3 && Bw != 6)
        x = _mm_add_epi8(x, _mm_slli_si128(x, 8));
    return x;
}

// Sub as a running sum a span at a time: the span's own prefix sum does not
// depend on the line before it, so the only step carried from span to span
// is one addition of the sum so far.
template <size_t Bw>
void SubLine(uint8_t* line, size_t length)
{
    constexpr size_t span = kSpan<Bw>;
    __m128i carry = _mm_setzero_si128();
    size_t i = 0;
    for (; i + span <= length; i += span) {
        const __m128i sums = PrefixSum<Bw>(Load16(line + i));
        StoreSpan<Bw>(line + i, _mm_add_epi8(sums, carry));
        carry = _mm_add_epi8(carry, SpreadLastPixel<Bw>(sums));
    }
    for (size_t j = i < Bw ? Bw : i; j < length; ++j)
        line[j] = static_cast<uint8_t>(line[j] + line[j - Bw]);
}

// Average and Paeth, a pixel at a time in 16-bit lanes: the left pixel each
// depends on is the one just reconstructed. Whole loads of 4 (3- and 4-byte
// pixels) or 8 bytes (6 and 8): the lanes past the pixel are never stored,
// and the loads keep clear of the stores before them.
template <size_t Bw>
inline __m128i LoadPixel(const uint8_t* bytes)
{
    if constexpr (Bw <= 4) {
        int32_t value;
        std::memcpy(&value, bytes, 4);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(value), _mm_setzero_si128());
    } else {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)), _mm_setzero_si128());
    }
}

template <size_t Bw>
inline void StorePixel(uint8_t* bytes, __m128i pixel)
{
    // Straight from a register in whole parts: a copy of 3 or 6 bytes would
    // go through memory.
    const __m128i packed = _mm_packus_epi16(pixel, pixel);
    if constexpr (Bw == 4) {
        const uint32_t value = static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
        std::memcpy(bytes, &value, 4);
    } else if constexpr (Bw == 3) {
        const uint32_t value = static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
        const uint16_t low = static_cast<uint16_t>(value);
        std::memcpy(bytes, &low, 2);
        bytes[2] = static_cast<uint8_t>(value >> 16);
    } else if constexpr (Bw == 8) {
        const uint64_t value = static_cast<uint64_t>(_mm_cvtsi128_si64(packed));
        std::memcpy(bytes, &value, 8);
    } else {
        const uint64_t value = static_cast<uint64_t>(_mm_cvtsi128_si64(packed));
        const uint32_t low = static_cast<uint32_t>(value);
        const uint16_t high = static_cast<uint16_t>(value >> 32);
        std::memcpy(bytes, &low, 4);
        std::memcpy(bytes + 4, &high, 2);
    }
}

template <size_t Bw>
void AverageLine(uint8_t* line, const uint8_t* up, size_t length)
{
    const __m128i low = _mm_set1_epi16(0xFF);
    __m128i left = _mm_setzero_si128();
    for (size_t i = 0; i < length; i += Bw) {
        const __m128i predicted = _mm_srli_epi16(_mm_add_epi16(left, LoadPixel<Bw>(up + i)), 1);
        left = _mm_and_si128(_mm_add_epi16(LoadPixel<Bw>(line + i), predicted), low);
        StorePixel<Bw>(line + i, left);
    }
}

// Paeth with as little as possible on the path from one pixel to the next:
// what depends only on the line above and the filtered bytes is worked out
// beside it, down to the three possible results (filtered byte plus left,
// up or upper left), so the step itself only picks one.
template <size_t Bw>
void PaethLine(uint8_t* line, const uint8_t* up, size_t length)
{
    const __m128i low = _mm_set1_epi16(0xFF);
    const __m128i zero = _mm_setzero_si128();
    __m128i left = zero;
    __m128i upperLeft = zero;
    for (size_t i = 0; i < length; i += Bw) {
        const __m128i above = LoadPixel<Bw>(up + i);
        const __m128i filtered = LoadPixel<Bw>(line + i);
        const __m128i toLeft = _mm_sub_epi16(above, upperLeft);
        const __m128i pa = _mm_max_epi16(toLeft, _mm_sub_epi16(zero, toLeft));
        // pc = |left + above - 2 upperLeft|, from both signs at once.
        const __m128i rest = _mm_sub_epi16(toLeft, upperLeft);
        const __m128i negativeRest = _mm_sub_epi16(zero, rest);
        const __m128i withUpperLeft = _mm_and_si128(_mm_add_epi16(filtered, upperLeft), low);
        const __m128i withAbove = _mm_and_si128(_mm_add_epi16(filtered, above), low);
        const __m128i aboveOrUpperLeft = _mm_xor_si128(withAbove, withUpperLeft);

        const __m128i withLeft = _mm_and_si128(_mm_add_epi16(filtered, left), low);
        const __m128i pb = _mm_max_epi16(_mm_sub_epi16(left, upperLeft), _mm_sub_epi16(upperLeft, left));
        const __m128i pc = _mm_max_epi16(_mm_add_epi16(left, rest), _mm_sub_epi16(negativeRest, left));
        const __m128i notLeft = _mm_cmpgt_epi16(pa, _mm_min_epi16(pb, pc));
        const __m128i toUpperLeft = _mm_cmpgt_epi16(pb, pc);
        const __m128i other = _mm_xor_si128(withUpperLeft, _mm_andnot_si128(toUpperLeft, aboveOrUpperLeft));
        left = _mm_or_si128(_mm_andnot_si128(notLeft, withLeft), _mm_and_si128(notLeft, other));
        StorePixel<Bw>(line + i, left);
        upperLeft = above;
    }
}

template <size_t Bw>
bool FastLine(uint8_t* line, const uint8_t* up, size_t length, uint8_t type)
{
    if (type == 2 && up) {
        UpLine(line, up, length);
        return true;
    }
    // Sub, and Paeth on the first line, where it is Sub.
    if (type == 1 || (type == 4 && !up)) {
        SubLine<Bw>(line, length);
        return true;
    }
    if constexpr (Bw >= 3) {
        if (up && length % Bw == 0) {
            if (type == 3) {
                AverageLine<Bw>(line, up, length);
                return true;
            }
            if (type == 4) {
                PaethLine<Bw>(line, up, length);
                return true;
            }
        }
    }
    return PlainLine<Bw>(line, up, length, type);
}

#else
template <size_t Bw>
bool FastLine(uint8_t* line, const uint8_t* up, size_t length, uint8_t type)
{
    return PlainLine<Bw>(line, up, length, type);
}
#endif

// One form chosen by the pixel size.
template <bool Fast>
bool ByPixelBytes(uint8_t* line, const uint8_t* up, size_t length, size_t pixelBytes, uint8_t type)
{
    const auto form = [&]<size_t Bw>() {
        if constexpr (Fast)
            return FastLine<Bw>(line, up, length, type);
        else
            return PlainLine<Bw>(line, up, length, type);
    };
    switch (pixelBytes) {
    case 1:
        return form.template operator()<1>();
    case 2:
        return form.template operator()<2>();
    case 3:
        return form.template operator()<3>();
    case 4:
        return form.template operator()<4>();
    case 6:
        return form.template operator()<6>();
    default:
        return form.template operator()<8>();
    }
}

} // namespace

bool UnfilterLine(uint8_t* line, const uint8_t* up, size_t length, size_t pixelBytes, uint8_t type)
{
    return ByPixelBytes<true>(line, up, length, pixelBytes, type);
}

bool UnfilterLinePlain(uint8_t* line, const uint8_t* up, size_t length, size_t pixelBytes, uint8_t type)
{
    return ByPixelBytes<false>(line, up, length, pixelBytes, type);
}

int UnfilterLines(uint8_t* lines, size_t count, size_t stride, size_t pixelBytes, size_t& done)
{
    const uint8_t* up = nullptr;
    for (done = 0; done < count; ++done) {
        uint8_t* line = lines + done * (stride + 1);
        if (!UnfilterLine(line + 1, up, stride, pixelBytes, line[0]))
            return 36;
        up = line + 1;
    }
    return 0;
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
