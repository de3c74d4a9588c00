// Hears about the background loads of the I/O manager. A finished load is
// reported on the loader thread.
#pragma once

#include <memory>

namespace Kelvo {

class IIOManager;

class IIOListener
{
public:
    virtual ~IIOListener() = default;
    virtual void OnLoadStarted(std::shared_ptr<IIOManager> manager) = 0;
    virtual void OnLoadNotStarted(std::shared_ptr<IIOManager> manager) = 0;
    virtual void OnLoadFinished(std::shared_ptr<IIOManager> manager) = 0;
};

} // namespace Kelvo
