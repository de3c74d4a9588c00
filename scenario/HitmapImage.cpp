#include "scenario/HitmapImage.h"

#include "core/base/Log.h"
#include "core/filesystem/Stream.h"
#include "resources/interface/ImageData.h"

#include <algorithm>
#include <array>
#include <bit>

namespace Kelvo {

namespace {

constexpr uint16_t kBmpSignature = 19778; // "BM"
constexpr uint32_t kHeadersSize = 62;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kUnsupportedInfoHeaderSize = 64;
constexpr int32_t kPixelsPerMetre = 2835;
// Alpha above this counts as inside.
constexpr int kAlphaThreshold = 50;
// Room around the mask for the thinning and growing steps.
constexpr int kBorder = 11;

// Byte grid with a border, one cell per mask pixel.
struct SGrid
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> cells;

    uint8_t& At(int x, int y) { return cells[static_cast<size_t>(y) * width + x]; }
    uint8_t At(int x, int y) const { return cells[static_cast<size_t>(y) * width + x]; }
};

using Pattern = std::array<uint8_t, 9>; // rows top to bottom, cell (r, c) at 3r + c

constexpr std::array<const char*, 16> kThinningRows = {
    "000010111", "000110111", "100010111", "001010111", "000011111", "101010111", "000111111", "100110111",
    "001011111", "100011111", "001110111", "101011111", "001111111", "100111111", "101110111", "101111111"};

// The patterns and their three quarter turns counter-clockwise, made once.
const std::array<std::array<Pattern, 16>, 4>& ThinningPatterns()
{
    static const auto table = [] {
        std::array<std::array<Pattern, 16>, 4> turned{};
        for (size_t p = 0; p < kThinningRows.size(); ++p)
            for (int cell = 0; cell < 9; ++cell)
                turned[0][p][cell] = kThinningRows[p][cell] == '1' ? 1 : 0;
        for (int k = 1; k < 4; ++k)
            for (size_t p = 0; p < 16; ++p)
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        turned[k][p][3 * r + c] = turned[k - 1][p][3 * c + (2 - r)];
        return turned;
    }();
    return table;
}

bool MatchesAny(const SGrid& grid, int x, int y, const std::array<Pattern, 16>& patterns)
{
    Pattern around{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            around[3 * r + c] = grid.At(x + c - 1, y + r - 1) ? 1 : 0;
    return std::find(patterns.begin(), patterns.end(), around) != patterns.end();
}

void Thin(SGrid& grid)
{
    const auto& patterns = ThinningPatterns();
    for (bool removed = true; removed;) {
        removed = false;
        const SGrid snapshot = grid;
        for (int k = 0; k < 4; ++k)
            for (int y = 1; y < grid.height - 1; ++y)
                for (int x = 1; x < grid.width - 1; ++x)
                    if (grid.At(x, y) && MatchesAny(snapshot, x, y, patterns[k])) {
                        grid.At(x, y) = 0;
                        removed = true;
                    }
    }
}

// Grows (or with grow false shrinks) the set cells by the 20-cell round neighbourhood.
void Morph(SGrid& grid, int times, bool grow)
{
    for (int step = 0; step < times; ++step) {
        const SGrid before = grid;
        for (int y = 2; y < grid.height - 2; ++y)
            for (int x = 2; x < grid.width - 2; ++x) {
                if ((before.At(x, y) != 0) == grow)
                    continue;
                bool change = false;
                for (int dy = -2; dy <= 2 && !change; ++dy)
                    for (int dx = -2; dx <= 2 && !change; ++dx) {
                        if ((dx == 0 && dy == 0) || (std::abs(dx) == 2 && std::abs(dy) == 2))
                            continue;
                        change = (before.At(x + dx, y + dy) != 0) == grow;
                    }
                if (change)
                    grid.At(x, y) = grow ? 1 : 0;
            }
    }
}

template <class T>
bool ReadAll(IStreamReader& stream, T& value)
{
    return stream.Read(&value, sizeof value) == static_cast<int>(sizeof value);
}

template <class T>
bool Write(IStreamWriter& stream, T value)
{
    return stream.Write(&value, sizeof value) == static_cast<int>(sizeof value);
}

} // namespace

int CHitmapImage::RowBytes(int width)
{
    return ((width + 31) / 32) * 4;
}

CHitmapImage::CHitmapImage(const std::shared_ptr<SImageData>& image, int divisor)
{
    if (image && (divisor == 1 || divisor == 2))
        BuildFromAlpha(*image, divisor);
}

CHitmapImage::CHitmapImage(const std::shared_ptr<IStreamReader>& stream)
{
    if (stream && !ReadBmp(*stream)) {
        m_Width = m_Height = 0;
        m_Bits.clear();
        m_Valid = false;
    }
}

CHitmapImage::~CHitmapImage() = default;

int CHitmapImage::GetWidth() const
{
    return m_Valid ? m_Width : 0;
}

int CHitmapImage::GetHeight() const
{
    return m_Valid ? m_Height : 0;
}

bool CHitmapImage::GetBit(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return false;
    return (m_Bits[static_cast<size_t>(y) * RowBytes(m_Width) + x / 8] >> (7 - x % 8)) & 1;
}

void CHitmapImage::BuildFromAlpha(const SImageData& image, int divisor)
{
    if (image.bytesPerPixel < 4 || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4)
        return;
    m_Width = image.width / divisor;
    m_Height = image.height / divisor;
    const int rowBytes = RowBytes(m_Width);
    m_Bits.assign(static_cast<size_t>(m_Height) * rowBytes, 0);

    SGrid thin{m_Width + 2 * kBorder, m_Height + 2 * kBorder, {}};
    thin.cells.assign(static_cast<size_t>(thin.width) * thin.height, 0);
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x) {
            int alpha = 0;
            for (int j = 0; j < divisor; ++j)
                for (int i = 0; i < divisor; ++i)
                    alpha = std::max<int>(
                        alpha, image.pixels[(static_cast<size_t>(divisor * y + j) * image.width + divisor * x + i) * 4]);
            thin.At(x + kBorder, y + kBorder) = alpha > kAlphaThreshold ? 1 : 0;
        }
    SGrid grown = thin;
    Thin(thin);
    Morph(thin, 4 / divisor, true);
    Morph(grown, 10 / divisor, true);
    Morph(grown, 10 / divisor - 2, false);
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x)
            if (thin.At(x + kBorder, y + kBorder) || grown.At(x + kBorder, y + kBorder))
                m_Bits[static_cast<size_t>(y) * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));

    auto header = std::make_shared<SImageHeader>();
    header->width = m_Width;
    header->height = m_Height;
    header->dataSize = m_Height * rowBytes;
    header->bytesPerPixel = 1;
    header->formatName = "BMP";
    header->count = 0;
    m_Header = header;
    m_Valid = true;
    CountRows();
}

