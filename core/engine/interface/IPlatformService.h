// Platform services an application may hand to the engine core; the core
// stores the object and hands it out unchanged.
#pragma once

#include "core/engine/interface/IAchievementServices.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Kelvo {

// The platform's dashboard: what it calls when the player leaves the
// running game from it.
class IPlatformDashboard
{
public:
    virtual ~IPlatformDashboard() = default;
    // An empty callable registers none.
    virtual void SetLeaveGameCallback(std::function<void()> callback) = 0;
};

// Signs the player in with the platform's account service.
class IPlatformCredentialsHandler
{
public:
    virtual ~IPlatformCredentialsHandler() = default;
    // The done callback runs when the platform has finished.
    virtual void Authenticate(int32_t credentials, std::function<void()> done) = 0;
};

class IPlatformService
{
public:
    virtual ~IPlatformService() = default;
    // Empty on platforms without a dashboard.
    virtual std::shared_ptr<IPlatformDashboard> GetDashboard() { return {}; }
    // The handler for the project's "Default Credentials"; empty on platforms
    // without accounts.
    virtual std::shared_ptr<IPlatformCredentialsHandler> GetCredentialsHandler(int32_t) { return {}; }
    // Service kinds: 0 the platform's own store, 1 Game Center, 2 Facebook.
    // Empty where the platform has no such service.
    virtual std::shared_ptr<IOutsideService> GetService(int32_t) { return {}; }
    // Empty for a service without achievements.
    virtual std::shared_ptr<IAchievementManager> GetAchievementManager(const std::shared_ptr<IOutsideService>&)
    {
        return {};
    }
    virtual std::shared_ptr<IAchievementNotifier> GetAchievementNotifier() { return {}; }
    // The platform's back handler, asked when the back key reaches the
    // project outside a running game: whether it takes the key, and its action.
    virtual bool TakesBackKey() { return false; }
    virtual void HandleBackKey() {}
};

} // namespace Kelvo
