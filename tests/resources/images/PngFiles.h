// Hand-made PNG files and DEFLATE streams for the decoder's tests: chunks
// (checksums left zero, the decoder skips them), stored and hand-coded
// Huffman blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo::Test {

inline std::string BigEndian32(uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

inline std::string Chunk(const std::string& type, const std::string& data)
{
    return BigEndian32(static_cast<uint32_t>(data.size())) + type + data + std::string(4, '\0');
}

inline std::string Signature()
{
    return std::string("\x89PNG\r\n\x1a\n", 8);
}

inline std::string Ihdr(uint32_t width, uint32_t height, int depth, int colorType, int interlace = 0)
{
    std::string data = BigEndian32(width) + BigEndian32(height);
    data += {static_cast<char>(depth), static_cast<char>(colorType), 0, 0, static_cast<char>(interlace)};
    return Chunk("IHDR", data);
}

// Signature, header and the chunks given, then "IEND".
inline std::string PngFile(const std::string& ihdr, const std::string& chunks)
{
    return Signature() + ihdr + chunks + Chunk("IEND", "");
}

inline std::string Raw(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

// A zlib stream of stored blocks holding raw, the Adler-32 left zero.
inline std::string StoredZlib(const std::string& raw)
{
    std::string out = Raw({0x78, 0x01});
    size_t at = 0;
    do {
        const size_t length = std::min<size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        out += Raw({static_cast<int>(length & 0xFF), static_cast<int>(length >> 8),
                      static_cast<int>(~length & 0xFF), static_cast<int>((~length >> 8) & 0xFF)});
        out += raw.substr(at, length);
        at += length;
    } while (at < raw.size());
    return out + std::string(4, '\0');
}

// Bits for a DEFLATE stream: plain values least significant bit first,
// Huffman codes most significant bit first.
class CDeflateBits
{
public:
    CDeflateBits& Value(uint32_t value, int bits)
    {
        for (int i = 0; i < bits; ++i)
            Bit((value >> i) & 1);
        return *this;
    }
    CDeflateBits& Code(uint32_t code, int bits)
    {
        for (int i = bits - 1; i >= 0; --i)
            Bit((code >> i) & 1);
        return *this;
    }
    // A symbol of the fixed literal and length code.
    CDeflateBits& Fixed(int symbol)
    {
        if (symbol < 144)
            return Code(0x30 + symbol, 8);
        if (symbol < 256)
            return Code(0x190 + symbol - 144, 9);
        if (symbol < 280)
            return Code(symbol - 256, 7);
        return Code(0xC0 + symbol - 280, 8);
    }
    // The zlib header, then the bits; the last byte is padded with zeros.
    std::string Zlib() const { return Raw({0x78, 0x01}) + m_Bytes; }
    size_t BitCount() const { return m_Count; }

private:
    void Bit(uint32_t bit)
    {
        if (m_Count % 8 == 0)
            m_Bytes.push_back(0);
        if (bit)
            m_Bytes.back() = static_cast<char>(m_Bytes.back() | (1 << (m_Count % 8)));
        ++m_Count;
    }

    std::string m_Bytes;
    size_t m_Count = 0;
};

// Canonical codes for the given lengths (RFC 1951, 3.2.2).
inline std::vector<uint32_t> CanonicalCodes(const std::vector<int>& lengths)
{
    int perLength[16] = {};
    for (int l : lengths)
        ++perLength[l];
    perLength[0] = 0;
    uint32_t next[16] = {};
    uint32_t code = 0;
    for (int bits = 1; bits < 16; ++bits) {
        code = (code + perLength[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<uint32_t> codes(lengths.size());
    for (size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s])
            codes[s] = next[lengths[s]]++;
    return codes;
}

// The header of a dynamic block: code-length code lengths by symbol (19),
// then the code-length symbols with their extra bits.
struct SLengthSymbol
{
    int symbol;
    uint32_t extra = 0;
};

inline void DynamicHeader(CDeflateBits& bits, bool final, int literals, int distances,
                          const std::vector<int>& codeLengthLengths, const std::vector<SLengthSymbol>& symbols,
                          int codeLengthCount = 19)
{
    static const int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    bits.Value(final ? 1 : 0, 1).Value(2, 2);
    bits.Value(literals - 257, 5).Value(distances - 1, 5).Value(codeLengthCount - 4, 4);
    for (int i = 0; i < codeLengthCount; ++i)
        bits.Value(codeLengthLengths[kOrder[i]], 3);
    const std::vector<uint32_t> codes = CanonicalCodes(codeLengthLengths);
    for (const SLengthSymbol& s : symbols) {
        bits.Code(codes[s.symbol], codeLengthLengths[s.symbol]);
        if (s.symbol == 16)
            bits.Value(s.extra, 2);
        else if (s.symbol == 17)
            bits.Value(s.extra, 3);
        else if (s.symbol == 18)
            bits.Value(s.extra, 7);
    }
}

} // namespace Kelvo::Test
