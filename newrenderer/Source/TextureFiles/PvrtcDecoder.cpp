#include "newrenderer/Source/TextureFiles/PvrtcDecoder.h"

#include "core/filesystem/ByteOrder.h"
#include "newrenderer/Source/TextureFiles/PixelConverters.h"
#include "newrenderer/Source/TextureFiles/TextureSource.h"

#include <algorithm>
#include <vector>

namespace Kelvo {
namespace {

// A colour widened to 5-5-5 with a 4-bit alpha.
struct SColor
{
    int rgba[4];
};

struct SBlock
{
    SColor a;
    SColor b;
    std::uint32_t modulation;
    bool modeBit;
};

int Widen4To5(std::uint32_t v)
{
    return static_cast<int>((v << 1) | (v >> 3));
}

int Widen3To5(std::uint32_t v)
{
    return static_cast<int>((v << 2) | (v >> 1));
}

// Colour A: the low half of the colour word, its bit 0 taken by the mode bit.
SColor UnpackColorA(std::uint32_t c)
{
    if (c & 0x8000)
        return {{static_cast<int>((c >> 10) & 0x1F), static_cast<int>((c >> 5) & 0x1F), Widen4To5((c >> 1) & 0xF),
                 15}};
    return {{Widen4To5((c >> 8) & 0xF), Widen4To5((c >> 4) & 0xF), Widen3To5((c >> 1) & 0x7),
             static_cast<int>(((c >> 12) & 0x7) << 1)}};
}

// Colour B: the high half of the colour word.
SColor UnpackColorB(std::uint32_t c)
{
    if (c & 0x8000)
        return {{static_cast<int>((c >> 10) & 0x1F), static_cast<int>((c >> 5) & 0x1F), static_cast<int>(c & 0x1F),
                 15}};
    return {{Widen4To5((c >> 8) & 0xF), Widen4To5((c >> 4) & 0xF), Widen4To5(c & 0xF),
             static_cast<int>(((c >> 12) & 0x7) << 1)}};
}

// Morton order: the bits of x and y interleaved (y in the lower place) up to
// the smaller side, then the remaining high bits of the larger one.
std::uint64_t TwiddledIndex(std::uint64_t x, std::uint64_t y, std::uint64_t across, std::uint64_t down)
{
    const std::uint64_t smaller = std::min(across, down);
    std::uint64_t index = 0;
    unsigned shift = 0;
    for (std::uint64_t bit = 1; bit < smaller && shift < 31; bit <<= 1, ++shift) {
        if (y & bit)
            index |= std::uint64_t{1} << (2 * shift);
        if (x & bit)
            index |= std::uint64_t{1} << (2 * shift + 1);
    }
    const std::uint64_t rest = (across > down ? x : y) >> shift;
    return index | (rest << (2 * shift));
}

class CPvrtcImage
{
public:
    CPvrtcImage(const std::uint8_t* data, std::size_t dataSize, bool twoBit, std::uint32_t width,
                std::uint32_t height, bool wrap)
        : m_BlockWidth(twoBit ? 8 : 4), m_TwoBit(twoBit), m_Wrap(wrap)
    {
        m_Across = std::max<std::int64_t>(width / m_BlockWidth, 2);
        m_Down = std::max<std::int64_t>(height / kBlockHeight, 2);
        m_Blocks.resize(static_cast<std::size_t>(m_Across * m_Down));
        for (std::int64_t by = 0; by < m_Down; ++by) {
            for (std::int64_t bx = 0; bx < m_Across; ++bx) {
                const std::uint64_t offset = TwiddledIndex(bx, by, m_Across, m_Down) * 8;
                std::uint32_t modulation = 0, colors = 0;
                if (offset + 8 <= dataSize) {
                    modulation = LoadLittleEndian<std::uint32_t>(data + offset);
                    colors = LoadLittleEndian<std::uint32_t>(data + offset + 4);
                }
                m_Blocks[static_cast<std::size_t>(by * m_Across + bx)] = {
                    UnpackColorA(colors & 0xFFFF), UnpackColorB(colors >> 16), modulation, (colors & 1) != 0};
            }
        }
    }

