#include "movie/YuvConverter.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__)
#include <immintrin.h>
// Built for AVX2 whatever the compiler's target, and taken only where the
// processor has it.
#define KELVO_YUV_AVX2 __attribute__((target("avx2")))
#endif

namespace Kelvo {
namespace {

// The integer nearest to x, halves upwards, usable while building the table.
constexpr int Near(double x)
{
    const double up = x + 0.5;
    const int truncated = static_cast<int>(up);
    return truncated > up ? truncated - 1 : truncated;
}

constexpr std::uint32_t Pack(int blue, int red, int greenHalves)
{
    return static_cast<std::uint32_t>(blue) + (static_cast<std::uint32_t>(red) << 11) +
           (static_cast<std::uint32_t>(greenHalves) << 21);
}

constexpr int kBias = 512;

constexpr std::array<std::uint32_t, 768> MakeTable()
{
    std::array<std::uint32_t, 768> table{};
    for (int y = 0; y < 256; ++y) {
        int blue = 0, red = 0, green = 0;
        if (y >= 240) {
            blue = red = 260;
            green = 519;
        } else if (y >= 16) {
            blue = red = Near(1.164 * (y - 16));
            green = Near(2.328 * (y - 16));
        } else {
            // Below black only blue is lowered: the values the movies were
            // authored against.
            blue = Near(1.164 * (y - 16));
        }
        table[y] = Pack(blue, red, green + 2 * kBias);
    }
    for (int c = 0; c < 256; ++c) {
        table[256 + c] = Pack(Near(1.976 * (c - 128)) + kBias, 0, Near(-0.766 * (c - 128)));
        table[512 + c] = Pack(0, Near(1.596 * (c - 128)) + kBias, Near(-1.626 * (c - 128)));
    }
    return table;
}

constexpr std::array<std::uint32_t, 768> kTable = MakeTable();

// A biased channel (value + 512, 0 to 1023) saturated to 0..255.
constexpr std::array<std::uint8_t, 1024> MakeClamp()
{
    std::array<std::uint8_t, 1024> clamp{};
    for (int i = 0; i < 1024; ++i) {
        const int v = i - kBias;
        clamp[i] = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    return clamp;
}

constexpr std::array<std::uint8_t, 1024> kClamp = MakeClamp();

// In range, every channel has its bias bit set and its guard bit (the one
// below) clear: the value bytes can be taken as they are.
constexpr std::uint32_t kBiasBits = 1u << 9 | 1u << 20 | 1u << 31;
constexpr std::uint32_t kCheckBits = kBiasBits | 1u << 8 | 1u << 19 | 1u << 30;

template <bool Bgra>
inline std::uint32_t Pixel(std::uint32_t sum)
{
    if ((sum & kCheckBits) == kBiasBits) {
        const std::uint32_t blue = sum & 0xFF, red = (sum >> 11) & 0xFF, green = (sum >> 22) & 0xFF;
        if constexpr (Bgra)
            return 0xFF000000u | red << 16 | green << 8 | blue;
        else
            return 0xFF000000u | blue << 16 | green << 8 | red;
    }
    const std::uint32_t blue = kClamp[sum & 0x3FF];
    const std::uint32_t red = kClamp[(sum >> 11) & 0x3FF];
    // Dropping the half bit floors the green sum.
    const std::uint32_t green = kClamp[(sum >> 22) & 0x3FF];
    if constexpr (Bgra)
        return 0xFF000000u | red << 16 | green << 8 | blue;
    else
        return 0xFF000000u | blue << 16 | green << 8 | red;
}

// The pixel after each row's last repeats it, and the row after the last
// repeats that row (with the corner when both are asked for).
void ReplicateEdges(std::uint32_t* out, std::ptrdiff_t rowPixels, int width, int height, bool extraColumn,
                    bool extraRow)
{
    if (extraColumn)
        for (int y = 0; y < height; ++y)
            out[std::ptrdiff_t{y} * rowPixels + width] = out[std::ptrdiff_t{y} * rowPixels + width - 1];
    if (extraRow) {
        const std::uint32_t* last = out + std::ptrdiff_t{height - 1} * rowPixels;
        std::uint32_t* next = out + std::ptrdiff_t{height} * rowPixels;
        std::copy_n(last, width + (extraColumn ? 1 : 0), next);
    }
}

#if defined(__SSE2__)
// The table's runs computed eight samples at a time instead of looked up: a
// sample s enters as the 16-bit word s * 256 + e, and the high half of its
// product with k, shifted right, plus (or minus) a constant gives exactly the
// table's nearest-integer contribution for every s (the tests compare this
// path with the table one on every sample). One constant per channel folds
// the runs' offsets together.
struct SRun
{
    std::uint8_t e;
    std::uint16_t k;
    int shift;
};
constexpr SRun kLumaBlue{191, 298, 0};   // 1.164 (Y - 16) = q - 19
constexpr SRun kLumaGreen{28, 19071, 5}; // 2.328 (Y - 16) = q - 37
constexpr SRun kCbBlue{73, 4047, 3};     // 1.976 (Cb - 128) = q - 253
constexpr SRun kCbGreen{150, 6275, 5};   // -0.766 (Cb - 128) = 98 - q
constexpr SRun kCrRed{35, 52297, 7};     // 1.596 (Cr - 128) = q - 204
constexpr SRun kCrGreen{58, 26641, 6};   // -1.626 (Cr - 128) = 208 - q

// Eight samples (the low half of the bytes) through one run, before its constant.
inline __m128i Run(__m128i samples, const SRun& run)
{
    const __m128i words = _mm_unpacklo_epi8(_mm_set1_epi8(static_cast<char>(run.e)), samples);
    const __m128i product = _mm_mulhi_epu16(words, _mm_set1_epi16(static_cast<short>(run.k)));
    return _mm_srli_epi16(product, run.shift);
}

// Sixteen pixels of one row from their luma and the chroma terms of their
// eight chroma samples, already doubled to sixteen (low and high halves).
template <bool Bgra>
inline void StoreSixteen(std::uint32_t* out, __m128i luma, const __m128i (&blue)[2], const __m128i (&red)[2],
                         const __m128i (&green)[2])
{
    // Luma 240 and above contributes what 239 does.
    luma = _mm_min_epu8(luma, _mm_set1_epi8(static_cast<char>(239)));
    __m128i channel[3][2];
    for (int half = 0; half < 2; ++half) {
        const __m128i samples = half == 0 ? luma : _mm_srli_si128(luma, 8);
        const __m128i lumaBlue = Run(samples, kLumaBlue);
        const __m128i lumaGreen = Run(samples, kLumaGreen);
        // Below black only blue is lowered: red and green stay at 0.
        channel[0][half] = _mm_add_epi16(lumaBlue, blue[half]);
        channel[1][half] = _mm_add_epi16(_mm_max_epi16(lumaBlue, _mm_set1_epi16(19)), red[half]);
        channel[2][half] =
            _mm_srai_epi16(_mm_add_epi16(_mm_max_epi16(lumaGreen, _mm_set1_epi16(37)), green[half]), 1);
    }
    // Saturating packs are the clamp to 0..255.
    const __m128i b = _mm_packus_epi16(channel[0][0], channel[0][1]);
    const __m128i r = _mm_packus_epi16(channel[1][0], channel[1][1]);
    const __m128i g = _mm_packus_epi16(channel[2][0], channel[2][1]);
    const __m128i first = Bgra ? b : r, third = Bgra ? r : b;
    const __m128i alpha = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i low01 = _mm_unpacklo_epi8(first, g), high01 = _mm_unpackhi_epi8(first, g);
    const __m128i low23 = _mm_unpacklo_epi8(third, alpha), high23 = _mm_unpackhi_epi8(third, alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(low01, low23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(low01, low23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpacklo_epi16(high01, high23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), _mm_unpackhi_epi16(high01, high23));
}

// The columns of a row pair in blocks of sixteen; answers the first column
// left to the plain path.
template <bool Bgra>
int ConvertPairColumns(std::uint32_t* o0, std::uint32_t* o1, const std::uint8_t* y0, const std::uint8_t* y1,
                       const std::uint8_t* u, const std::uint8_t* v, int width, bool pair)
{
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m128i cb = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(u + x / 2));
        const __m128i cr = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + x / 2));
        // Each channel's constants folded into its chroma term: blue -19 - 253,
        // red -204 - 19 (luma red is taken as max(q, 19)), green 98 + 208 - 37.
        const __m128i blue = _mm_add_epi16(Run(cb, kCbBlue), _mm_set1_epi16(-19 - 253));
        const __m128i red = _mm_add_epi16(Run(cr, kCrRed), _mm_set1_epi16(-204 - 19));
        const __m128i green =
            _mm_sub_epi16(_mm_set1_epi16(98 + 208 - 37), _mm_add_epi16(Run(cb, kCbGreen), Run(cr, kCrGreen)));
        // One chroma sample serves two neighbouring columns.
        const __m128i blues[2] = {_mm_unpacklo_epi16(blue, blue), _mm_unpackhi_epi16(blue, blue)};
        const __m128i reds[2] = {_mm_unpacklo_epi16(red, red), _mm_unpackhi_epi16(red, red)};
        const __m128i greens[2] = {_mm_unpacklo_epi16(green, green), _mm_unpackhi_epi16(green, green)};
        StoreSixteen<Bgra>(o0 + x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(y0 + x)), blues, reds, greens);
        if (pair)
            StoreSixteen<Bgra>(o1 + x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(y1 + x)), blues, reds,
                               greens);
    }
    return x;
}
#endif

