#include "core/reflection/MeskGuid.h"

#include <cstring>

#include "core/filesystem/ByteOrder.h"

namespace Kelvo {

void MESK_GUID::ToBytes(uint8_t out[kByteSize]) const
{
    StoreLittleEndian(Data1, out);
    StoreLittleEndian(Data2, out + 4);
    StoreLittleEndian(Data3, out + 6);
    std::memcpy(out + 8, Data4, 8);
    StoreLittleEndian(Qualifier, out + 16);
}

MESK_GUID MESK_GUID::FromBytes(const uint8_t bytes[kByteSize])
{
    MESK_GUID id;
    id.Data1 = LoadLittleEndian<uint32_t>(bytes);
    id.Data2 = LoadLittleEndian<uint16_t>(bytes + 4);
    id.Data3 = LoadLittleEndian<uint16_t>(bytes + 6);
    std::memcpy(id.Data4, bytes + 8, 8);
    id.Qualifier = LoadLittleEndian<uint32_t>(bytes + 16);
    return id;
}

bool MESK_GUID::IsNull() const
{
    return *this == MESK_GUID{};
}

} // namespace Kelvo
