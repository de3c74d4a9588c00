#include "platform/sys/os/Guid.h"

#include <cerrno>

#include <sys/random.h>

namespace Kelvo::os {

int32_t CoCreateGuid(SYS_GUID* guid)
{
    if (!guid)
        return E_FAIL;
    uint8_t bytes[16];
    size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return E_FAIL;
        }
        got += static_cast<size_t>(n);
    }
    guid->Data1 = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                  static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    guid->Data2 = static_cast<uint16_t>(bytes[4] | bytes[5] << 8);
    // Version 4 in the top nibble of Data3, variant 10 in the top bits of Data4[0].
    guid->Data3 = static_cast<uint16_t>(((bytes[6] | bytes[7] << 8) & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i)
        guid->Data4[i] = bytes[8 + i];
    guid->Data4[0] = static_cast<uint8_t>((guid->Data4[0] & 0x3F) | 0x80);
    return S_OK;
}

} // namespace Kelvo::os
