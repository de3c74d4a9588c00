// The map the project keeps as its HUD scene. A location swaps its music at
// once only while it is that map.
#pragma once

#include <memory>

namespace Kelvo {

class IHierarchy;

class IHUDSceneHolder
{
public:
    virtual ~IHUDSceneHolder() = default;
    // Empty when the project holds none.
    virtual std::shared_ptr<IHierarchy> GetHUDScene() = 0;
};

} // namespace Kelvo