#if defined(KELVO_YUV_AVX2)
// The sixteen-pixel path twice over in 256-bit registers: each 128-bit lane
// does what the narrow path does, so samples and terms keep its order within
// a lane.
KELVO_YUV_AVX2 inline __m256i Run(__m256i samples, const SRun& run)
{
    const __m256i words = _mm256_unpacklo_epi8(_mm256_set1_epi8(static_cast<char>(run.e)), samples);
    const __m256i product = _mm256_mulhi_epu16(words, _mm256_set1_epi16(static_cast<short>(run.k)));
    return _mm256_srli_epi16(product, run.shift);
}

// Thirty-two pixels of one row: the low half of each lane's terms belongs to
// pixels 0-7 and 16-23, the high half to 8-15 and 24-31.
template <bool Bgra>
KELVO_YUV_AVX2 inline void StoreThirtyTwo(std::uint32_t* out, __m256i luma, const __m256i (&blue)[2],
                                          const __m256i (&red)[2], const __m256i (&green)[2])
{
    luma = _mm256_min_epu8(luma, _mm256_set1_epi8(static_cast<char>(239)));
    __m256i channel[3][2];
    for (int half = 0; half < 2; ++half) {
        const __m256i samples = half == 0 ? luma : _mm256_srli_si256(luma, 8);
        const __m256i lumaBlue = Run(samples, kLumaBlue);
        const __m256i lumaGreen = Run(samples, kLumaGreen);
        channel[0][half] = _mm256_add_epi16(lumaBlue, blue[half]);
        channel[1][half] = _mm256_add_epi16(_mm256_max_epi16(lumaBlue, _mm256_set1_epi16(19)), red[half]);
        channel[2][half] =
            _mm256_srai_epi16(_mm256_add_epi16(_mm256_max_epi16(lumaGreen, _mm256_set1_epi16(37)), green[half]), 1);
    }
    // Packing each lane's halves puts the thirty-two bytes back in pixel order.
    const __m256i b = _mm256_packus_epi16(channel[0][0], channel[0][1]);
    const __m256i r = _mm256_packus_epi16(channel[1][0], channel[1][1]);
    const __m256i g = _mm256_packus_epi16(channel[2][0], channel[2][1]);
    const __m256i first = Bgra ? b : r, third = Bgra ? r : b;
    const __m256i alpha = _mm256_set1_epi8(static_cast<char>(0xFF));
    const __m256i low01 = _mm256_unpacklo_epi8(first, g), high01 = _mm256_unpackhi_epi8(first, g);
    const __m256i low23 = _mm256_unpacklo_epi8(third, alpha), high23 = _mm256_unpackhi_epi8(third, alpha);
    // Lane 0 holds pixels 0-15, lane 1 pixels 16-31, four to a register.
    const __m256i p0 = _mm256_unpacklo_epi16(low01, low23), p1 = _mm256_unpackhi_epi16(low01, low23);
    const __m256i p2 = _mm256_unpacklo_epi16(high01, high23), p3 = _mm256_unpackhi_epi16(high01, high23);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute2x128_si256(p0, p1, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8), _mm256_permute2x128_si256(p2, p3, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16), _mm256_permute2x128_si256(p0, p1, 0x31));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 24), _mm256_permute2x128_si256(p2, p3, 0x31));
}

