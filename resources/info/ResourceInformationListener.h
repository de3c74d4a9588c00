// Observer of the resource information managers. A manager keeps plain,
// unowned pointers, in registration order, and calls them on its caller's
// thread while it works.
#pragma once

#include <string>

namespace Kelvo {

class IResourceInformationListener
{
public:
    virtual ~IResourceInformationListener() = default;
    // What the value means is each manager's own.
    virtual void OnProgress(float value) = 0;
    virtual void OnFinished() = 0;
    virtual void OnStarted() = 0;
    virtual void OnMessage(const std::string& text) = 0;
};

} // namespace Kelvo
