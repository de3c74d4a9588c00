// Platform services an application may hand to the engine core; the core
// stores the object and hands it out unchanged.
#pragma once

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
    // The platform's back handler, asked when the back key reaches the
    // project outside a running game: whether it takes the key, and its action.
    virtual bool TakesBackKey() { return false; }
    virtual void HandleBackKey() {}
};

} // namespace Kelvo
