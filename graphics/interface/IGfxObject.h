// Drawables of the renderer: the graphic object, its 2D form, 2D images and
// custom 2D meshes.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

// What places a drawable in the world: a scene object's transform.
class IGfxTransformParent
{
public:
    virtual ~IGfxTransformParent() = default;
    virtual const matrix4& GetWorldMatrix() = 0;
};

class IGfxObject
{
public:
    virtual ~IGfxObject() = default;
    virtual void SetVisible(bool visible) = 0;
    // Creates the device resources on the first call.
    virtual void Activate() = 0;
    // Releases the device resources.
    virtual void Deactivate() {}
    // Kept weakly; the parent's world matrix is applied to this object.
    virtual void SetParent(std::shared_ptr<IGfxObject> parent) = 0;
    // Kept weakly: from then on the drawable's world matrix is its own
    // transform times the object's, while the object lives.
    virtual void SetParentObject(std::shared_ptr<IGfxTransformParent>) {}
    // Low 28 bits of the render order key.
    virtual void SetRenderOrder(int32_t order) = 0;
    // Top 4 bits of the render order key; the layer dominates the order.
    virtual void SetLayer(int32_t) {}
};

class IGfxObject2D : public IGfxObject
{
public:
    virtual void SetColor(const color& tint) = 0;
    virtual void SetBlendMode(int32_t mode) = 0;
    // Advances an attached movie or stop-motion element.
    virtual void Update(float) {}
};

class IGfxImage2D : public IGfxObject2D
{
public:
    using IGfxObject2D::Update;
    virtual void SetImage(const std::string& fileName) = 0;
    virtual void Update() = 0;
    virtual float GetSourceWidth() = 0;
    virtual float GetSourceHeight() = 0;
    virtual void SetScale(float x, float y) = 0;
    virtual void PlayAnimation(bool loop) = 0;
};

class IGfxCustom2D : public IGfxObject2D
{
public:
    // Primitive type: 1 triangles, 2 lines.
    virtual void Begin(int32_t primitiveType) = 0;
    virtual void BeginUpdate() = 0;
    virtual void End() = 0;
    virtual void EndUpdate() = 0;
    virtual void AddVertex(float x, float y) = 0;
    virtual void AddColor(const color& vertexColor) = 0;
    virtual void AddIndex(uint16_t index) = 0;
    // Two triangles a-b-c and a-c-d.
    virtual void AddQuad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) = 0;
};

class IGfxText2D : public IGfxObject2D
{
};

class IGfxWideImage2D : public IGfxObject2D
{
};

class IGfxAnimatedCustom2D : public IGfxObject2D
{
};

class IGfxParticleEmitter2D : public IGfxObject2D
{
};

} // namespace Kelvo
