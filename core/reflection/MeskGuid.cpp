#include "core/reflection/MeskGuid.h"

#include <cstring>

namespace Kelvo {

namespace {

void PutLittleEndian(uint8_t* out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLittleEndian(const uint8_t* in, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint32_t>(in[i]) << (8 * i);
    return value;
}

} // namespace

void MESK_GUID::ToBytes(uint8_t out[kByteSize]) const
{
    PutLittleEndian(out, Data1, 4);
    PutLittleEndian(out + 4, Data2, 2);
    PutLittleEndian(out + 6, Data3, 2);
    std::memcpy(out + 8, Data4, 8);
    PutLittleEndian(out + 16, Qualifier, 4);
}

MESK_GUID MESK_GUID::FromBytes(const uint8_t bytes[kByteSize])
{
    MESK_GUID id;
    id.Data1 = GetLittleEndian(bytes, 4);
    id.Data2 = static_cast<uint16_t>(GetLittleEndian(bytes + 4, 2));
    id.Data3 = static_cast<uint16_t>(GetLittleEndian(bytes + 6, 2));
    std::memcpy(id.Data4, bytes + 8, 8);
    id.Qualifier = GetLittleEndian(bytes + 16, 4);
    return id;
}

bool MESK_GUID::IsNull() const
{
    return *this == MESK_GUID{};
}

bool operator==(const MESK_GUID& a, const MESK_GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof(a.Data4)) == 0 && a.Qualifier == b.Qualifier;
}

bool operator<(const MESK_GUID& a, const MESK_GUID& b)
{
    uint8_t left[MESK_GUID::kByteSize];
    uint8_t right[MESK_GUID::kByteSize];
    a.ToBytes(left);
    b.ToBytes(right);
    return std::memcmp(left, right, sizeof(left)) < 0;
}

} // namespace Kelvo
