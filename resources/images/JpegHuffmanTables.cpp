#include "resources/images/JpegHuffmanTables.h"

namespace Kelvo {
namespace {

constexpr int kNoMarker = -1;
constexpr int kStartOfImage = 0xD8;
constexpr int kEndOfImage = 0xD9;
constexpr int kStartOfScan = 0xDA;
constexpr int kNumberOfLines = 0xDC;
constexpr int kRestartInterval = 0xDD;
constexpr int kQuantisationTables = 0xDB;
constexpr int kHuffmanTables = 0xC4;
constexpr uint32_t kMostCodes = 256;

enum class ESegment
{
    Read,
    // stb_image refuses it and reads no further.
    Refused,
    Oversized,
};

// The bytes as stb_image reads them: past the end every byte reads as 0.
class CJpegBytes
{
public:
    CJpegBytes(const uint8_t* data, size_t size) : m_Data(data), m_Size(data ? size : 0) {}

    uint32_t Byte() { return m_At < m_Size ? m_Data[m_At++] : 0; }
    uint32_t Word()
    {
        const uint32_t high = Byte();
        return high << 8 | Byte();
    }
    void Skip(size_t count) { m_At = count < m_Size - m_At ? m_At + count : m_Size; }
    bool AtEnd() const { return m_At >= m_Size; }

    // 0xFF, any fill bytes of 0xFF, then the marker's code; none when the
    // next byte is no 0xFF.
    int Marker()
    {
        if (Byte() != 0xFF)
            return kNoMarker;
        uint32_t code = 0xFF;
        while (code == 0xFF)
            code = Byte();
        return static_cast<int>(code);
    }

    // The marker that ends entropy-coded data: the first that is neither a
    // stuffed 0xFF nor a restart marker. The decoder may stop earlier, at an
    // 0xFF it does not take, and then reads on no further.
    int MarkerAfterScan()
    {
        while (!AtEnd()) {
            if (Byte() != 0xFF)
                continue;
            uint32_t code = 0xFF;
            while (code == 0xFF)
                code = Byte();
            if (code != 0 && (code < 0xD0 || code > 0xD7))
                return static_cast<int>(code);
        }
        return kNoMarker;
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_At = 0;
};

bool IsFrame(int marker)
{
    return marker >= 0xC0 && marker <= 0xC2;
}

// A segment between a frame's or scan's own, read as stb_image reads it.
ESegment ReadSegment(CJpegBytes& bytes, int marker)
{
    if (marker == kRestartInterval) {
        if (bytes.Word() != 4)
            return ESegment::Refused;
        bytes.Word();
        return ESegment::Read;
    }
    if (marker == kQuantisationTables || marker == kHuffmanTables) {
        int64_t left = int64_t{bytes.Word()} - 2;
        while (left > 0) {
            const uint32_t kind = bytes.Byte();
            if (kind >> 4 > 1 || (kind & 15) > 3)
                return ESegment::Refused;
            if (marker == kQuantisationTables) {
                const bool sixteenBits = kind >> 4 != 0;
                bytes.Skip(sixteenBits ? 128 : 64);
                left -= sixteenBits ? 129 : 65;
                continue;
            }
            uint32_t codes = 0;
            for (int length = 0; length < 16; ++length)
                codes += bytes.Byte();
            if (codes > kMostCodes)
                return ESegment::Oversized;
            bytes.Skip(codes);
            left -= 17 + int64_t{codes};
        }
        return left == 0 ? ESegment::Read : ESegment::Refused;
    }
    // Application and comment segments are skipped whole.
    if ((marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE) {
        const uint32_t length = bytes.Word();
        if (length < 2)
            return ESegment::Refused;
        bytes.Skip(length - 2);
        return ESegment::Read;
    }
    return ESegment::Refused;
}

} // namespace

bool HasOversizedHuffmanTable(const uint8_t* data, size_t size)
{
    CJpegBytes bytes(data, size);
    if (bytes.Marker() != kStartOfImage)
        return false;
    // The header up to the frame; junk between its segments is skipped.
    int marker = bytes.Marker();
    while (!IsFrame(marker)) {
        const ESegment segment = ReadSegment(bytes, marker);
        if (segment != ESegment::Read)
            return segment == ESegment::Oversized;
        marker = bytes.Marker();
        while (marker == kNoMarker) {
            if (bytes.AtEnd())
                return false;
            marker = bytes.Marker();
        }
    }
    const uint32_t frameLength = bytes.Word();
    if (frameLength < 11)
        return false;
    bytes.Skip(frameLength - 2);
    // The scans and the segments between them, up to the end of the image.
    marker = bytes.Marker();
    while (marker != kEndOfImage) {
        if (marker == kStartOfScan) {
            const uint32_t scanLength = bytes.Word();
            if (scanLength < 2)
                return false;
            bytes.Skip(scanLength - 2);
            marker = bytes.MarkerAfterScan();
            continue;
        }
        if (marker == kNumberOfLines) {
            bytes.Skip(4);
        } else if (const ESegment segment = ReadSegment(bytes, marker); segment != ESegment::Read) {
            return segment == ESegment::Oversized;
        }
        marker = bytes.Marker();
    }
    return false;
}

} // namespace Kelvo
