// New GUIDs for the os layer.
#pragma once

#include "platform/sys/os/Handles.h"

#include <cstdint>

namespace Kelvo::os {

// The 16-byte GUID; in streams its fields go out one by one, little-endian.
struct SYS_GUID
{
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};

    bool operator==(const SYS_GUID&) const = default;
};

// A random (version 4) GUID from the kernel's generator.
int32_t CoCreateGuid(SYS_GUID* guid);

} // namespace Kelvo::os
