// Visual helpers drawn into a graphic scene (bounds of objects and scenes);
// they take no input and are no part of the game's picture logic.
#pragma once

#include "core/base/MathTypes.h"

#include <memory>

namespace Kelvo {

class IGfxObject;
class IGfxScene;

class IHelper
{
public:
    virtual ~IHelper() = default;
};

// The helper operations; all do nothing here but keep the parent.
class CHelper2D : public IHelper
{
public:
    static constexpr int kHelperKind = 12;

    virtual void SetVisible(bool visible);
    virtual void SetPosition(const vec2& position);
    virtual void SetColor(const color& colour);
    virtual int GetHelperKind();
    // Kept weakly: the helper follows the object's transform.
    virtual void SetParent(std::shared_ptr<IGfxObject> parent);
    virtual void SetRenderOrderBase(int base);
    virtual void AttachToScene(std::shared_ptr<IGfxScene> scene);

protected:
    std::weak_ptr<IGfxScene> m_Scene;
    std::weak_ptr<IGfxObject> m_Parent;
};

} // namespace Kelvo
