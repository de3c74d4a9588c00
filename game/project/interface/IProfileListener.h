// What the profile manager asks of the project that registered with it.
#pragma once

#include <cstdint>

namespace Kelvo {

class IProfileListener
{
public:
    virtual ~IProfileListener() = default;
    // Written to the profile list.
    virtual bool IsFullScreen() const = 0;
    virtual bool IsAspectCorrection() const = 0;
    // "Default Credentials": the number handed to the platform services.
    virtual int32_t GetDefaultCredentials() const = 0;
};

} // namespace Kelvo
