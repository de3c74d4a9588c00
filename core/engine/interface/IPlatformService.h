// Platform services an application may hand to the engine core; the core
// stores the object and hands it out unchanged.
#pragma once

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

class IPlatformService
{
public:
    virtual ~IPlatformService() = default;
    // Empty on platforms without a dashboard.
    virtual std::shared_ptr<IPlatformDashboard> GetDashboard() { return {}; }
};

} // namespace Kelvo
