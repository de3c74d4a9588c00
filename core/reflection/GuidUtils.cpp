#include "core/reflection/GuidUtils.h"

#include <cstdint>
#include <cstring>

#include "core/base/TextConversions.h"
#include "core/reflection/Reference.h"
#include "core/base/Threads.h"

namespace Kelvo {

MESK_GUID NewGuid()
{
    os::SYS_GUID guid;
    CreateGuid(guid);
    MESK_GUID id;
    id.Data1 = guid.Data1;
    id.Data2 = guid.Data2;
    id.Data3 = guid.Data3;
    std::memcpy(id.Data4, guid.Data4, sizeof(id.Data4));
    return id;
}

const MESK_GUID& GetNullGuid()
{
    static const MESK_GUID s_Null{};
    return s_Null;
}

std::string GuidToString(const MESK_GUID& id)
{
    std::string text;
    GuidToString(id, text);
    return text;
}

void GuidToString(const MESK_GUID& id, std::string& out)
{
    FormatStringInto(out, "%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%i", static_cast<int32_t>(id.Data1), id.Data2, id.Data3,
                     id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                     id.Data4[7]);
}

MESK_GUID ParseGuid(const char* text)
{
    if (!text)
        return {};
    int numbers[11];
    const char* position = text;
    for (int i = 0; i < 11; ++i) {
        numbers[i] = CStringToInt(position);
        if (i < 10) {
            position = std::strchr(position, ':');
            if (!position)
                return {};
            ++position;
        }
    }
    MESK_GUID id;
    id.Data1 = static_cast<uint32_t>(numbers[0]);
    id.Data2 = static_cast<uint16_t>(numbers[1]);
    id.Data3 = static_cast<uint16_t>(numbers[2]);
    for (int i = 0; i < 8; ++i)
        id.Data4[i] = static_cast<uint8_t>(numbers[3 + i]);
    return id;
}

MESK_GUID StringToGuid(const std::string& text)
{
    return ParseGuid(text.c_str());
}

base_reference_ptr ReferenceFromText(const std::string& text)
{
    return base_reference_ptr(StringToGuid(text));
}

MESK_GUID RemapGuid(const GuidMap& table, const MESK_GUID& id)
{
    auto it = table.find(id);
    return it == table.end() ? id : it->second;
}

} // namespace Kelvo
