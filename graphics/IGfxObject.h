// Drawables of the renderer: the graphic object, its 2D form, 2D images and
// custom 2D meshes.
#pragma once

#include "core/engine/MathTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class IGfxObject
{
public:
    virtual ~IGfxObject() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void Activate() = 0;
    // Kept weakly; the parent's world matrix is applied to this object.
    virtual void SetParent(std::shared_ptr<IGfxObject> parent) = 0;
    // Low 28 bits of the render order key.
    virtual void SetRenderOrder(int32_t order) = 0;
};

class IGfxObject2D : public IGfxObject
{
public:
    virtual void SetColor(const color& tint) = 0;
    virtual void SetBlendMode(int32_t mode) = 0;
};

class IGfxImage2D : public IGfxObject2D
{
public:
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

} // namespace Kelvo
