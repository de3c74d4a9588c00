// Player profiles as the engine core and the device descriptions read them.
#pragma once

#include <memory>

namespace Kelvo {

class IProfile
{
public:
    virtual ~IProfile() = default;
    virtual bool IsLeftHandedMode() = 0;
};

class IProfileManager
{
public:
    virtual ~IProfileManager() = default;
    // Empty when no profile is active.
    virtual std::shared_ptr<IProfile> GetActiveProfile() = 0;
    // The developer-profile flag.
    virtual bool IsCheatModeOn() = 0;
};

} // namespace Kelvo