    void Decode(std::uint8_t* output, std::uint32_t width, std::uint32_t height) const
    {
        for (std::uint32_t y = 0; y < height; ++y) {
            for (std::uint32_t x = 0; x < width; ++x) {
                bool punchThrough = false;
                const int m = Modulation(x, y, punchThrough);
                std::uint8_t a[4], b[4];
                Interpolate(x, y, a, b);
                std::uint8_t* pixel = output + (std::uint64_t{y} * width + x) * 4;
                for (int c = 0; c < 4; ++c)
                    pixel[c] = static_cast<std::uint8_t>((a[c] * 8 + m * (b[c] - a[c])) / 8);
                if (punchThrough)
                    pixel[3] = 0;
            }
        }
    }

private:
    static constexpr std::int64_t kBlockHeight = 4;

    std::int64_t MapBlock(std::int64_t index, std::int64_t count) const
    {
        if (m_Wrap)
            return ((index % count) + count) % count;
        return std::clamp<std::int64_t>(index, 0, count - 1);
    }

    const SBlock& Block(std::int64_t bx, std::int64_t by) const
    {
        return m_Blocks[static_cast<std::size_t>(MapBlock(by, m_Down) * m_Across + MapBlock(bx, m_Across))];
    }

    // Colours A and B of the pixel, each weighted between the four blocks
    // whose centres surround it, widened to 8 bits.
    void Interpolate(std::int64_t x, std::int64_t y, std::uint8_t* a, std::uint8_t* b) const
    {
        const std::int64_t gx = x - m_BlockWidth / 2;
        const std::int64_t gy = y - kBlockHeight / 2;
        const std::int64_t left = gx >= 0 ? gx / m_BlockWidth : -((-gx + m_BlockWidth - 1) / m_BlockWidth);
        const std::int64_t top = gy >= 0 ? gy / kBlockHeight : -((-gy + kBlockHeight - 1) / kBlockHeight);
        const int fx = static_cast<int>(gx - left * m_BlockWidth);
        const int fy = static_cast<int>(gy - top * kBlockHeight);
        const int w = static_cast<int>(m_BlockWidth);
        const int h = static_cast<int>(kBlockHeight);
        const SBlock& p = Block(left, top);
        const SBlock& q = Block(left + 1, top);
        const SBlock& r = Block(left, top + 1);
        const SBlock& s = Block(left + 1, top + 1);
        const int wp = (w - fx) * (h - fy), wq = fx * (h - fy), wr = (w - fx) * fy, ws = fx * fy;
        // The weights sum to 16 (4-bit mode) or 32: shift by 4 or 5.
        const int k = m_TwoBit ? 5 : 4;
        for (int c = 0; c < 4; ++c) {
            const int va = p.a.rgba[c] * wp + q.a.rgba[c] * wq + r.a.rgba[c] * wr + s.a.rgba[c] * ws;
            const int vb = p.b.rgba[c] * wp + q.b.rgba[c] * wq + r.b.rgba[c] * wr + s.b.rgba[c] * ws;
            if (c < 3) {
                a[c] = static_cast<std::uint8_t>((va >> (k - 3)) + (va >> (k + 2)));
                b[c] = static_cast<std::uint8_t>((vb >> (k - 3)) + (vb >> (k + 2)));
            } else {
                a[c] = static_cast<std::uint8_t>((va >> (k - 4)) + (va >> k));
                b[c] = static_cast<std::uint8_t>((vb >> (k - 4)) + (vb >> k));
            }
        }
    }

