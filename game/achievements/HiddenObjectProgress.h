// What the finish achievements ask of a hidden-object minigame: whether its
// scene was started fresh. A minigame without this interface counts as fresh.
#pragma once

namespace Kelvo {

class IHiddenObjectProgress
{
public:
    virtual ~IHiddenObjectProgress() = default;
    // True when the scene has found items already (items left to find
    // differ from its full count).
    virtual bool HasFoundItems() = 0;
};

} // namespace Kelvo