// The columns of a row pair in blocks of thirty-two; answers the first column
// left to the narrower paths.
template <bool Bgra>
KELVO_YUV_AVX2 int ConvertPairColumnsWide(std::uint32_t* o0, std::uint32_t* o1, const std::uint8_t* y0,
                                          const std::uint8_t* y1, const std::uint8_t* u, const std::uint8_t* v,
                                          int width, bool pair)
{
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        // Chroma samples 0-7 to lane 0 and 8-15 to lane 1.
        const __m256i cb = _mm256_permute4x64_epi64(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(u + x / 2))), 0x50);
        const __m256i cr = _mm256_permute4x64_epi64(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(v + x / 2))), 0x50);
        const __m256i blue = _mm256_add_epi16(Run(cb, kCbBlue), _mm256_set1_epi16(-19 - 253));
        const __m256i red = _mm256_add_epi16(Run(cr, kCrRed), _mm256_set1_epi16(-204 - 19));
        const __m256i green = _mm256_sub_epi16(_mm256_set1_epi16(98 + 208 - 37),
                                               _mm256_add_epi16(Run(cb, kCbGreen), Run(cr, kCrGreen)));
        const __m256i blues[2] = {_mm256_unpacklo_epi16(blue, blue), _mm256_unpackhi_epi16(blue, blue)};
        const __m256i reds[2] = {_mm256_unpacklo_epi16(red, red), _mm256_unpackhi_epi16(red, red)};
        const __m256i greens[2] = {_mm256_unpacklo_epi16(green, green), _mm256_unpackhi_epi16(green, green)};
        StoreThirtyTwo<Bgra>(o0 + x, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y0 + x)), blues, reds,
                             greens);
        if (pair)
            StoreThirtyTwo<Bgra>(o1 + x, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y1 + x)), blues, reds,
                                 greens);
    }
    return x;
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Pixel (x, y) takes chroma sample (x >> chromaShiftX, y >> chromaShiftY).
template <bool Bgra>
void Convert(void* destination, const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr, int width,
             int height, int lumaStride, int chromaStride, int chromaShiftX, int chromaShiftY, int pitch,
             const std::uint32_t* table, bool extraColumn, bool extraRow, bool vectors)
{
    if (!destination || !luma || !cb || !cr || width <= 0 || height <= 0 || !table)
        return;
    const std::ptrdiff_t rowPixels = pitch / 4;
    auto* out = static_cast<std::uint32_t*>(destination);
    const std::uint32_t* lumaRun = table;
    const std::uint32_t* cbRun = table + 256;
    const std::uint32_t* crRun = table + 512;
    if (chromaShiftX != 1 || chromaShiftY != 1) {
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = luma + std::ptrdiff_t{y} * lumaStride;
            const std::uint8_t* u = cb + std::ptrdiff_t{y >> chromaShiftY} * chromaStride;
            const std::uint8_t* v = cr + std::ptrdiff_t{y >> chromaShiftY} * chromaStride;
            std::uint32_t* o = out + std::ptrdiff_t{y} * rowPixels;
            for (int x = 0; x < width; ++x)
                o[x] = Pixel<Bgra>(lumaRun[row[x]] + cbRun[u[x >> chromaShiftX]] + crRun[v[x >> chromaShiftX]]);
        }
        ReplicateEdges(out, rowPixels, width, height, extraColumn, extraRow);
        return;
    }
    // 4:2:0, the common case: rows in pairs, each chroma sample shared by
    // four pixels.
    for (int y = 0; y < height; y += 2) {
        const bool pair = y + 1 < height;
        const std::uint8_t* y0 = luma + std::ptrdiff_t{y} * lumaStride;
        const std::uint8_t* y1 = y0 + lumaStride;
        const std::uint8_t* u = cb + std::ptrdiff_t{y / 2} * chromaStride;
        const std::uint8_t* v = cr + std::ptrdiff_t{y / 2} * chromaStride;
        std::uint32_t* o0 = out + std::ptrdiff_t{y} * rowPixels;
        std::uint32_t* o1 = o0 + rowPixels;
        int x = 0;
#if defined(__SSE2__)
        // Only with the engine's own table: the vector path computes its values.
        if (vectors && table == YuvToRgbTable.data()) {
#if defined(KELVO_YUV_AVX2)
            if (HasAvx2())
                x = ConvertPairColumnsWide<Bgra>(o0, o1, y0, y1, u, v, width, pair);
#endif
            x += ConvertPairColumns<Bgra>(o0 + x, o1 + x, y0 + x, y1 + x, u + x / 2, v + x / 2, width - x, pair);
        }
#else
        (void)vectors;
#endif
        for (; x + 1 < width; x += 2) {
            const std::uint32_t chroma = cbRun[u[x / 2]] + crRun[v[x / 2]];
            o0[x] = Pixel<Bgra>(lumaRun[y0[x]] + chroma);
            o0[x + 1] = Pixel<Bgra>(lumaRun[y0[x + 1]] + chroma);
            if (pair) {
                o1[x] = Pixel<Bgra>(lumaRun[y1[x]] + chroma);
                o1[x + 1] = Pixel<Bgra>(lumaRun[y1[x + 1]] + chroma);
            }
        }
        if (x < width) {
            const std::uint32_t chroma = cbRun[u[x / 2]] + crRun[v[x / 2]];
            o0[x] = Pixel<Bgra>(lumaRun[y0[x]] + chroma);
            if (pair)
                o1[x] = Pixel<Bgra>(lumaRun[y1[x]] + chroma);
        }
    }
    ReplicateEdges(out, rowPixels, width, height, extraColumn, extraRow);
}

} // namespace

