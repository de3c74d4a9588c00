// The 20-byte object id by which objects find one another across maps.
#pragma once

#include <cstdint>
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

bool operator==(const MESK_GUID& a, const MESK_GUID& b);
// Byte-wise order of the stored form; every registry keyed by id uses it.
bool operator<(const MESK_GUID& a, const MESK_GUID& b);

// Old-to-new ids, as map loads and cloning build them.
using GuidMap = std::map<MESK_GUID, MESK_GUID>;

} // namespace Kelvo
