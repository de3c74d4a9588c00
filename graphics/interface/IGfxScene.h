// A scene's draw list.
#pragma once

#include <memory>

namespace Kelvo {

class IGfxObject;

class IGfxScene
{
public:
    virtual ~IGfxScene() = default;
    virtual void AddObject(std::shared_ptr<IGfxObject> object) = 0;
    virtual void RemoveObject(std::shared_ptr<IGfxObject> object) = 0;
};

} // namespace Kelvo