const std::array<std::uint32_t, 768> YuvToRgbTable = kTable;

void ConvertYuv420ToBgra(void* destination, const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr,
                         int width, int height, int lumaStride, int chromaStride, int pitch,
                         const std::uint32_t* table, int, bool extraColumn, bool extraRow)
{
    Convert<true>(destination, luma, cb, cr, width, height, lumaStride, chromaStride, 1, 1, pitch, table, extraColumn,
                  extraRow, true);
}

void ConvertYuv420ToRgba(void* destination, const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr,
                         int width, int height, int lumaStride, int chromaStride, int pitch,
                         const std::uint32_t* table, int, bool extraColumn, bool extraRow)
{
    Convert<false>(destination, luma, cb, cr, width, height, lumaStride, chromaStride, 1, 1, pitch, table,
                   extraColumn, extraRow, true);
}

void ConvertYuv420ToBgraPlain(void* destination, const std::uint8_t* luma, const std::uint8_t* cb,
                              const std::uint8_t* cr, int width, int height, int lumaStride, int chromaStride,
                              int pitch, const std::uint32_t* table, int, bool extraColumn, bool extraRow)
{
    Convert<true>(destination, luma, cb, cr, width, height, lumaStride, chromaStride, 1, 1, pitch, table, extraColumn,
                  extraRow, false);
}

