#include "resources/images/ZlibInflater.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Kelvo {
namespace {

constexpr uint16_t kUnfilled = 32767;
constexpr int kTableBits = 10;
constexpr uint32_t kTableSize = 1u << kTableBits;
// Table entries: the symbol (or, for longer codes, the tree node reached) in
// the low 16 bits, the bits the code takes in bits 16 to 23, and flags.
constexpr uint32_t kInvalid = 1u << 24;
constexpr uint32_t kDeeper = 1u << 25;

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A canonical Huffman code as a tree of nodes (two entries per node: a
// symbol below n, or n plus the next node) and a table over the first
// kTableBits bits that resolves short codes in one look.
class CHuffmanCode
{
public:
    // 0, or 55 when the lengths are over-subscribed or need more than n - 1 nodes.
    int Build(const uint8_t* lengths, int n)
    {
        m_Count = n;
        int perLength[16] = {};
        for (int s = 0; s < n; ++s)
            ++perLength[lengths[s]];
        perLength[0] = 0;
        int left = 1;
        for (int bits = 1; bits < 16; ++bits) {
            left = left * 2 - perLength[bits];
            if (left < 0)
                return 55;
        }
        uint32_t next[16] = {};
        uint32_t code = 0;
        for (int bits = 1; bits < 16; ++bits) {
            code = (code + perLength[bits - 1]) << 1;
            next[bits] = code;
        }
        std::fill(m_Tree, m_Tree + 2 * n, kUnfilled);
        int nodes = 1;
        for (int s = 0; s < n; ++s) {
            const int length = lengths[s];
            if (length == 0)
                continue;
            const uint32_t value = next[length]++;
            int node = 0;
            for (int i = 0; i < length; ++i) {
                uint16_t& entry = m_Tree[2 * node + ((value >> (length - 1 - i)) & 1)];
                if (i + 1 == length) {
                    entry = static_cast<uint16_t>(s);
                } else if (entry == kUnfilled) {
                    if (nodes >= n - 1)
                        return 55;
                    entry = static_cast<uint16_t>(n + nodes);
                    node = nodes++;
                } else {
                    node = entry - n;
                }
            }
        }
        Fill(0, 0, 0);
        return 0;
    }

    // A literal the table resolves in one look (at most kTableBits bits),
    // with its length in bits 16 to 23; 0 for any other code.
    uint32_t ShortLiteral(uint64_t bits) const
    {
        const uint32_t entry = m_Table[bits & (kTableSize - 1)];
        return (entry & (kInvalid | kDeeper | 0xFF00)) == 0 ? entry : 0;
    }

    // The symbol the next bits start with, or kInvalid when they lead to an
    // unfilled entry; `length` is the number of bits the walk reads either way.
    uint32_t Lookup(uint64_t bits, unsigned& length) const
    {
        const uint32_t entry = m_Table[bits & (kTableSize - 1)];
        length = (entry >> 16) & 0xFF;
        if (!(entry & kDeeper))
            return entry & (kInvalid | 0xFFFF);
        uint32_t node = entry & 0xFFFF;
        for (;;) {
            const uint32_t value = m_Tree[2 * node + ((bits >> length) & 1)];
            ++length;
            if (value < static_cast<uint32_t>(m_Count))
                return value;
            if (value - m_Count >= static_cast<uint32_t>(m_Count))
                return kInvalid;
            node = value - m_Count;
        }
    }

private:
    void Fill(uint32_t node, unsigned depth, uint32_t prefix)
    {
        for (uint32_t bit = 0; bit < 2; ++bit) {
            const uint32_t index = prefix | (bit << depth);
            const unsigned length = depth + 1;
            const uint32_t value = m_Tree[2 * node + bit];
            uint32_t entry;
            if (value < static_cast<uint32_t>(m_Count)) {
                entry = value | (length << 16);
            } else if (value == kUnfilled || value - m_Count >= static_cast<uint32_t>(m_Count)) {
                entry = kInvalid | (length << 16);
            } else if (length == kTableBits) {
                entry = kDeeper | (value - m_Count) | (length << 16);
            } else {
                Fill(value - m_Count, length, index);
                continue;
            }
            for (uint32_t i = index; i < kTableSize; i += 1u << length)
                m_Table[i] = entry;
        }
    }

    int m_Count = 0;
    uint16_t m_Tree[2 * 288];
    uint32_t m_Table[kTableSize];
};

// Reads bits least significant first; bytes past the end read as zeros, and
// the callers apply the error checks where a bit beyond the end matters.
class CBitReader
{
public:
    CBitReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    // Leaves at least 56 bits buffered.
    void Refill()
    {
        if (m_Next + 8 <= m_Size) {
            uint64_t word;
            std::memcpy(&word, m_Data + m_Next, 8);
            if constexpr (std::endian::native == std::endian::big)
                word = __builtin_bswap64(word);
            m_Bits |= word << m_Count;
            m_Next += (63 - m_Count) >> 3;
            m_Count |= 56;
            return;
        }
        while (m_Count <= 56) {
            m_Bits |= static_cast<uint64_t>(m_Next < m_Size ? m_Data[m_Next] : 0) << m_Count;
            ++m_Next;
            m_Count += 8;
        }
    }

    // True when every buffered bit lies inside the data.
    bool AllInside() const { return m_Next <= m_Size; }
    uint64_t Peek() const { return m_Bits; }
    void Consume(unsigned count)
    {
        m_Bits >>= count;
        m_Count -= count;
    }
    uint32_t Take(unsigned count)
    {
        const uint32_t value = static_cast<uint32_t>(m_Bits & ((uint64_t(1) << count) - 1));
        Consume(count);
        return value;
    }
    size_t BitPosition() const { return m_Next * 8 - m_Count; }
    size_t BytePosition() const { return BitPosition() >> 3; }
    bool ByteAtEnd() const { return BytePosition() >= m_Size; }

    // Whether a bit-by-bit walk over the next `length` bits would meet a
    // byte boundary at or beyond the end of the data.
    bool WalkLeavesData(unsigned length) const
    {
        const size_t position = BitPosition();
        const size_t end = m_Size * 8;
        if (position + length <= end)
            return false;
        if (position <= end)
            return true;
        return ((position + 7) & ~size_t(7)) < position + length;
    }

    void AlignToByte() { Consume(m_Count & 7); }
    // Continues reading at a byte index.
    void JumpTo(size_t byte)
    {
        m_Next = byte;
        m_Bits = 0;
        m_Count = 0;
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    uint64_t m_Bits = 0;
    unsigned m_Count = 0;
    size_t m_Next = 0;
};

class CInflateRun
{
public:
    CInflateRun(const uint8_t* data, size_t size, uint8_t* out, size_t limit)
        : m_Reader(data, size), m_Data(data), m_Size(size), m_Out(out), m_Limit(limit)
    {
    }

    int Run()
    {
        bool final = false;
        while (!final) {
            m_Reader.Refill();
            if (m_Reader.ByteAtEnd())
                return 52;
            final = m_Reader.Take(1) != 0;
            const uint32_t type = m_Reader.Take(2);
            int error = 0;
            if (type == 0)
                error = Stored();
            else if (type == 1)
                error = Fixed();
            else if (type == 2)
                error = Dynamic();
            else
                error = 20;
            if (error)
                return error;
        }
        return 0;
    }

    size_t Kept() const { return m_Position < m_Limit ? m_Position : m_Limit; }

private:
    int Stored()
    {
        m_Reader.AlignToByte();
        const size_t at = m_Reader.BytePosition();
        if (at + 5 > m_Size)
            return 52;
        const uint32_t length = m_Data[at] | (m_Data[at + 1] << 8);
        const uint32_t inverse = m_Data[at + 2] | (m_Data[at + 3] << 8);
        if (length + inverse != 65535)
            return 21;
        if (at + 4 + length > m_Size)
            return 23;
        if (m_Position < m_Limit) {
            const size_t kept = std::min<size_t>(length, m_Limit - m_Position);
            std::memcpy(m_Out + m_Position, m_Data + at + 4, kept);
        }
        m_Position += length;
        m_Reader.JumpTo(at + 4 + length);
        return 0;
    }

    int Fixed()
    {
        static const SFixedCodes codes;
        return Codes(codes.literals, codes.distances);
    }

    int Dynamic()
    {
        if (static_cast<int64_t>(m_Reader.BytePosition()) >= static_cast<int64_t>(m_Size) - 2)
            return 49;
        m_Reader.Refill();
        const unsigned literalCount = m_Reader.Take(5) + 257;
        const unsigned distanceCount = m_Reader.Take(5) + 1;
        const unsigned codeLengthCount = m_Reader.Take(4) + 4;
        uint8_t codeLengths[19] = {};
        for (unsigned i = 0; i < codeLengthCount; ++i) {
            m_Reader.Refill();
            codeLengths[kCodeLengthOrder[i]] = static_cast<uint8_t>(m_Reader.Take(3));
        }
        if (const int error = m_LengthCode.Build(codeLengths, 19))
            return error;

        uint8_t lengths[288 + 32] = {};
        const unsigned total = literalCount + distanceCount;
        unsigned i = 0;
        while (i < total) {
            m_Reader.Refill();
            uint32_t symbol;
            if (const int error = Decode(m_LengthCode, symbol))
                return error;
            if (symbol < 16) {
                lengths[i++] = static_cast<uint8_t>(symbol);
                continue;
            }
            if (symbol > 18)
                return 16;
            if (m_Reader.ByteAtEnd())
                return 50;
            unsigned repeat;
            uint8_t value = 0;
            int overrun;
            if (symbol == 16) {
                repeat = 3 + m_Reader.Take(2);
                // With no length before it, the repeat writes zeros.
                value = i > 0 ? lengths[i - 1] : 0;
                overrun = 13;
            } else if (symbol == 17) {
                repeat = 3 + m_Reader.Take(3);
                overrun = 14;
            } else {
                repeat = 11 + m_Reader.Take(7);
                overrun = 15;
            }
            if (i + repeat > total)
                return overrun;
            std::memset(lengths + i, value, repeat);
            i += repeat;
        }
        uint8_t literalLengths[288] = {};
        uint8_t distanceLengths[32] = {};
        std::memcpy(literalLengths, lengths, literalCount);
        std::memcpy(distanceLengths, lengths + literalCount, distanceCount);
        if (literalLengths[256] == 0)
            return 64;
        if (const int error = m_Literals.Build(literalLengths, 288))
            return error;
        if (const int error = m_Distances.Build(distanceLengths, 32))
            return error;
        return Codes(m_Literals, m_Distances);
    }

    // Decodes one symbol; bits must be buffered. Unless every buffered bit
    // lies inside the data, the checks of the bit-by-bit walk apply.
    int Decode(const CHuffmanCode& code, uint32_t& symbol, bool inside = false)
    {
        unsigned length;
        symbol = code.Lookup(m_Reader.Peek(), length);
        if (!inside && m_Reader.WalkLeavesData(length))
            return 10;
        if (symbol & kInvalid)
            return 11;
        m_Reader.Consume(length);
        return 0;
    }

    int Codes(const CHuffmanCode& literals, const CHuffmanCode& distances)
    {
        for (;;) {
            m_Reader.Refill();
            // Inside the data no check can fire: a length and distance pair
            // takes at most 48 of the 56 buffered bits.
            const bool inside = m_Reader.AllInside();
            uint32_t symbol;
            if (const int error = Decode(literals, symbol, inside))
                return error;
            if (symbol < 256) {
                Literal(symbol);
                // A literal takes at most 15 of the 56 buffered bits: short
                // literals after it come from the same bits.
                if (inside) {
                    for (int more = 0; more < 2; ++more) {
                        const uint32_t entry = literals.ShortLiteral(m_Reader.Peek());
                        if (!entry)
                            break;
                        m_Reader.Consume(entry >> 16);
                        Literal(entry & 0xFF);
                    }
                }
                continue;
            }
            if (symbol == 256)
                return 0;
            if (symbol > 285)
                continue;
            if (!inside && m_Reader.ByteAtEnd())
                return 51;
            const size_t length = kLengthBase[symbol - 257] + m_Reader.Take(kLengthExtra[symbol - 257]);
            uint32_t distanceSymbol;
            if (const int error = Decode(distances, distanceSymbol, inside))
                return error;
            if (distanceSymbol > 29)
                return 18;
            if (!inside && m_Reader.ByteAtEnd())
                return 51;
            const size_t distance = kDistanceBase[distanceSymbol] + m_Reader.Take(kDistanceExtra[distanceSymbol]);
            Copy(distance, length);
        }
    }

    void Literal(uint32_t symbol)
    {
        if (m_Position < m_Limit)
            m_Out[m_Position] = static_cast<uint8_t>(symbol);
        ++m_Position;
    }

    void Copy(size_t distance, size_t length)
    {
        if (distance <= m_Position && m_Position + length <= m_Limit) {
            uint8_t* to = m_Out + m_Position;
            const uint8_t* from = to - distance;
            uint8_t* const end = to + length;
            m_Position += length;
            // Whole chunks, each read from bytes already written; the last
            // may reach into the slack past the limit.
            if (distance >= 16) {
                do {
                    std::memcpy(to, from, 16);
                    to += 16;
                    from += 16;
                } while (to < end);
                return;
            }
            if (distance == 1) {
                std::memset(to, *from, length);
                return;
            }
            if (distance < 8) {
                // The bytes repeat every `distance`, so also every multiple
                // of it: the first multiple of at least 8 is written a byte
                // at a time, then words follow from that far back.
                const size_t step = (8 + distance - 1) / distance * distance;
                const size_t head = std::min(step, length);
                for (size_t i = 0; i < head; ++i)
                    to[i] = from[i];
                if (length <= step)
                    return;
                to += step;
                from = to - step;
            }
            do {
                std::memcpy(to, from, 8);
                to += 8;
                from += 8;
            } while (to < end);
            return;
        }
        // Near the limit, or reaching before the start: bytes before the
        // start count as zeros, bytes past the limit are dropped.
        for (size_t i = 0; i < length; ++i) {
            const size_t to = m_Position + i;
            if (to >= m_Limit)
                break;
            m_Out[to] = to >= distance ? m_Out[to - distance] : 0;
        }
        m_Position += length;
    }

    struct SFixedCodes
    {
        SFixedCodes()
        {
            uint8_t lengths[288];
            std::memset(lengths, 8, 144);
            std::memset(lengths + 144, 9, 112);
            std::memset(lengths + 256, 7, 24);
            std::memset(lengths + 280, 8, 8);
            literals.Build(lengths, 288);
            std::memset(lengths, 5, 32);
            distances.Build(lengths, 32);
        }
        CHuffmanCode literals;
        CHuffmanCode distances;
    };

    CBitReader m_Reader;
    const uint8_t* m_Data;
    size_t m_Size;
    uint8_t* m_Out;
    size_t m_Limit;
    size_t m_Position = 0;
    CHuffmanCode m_LengthCode;
    CHuffmanCode m_Literals;
    CHuffmanCode m_Distances;
};

} // namespace

int CZlibInflater::Inflate(const uint8_t* data, size_t size, uint8_t* out, size_t limit)
{
    m_Kept = 0;
    if (!data || size < 2)
        return 53;
    if ((data[0] * 256 + data[1]) % 31 != 0)
        return 24;
    if ((data[0] & 15) != 8 || (data[0] >> 4) > 7)
        return 25;
    if (data[1] & 32)
        return 26;
    CInflateRun run(data + 2, size - 2, out, limit);
    const int error = run.Run();
    m_Kept = run.Kept();
    return error;
}

} // namespace Kelvo
