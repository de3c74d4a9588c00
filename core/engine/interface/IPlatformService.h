// Platform services an application may hand to the engine core; the core
// stores the object and hands it out unchanged.
#pragma once

namespace Kelvo {

class IPlatformService
{
public:
    virtual ~IPlatformService() = default;
};

} // namespace Kelvo