void ConvertYuv420ToRgbaPlain(void* destination, const std::uint8_t* luma, const std::uint8_t* cb,
                              const std::uint8_t* cr, int width, int height, int lumaStride, int chromaStride,
                              int pitch, const std::uint32_t* table, int, bool extraColumn, bool extraRow)
{
    Convert<false>(destination, luma, cb, cr, width, height, lumaStride, chromaStride, 1, 1, pitch, table,
                   extraColumn, extraRow, false);
}

void ConvertYuvToBgra(void* destination, const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr,
                      int width, int height, int lumaStride, int chromaStride, int chromaShiftX, int chromaShiftY,
                      int pitch, const std::uint32_t* table, bool extraColumn, bool extraRow)
{
    Convert<true>(destination, luma, cb, cr, width, height, lumaStride, chromaStride, chromaShiftX, chromaShiftY,
                  pitch, table, extraColumn, extraRow, true);
}

void ConvertYuvToRgba(void* destination, const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr,
                      int width, int height, int lumaStride, int chromaStride, int chromaShiftX, int chromaShiftY,
                      int pitch, const std::uint32_t* table, bool extraColumn, bool extraRow)
{
    Convert<false>(destination, luma, cb, cr, width, height, lumaStride, chromaStride, chromaShiftX, chromaShiftY,
                   pitch, table, extraColumn, extraRow, true);
}

} // namespace Kelvo
