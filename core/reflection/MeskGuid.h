// The 20-byte object id by which objects find one another across maps.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <map>

namespace Kelvo {

struct MESK_GUID
{
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};
    // Tells apart copies of one id, e.g. objects of one map loaded on two layers.
    uint32_t Qualifier = 0;

    static constexpr int kByteSize = 20;

    // The 20 bytes as they are stored: numbers little-endian, qualifier last.
    void ToBytes(uint8_t out[kByteSize]) const;
    static MESK_GUID FromBytes(const uint8_t bytes[kByteSize]);

    bool IsNull() const;
};

inline bool operator==(const MESK_GUID& a, const MESK_GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof(a.Data4)) == 0 && a.Qualifier == b.Qualifier;
}

// Hashes all 20 bytes; ids that differ in one number (counted ids, copies
// on other layers) still spread over the buckets.
struct SGuidHash
{
    size_t operator()(const MESK_GUID& id) const
    {
        uint64_t data4;
        std::memcpy(&data4, id.Data4, sizeof(data4));
        const uint64_t head = (uint64_t(id.Data1) << 32) | (uint64_t(id.Data2) << 16) | id.Data3;
        uint64_t h = (head ^ (uint64_t(id.Qualifier) << 7)) * 0x9E3779B97F4A7C15ull;
        h ^= data4 + (h << 6) + (h >> 2);
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return static_cast<size_t>(h);
    }
};

namespace GuidOrder {

// Each number holds stored bytes with the first one highest, so that numbers
// compare as the bytes do.
inline uint32_t Swap32(uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

inline uint16_t Swap16(uint16_t v)
{
    return static_cast<uint16_t>((v >> 8) | (v << 8));
}

// Stored bytes 0 to 7: the three numbers, each little-endian.
inline uint64_t Head(const MESK_GUID& id)
{
    return (uint64_t(Swap32(id.Data1)) << 32) | (uint64_t(Swap16(id.Data2)) << 16) | Swap16(id.Data3);
}

// Stored bytes 8 to 15: Data4 as it is.
inline uint64_t Middle(const MESK_GUID& id)
{
    uint64_t v;
    std::memcpy(&v, id.Data4, sizeof(v));
    if constexpr (std::endian::native == std::endian::little)
        v = (uint64_t(Swap32(uint32_t(v))) << 32) | Swap32(uint32_t(v >> 32));
    return v;
}

} // namespace GuidOrder

// Byte-wise order of the stored form, compared as three numbers; every
// registry keyed by id uses it, and the order reaches files and lists.
inline bool operator<(const MESK_GUID& a, const MESK_GUID& b)
{
    const uint64_t headA = GuidOrder::Head(a);
    const uint64_t headB = GuidOrder::Head(b);
    if (headA != headB)
        return headA < headB;
    const uint64_t middleA = GuidOrder::Middle(a);
    const uint64_t middleB = GuidOrder::Middle(b);
    if (middleA != middleB)
        return middleA < middleB;
    return GuidOrder::Swap32(a.Qualifier) < GuidOrder::Swap32(b.Qualifier);
}

// Old-to-new ids, as map loads and cloning build them.
using GuidMap = std::map<MESK_GUID, MESK_GUID>;

} // namespace Kelvo