    // The pixel's own stored value (0 to 8); punch-through only in 4-bit mode.
    int Stored(std::int64_t x, std::int64_t y, bool& punchThrough) const
    {
        static constexpr int kPlain[4] = {0, 3, 5, 8};
        static constexpr int kPunch[4] = {0, 4, 4, 8};
        const std::int64_t bx = x / m_BlockWidth, by = y / kBlockHeight;
        const SBlock& block = Block(bx, by);
        const std::uint32_t lx = static_cast<std::uint32_t>(x - bx * m_BlockWidth);
        const std::uint32_t ly = static_cast<std::uint32_t>(y - by * kBlockHeight);
        if (!m_TwoBit) {
            const std::uint32_t bits = (block.modulation >> (2 * (ly * 4 + lx))) & 3;
            punchThrough = block.modeBit && bits == 2;
            return block.modeBit ? kPunch[bits] : kPlain[bits];
        }
        if (!block.modeBit)
            return ((block.modulation >> (ly * 8 + lx)) & 1) ? 8 : 0;
        return kPlain[(block.modulation >> (2 * ((ly * 8 + lx) / 2))) & 3];
    }

    bool IsInterpolated(std::int64_t x, std::int64_t y) const
    {
        if (!m_TwoBit)
            return false;
        const std::int64_t bx = x / m_BlockWidth, by = y / kBlockHeight;
        return Block(bx, by).modeBit && ((x ^ y) & 1) != 0;
    }

    int Modulation(std::int64_t x, std::int64_t y, bool& punchThrough) const
    {
        if (!IsInterpolated(x, y))
            return Stored(x, y, punchThrough);
        // The average of the four neighbours, all stored ones: stepping one
        // pixel changes the parity. Beyond an edge the neighbour wraps, or
        // without wrap is mirrored inwards.
        const std::int64_t spanX = m_Across * m_BlockWidth, spanY = m_Down * kBlockHeight;
        const auto along = [this](std::int64_t v, std::int64_t step, std::int64_t span) {
            const std::int64_t n = v + step;
            if (n >= 0 && n < span)
                return n;
            return m_Wrap ? (n + span) % span : v - step;
        };
        bool ignored = false;
        const int sum = Stored(along(x, -1, spanX), y, ignored) + Stored(along(x, 1, spanX), y, ignored) +
                        Stored(x, along(y, -1, spanY), ignored) + Stored(x, along(y, 1, spanY), ignored);
        return (sum + 2) / 4;
    }

    std::int64_t m_BlockWidth;
    bool m_TwoBit;
    bool m_Wrap;
    std::int64_t m_Across = 0;
    std::int64_t m_Down = 0;
    std::vector<SBlock> m_Blocks;
};

} // namespace

std::uint64_t GetPvrtcDataSize(std::uint32_t width, std::uint32_t height, bool twoBit)
{
    const std::uint64_t across = std::max<std::uint32_t>(width / (twoBit ? 8 : 4), 2);
    const std::uint64_t down = std::max<std::uint32_t>(height / 4, 2);
    return SizeProduct(across, down, 8);
}

void DecodePvrtc(std::uint8_t* output, const std::uint8_t* data, std::size_t dataSize, bool twoBit,
                 std::uint32_t width, std::uint32_t height, bool wrap)
{
    if (width == 0 || height == 0)
        return;
    CPvrtcImage(data, dataSize, twoBit, width, height, wrap).Decode(output, width, height);
}

namespace {

bool ConvertPvrtc(std::uint32_t width, std::uint32_t height, const std::uint8_t* source, std::size_t sourceSize,
                  std::uint8_t* destination, bool twoBit, bool wrap)
{
    if (GetPvrtcDataSize(width, height, twoBit) > sourceSize)
        return false;
    DecodePvrtc(destination, source, sourceSize, twoBit, width, height, wrap);
    return SwapRedBlue(width, height, destination, static_cast<std::size_t>(DecodedSize(width, height)),
                       destination);
}

} // namespace

bool ConvertPvrtc2ToArgb(std::uint32_t width, std::uint32_t height, const std::uint8_t* source,
                         std::size_t sourceSize, std::uint8_t* destination)
{
    return ConvertPvrtc(width, height, source, sourceSize, destination, true, false);
}

bool ConvertPvrtc4ToArgb(std::uint32_t width, std::uint32_t height, const std::uint8_t* source,
                         std::size_t sourceSize, std::uint8_t* destination)
{
    return ConvertPvrtc(width, height, source, sourceSize, destination, false, true);
}

} // namespace Kelvo
