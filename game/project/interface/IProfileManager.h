// Player profiles as the engine core and the device descriptions read them.
#pragma once

#include <cstdint>
#include <memory>

namespace Kelvo {

class IProfile
{
public:
    virtual ~IProfile() = default;
    virtual bool IsLeftHandedMode() = 0;
    // Counts one step of the first (content type 0) or second (1) progress
    // counter; other types count nothing.
    virtual void IncrementProgress(int32_t contentType) = 0;
    virtual void SetDifficulty(int32_t difficulty) = 0;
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