bool CHitmapImage::ReadBmp(IStreamReader& stream)
{
    uint16_t signature = 0, reserved1 = 0, reserved2 = 0, planes = 0, bitCount = 0;
    uint32_t fileSize = 0, dataOffset = 0, infoSize = 0, compression = 0, imageSize = 0, used = 0, important = 0;
    int32_t width = 0, height = 0, xResolution = 0, yResolution = 0;
    if (!ReadAll(stream, signature) || !ReadAll(stream, fileSize) || !ReadAll(stream, reserved1) ||
        !ReadAll(stream, reserved2) || !ReadAll(stream, dataOffset) || signature != kBmpSignature)
        return false;
    if (!ReadAll(stream, infoSize) || infoSize < kInfoHeaderSize || infoSize == kUnsupportedInfoHeaderSize)
        return false;
    if (!ReadAll(stream, width) || !ReadAll(stream, height) || !ReadAll(stream, planes) ||
        !ReadAll(stream, bitCount) || !ReadAll(stream, compression) || !ReadAll(stream, imageSize) ||
        !ReadAll(stream, xResolution) || !ReadAll(stream, yResolution) || !ReadAll(stream, used) ||
        !ReadAll(stream, important))
        return false;
    if (compression != 0 || planes != 1 || bitCount != 1)
        return false;

    bool invert = false;
    if (dataOffset == kHeadersSize) {
        std::array<uint8_t, 4> dark{}, bright{};
        if (!ReadAll(stream, dark) || !ReadAll(stream, bright))
            return false;
        // Palette entries are blue, green, red: a set bit always means the brighter colour.
        invert = (bright[0] + bright[1] + bright[2]) / 3 < (dark[0] + dark[1] + dark[2]) / 3;
    }
    const bool topDown = height <= 0;
    const int64_t rows = topDown ? -static_cast<int64_t>(height) : height;
    // Untrusted sizes: the rows must fit in the stream before anything is allocated.
    const int64_t rowBytes = (static_cast<int64_t>(width) + 31) / 32 * 4;
    if (width < 1 || rows < 1 || dataOffset > stream.GetSize() ||
        rowBytes * rows > static_cast<int64_t>(stream.GetSize() - dataOffset)) {
        Log("hit map %s: size does not fit the file", stream.GetName().c_str());
        return false;
    }
    m_Width = width;
    m_Height = static_cast<int>(rows);
    m_Bits.assign(static_cast<size_t>(rowBytes * rows), 0);
    const int lastGroupBits = m_Width % 32;
    for (int y = 0; y < m_Height; ++y) {
        const int64_t fileRow = topDown ? y : m_Height - 1 - y;
        stream.Seek(static_cast<uint32_t>(dataOffset + fileRow * rowBytes));
        uint8_t* row = &m_Bits[static_cast<size_t>(y * rowBytes)];
        if (stream.Read(row, static_cast<int>(rowBytes)) != static_cast<int>(rowBytes))
            return false;
        if (invert)
            for (int64_t i = 0; i < rowBytes; ++i)
                row[i] = static_cast<uint8_t>(~row[i]);
        // Clear the pixels past the width in the last 32-bit group.
        if (lastGroupBits != 0)
            for (int x = m_Width; x < rowBytes * 8; ++x)
                row[x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
    }
    auto header = std::make_shared<SImageHeader>();
    header->width = m_Width;
    header->height = m_Height;
    m_Header = header;
    m_Valid = true;
    CountRows();
    return true;
}

uint32_t CHitmapImage::Group(int y, int group) const
{
    const uint8_t* bytes = &m_Bits[static_cast<size_t>(y) * RowBytes(m_Width) + group * 4];
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

void CHitmapImage::CountRows()
{
    m_RowTotals.assign(m_Height, 0);
    uint16_t total = 0;
    const int groups = RowBytes(m_Width) / 4;
    for (int y = 0; y < m_Height; ++y) {
        for (int g = 0; g < groups; ++g)
            total = static_cast<uint16_t>(total + std::popcount(Group(y, g)));
        m_RowTotals[y] = total;
    }
}

bool CHitmapImage::WriteBmp(std::shared_ptr<IStreamWriter> stream) const
{
    if (!stream)
        return false;
    const uint32_t dataSize = static_cast<uint32_t>(RowBytes(m_Width) * m_Height);
    IStreamWriter& out = *stream;
    bool ok = Write(out, kBmpSignature) && Write(out, dataSize + kHeadersSize) && Write(out, uint16_t{0}) &&
              Write(out, uint16_t{0}) && Write(out, kHeadersSize) && Write(out, kInfoHeaderSize) &&
              Write(out, int32_t{m_Width}) && Write(out, -int32_t{m_Height}) && Write(out, uint16_t{1}) &&
              Write(out, uint16_t{1}) && Write(out, uint32_t{0}) && Write(out, dataSize) &&
              Write(out, kPixelsPerMetre) && Write(out, kPixelsPerMetre) && Write(out, uint32_t{0}) &&
              Write(out, uint32_t{0}) && Write(out, uint32_t{0xFF000000u}) && Write(out, uint32_t{0xFFFFFFFFu});
    if (ok && dataSize > 0)
        ok = out.Write(m_Bits.data(), static_cast<int>(dataSize)) == static_cast<int>(dataSize);
    stream.reset();
    return ok;
}

bool CHitmapImage::Test(float u, float v) const
{
    if (!m_Valid)
        return false;
    const int x = std::clamp(static_cast<int>(m_Width * u), 0, m_Width - 1);
    const int y = std::clamp(static_cast<int>(m_Height * v), 0, m_Height - 1);
    return GetBit(x, y);
}

int CHitmapImage::GetSetPixelCount() const
{
    return m_Valid && !m_RowTotals.empty() ? m_RowTotals.back() : 0;
}

bool CHitmapImage::FindSetPixel(int n, int& x, int& y) const
{
    if (!m_Valid || n < 0)
        return false;
    const auto row = std::lower_bound(m_RowTotals.begin(), m_RowTotals.end(), n + 1);
    if (row == m_RowTotals.end())
        return false;
    y = static_cast<int>(row - m_RowTotals.begin());
    int left = n - (y > 0 ? m_RowTotals[y - 1] : 0);
    const int groups = RowBytes(m_Width) / 4;
    for (int g = 0; g < groups; ++g) {
        const uint32_t bits = Group(y, g);
        const int count = std::popcount(bits);
        if (count <= left) {
            left -= count;
            continue;
        }
        // Count from the group's highest pixel index (its lowest bit) downwards.
        for (int bit = 0; bit < 32; ++bit)
            if ((bits >> bit) & 1) {
                if (left-- == 0) {
                    x = g * 32 + (31 - bit);
                    return true;
                }
            }
    }
    return false;
}

} // namespace Kelvo
