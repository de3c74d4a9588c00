// The draw list of a 2D scene: it refers to its drawables weakly.
#pragma once

#include <memory>

namespace Kelvo {

class IGfxObject;

class IGfxScene2D
{
public:
    virtual ~IGfxScene2D() = default;
    // False when the drawable is empty or already listed.
    virtual bool AddObject(std::shared_ptr<IGfxObject> object) = 0;
    // False when it is not listed.
    virtual bool RemoveObject(std::shared_ptr<IGfxObject> object) = 0;
};

} // namespace Kelvo
