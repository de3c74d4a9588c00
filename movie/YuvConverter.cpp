#include "movie/YuvConverter.h"

#include <algorithm>
#include <array>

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

// Pixel (x, y) takes chroma sample (x >> chromaShiftX, y >> chromaShiftY).
template <bool Bgra>
void Convert(void* destination, const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr, int width,
             int height, int lumaStride, int chromaStride, int chromaShiftX, int chromaShiftY, int pitch,
             const std::uint32_t* table, bool extraColumn, bool extraRow)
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
                  extraRow);
}

void ConvertYuv420ToRgba(void* destination, const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr,
                         int width, int height, int lumaStride, int chromaStride, int pitch,
                         const std::uint32_t* table, int, bool extraColumn, bool extraRow)
{
    Convert<false>(destination, luma, cb, cr, width, height, lumaStride, chromaStride, 1, 1, pitch, table,
                   extraColumn, extraRow);
}

void ConvertYuvToBgra(void* destination, const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr,
                      int width, int height, int lumaStride, int chromaStride, int chromaShiftX, int chromaShiftY,
                      int pitch, const std::uint32_t* table, bool extraColumn, bool extraRow)
{
    Convert<true>(destination, luma, cb, cr, width, height, lumaStride, chromaStride, chromaShiftX, chromaShiftY,
                  pitch, table, extraColumn, extraRow);
}

void ConvertYuvToRgba(void* destination, const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr,
                      int width, int height, int lumaStride, int chromaStride, int chromaShiftX, int chromaShiftY,
                      int pitch, const std::uint32_t* table, bool extraColumn, bool extraRow)
{
    Convert<false>(destination, luma, cb, cr, width, height, lumaStride, chromaStride, chromaShiftX, chromaShiftY,
                   pitch, table, extraColumn, extraRow);
}

} // namespace Kelvo
