// An axis-aligned rectangle frame with a translucent fill, marking the bounds
// of an object or of a 2D scene.
#pragma once

#include "platform/input/Helper2D.h"

namespace Kelvo {

class IGfxCustom2D;

class IBoundingRectangle2D
{
public:
    virtual ~IBoundingRectangle2D() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetPosition(const vec2& position) = 0;
    virtual void SetColor(const color& colour) = 0;
    virtual int GetHelperKind() = 0;
    virtual void SetParent(std::shared_ptr<IGfxObject> parent) = 0;
    virtual void SetSize(float width, float height) = 0;
    // The fill shows only while both this and the helper's visibility are on.
    virtual void SetFillShown(bool shown) = 0;
    // Given to both drawables as their parent; the helper keeps no reference.
    virtual void SetParentObject(std::shared_ptr<IGfxObject> parent) = 0;
};

// Made hidden. Without a renderer at construction it draws nothing.
class CBoundingRectangle2D : public CHelper2D, public IBoundingRectangle2D
{
public:
    // Render orders above the base: the frame over the fill.
    static constexpr int kFrameRenderOrder = 32490;
    static constexpr int kFillRenderOrder = 32489;

    static std::shared_ptr<CBoundingRectangle2D> Create();

    CBoundingRectangle2D();
    ~CBoundingRectangle2D() override;
    CBoundingRectangle2D(const CBoundingRectangle2D&) = delete;
    CBoundingRectangle2D& operator=(const CBoundingRectangle2D&) = delete;

    void SetVisible(bool visible) override;
    void SetPosition(const vec2& position) override;
    void SetColor(const color& colour) override;
    int GetHelperKind() override;
    void SetParent(std::shared_ptr<IGfxObject> parent) override;
    void SetRenderOrderBase(int base) override;
    void AttachToScene(std::shared_ptr<IGfxScene> scene) override;
    void SetSize(float width, float height) override;
    void SetFillShown(bool shown) override;
    void SetParentObject(std::shared_ptr<IGfxObject> parent) override;

private:
    void Rebuild();
    void UpdateVisibility();

    bool m_Created = false;
    float m_Width = 0.0f;
    float m_Height = 0.0f;
    color m_Color{1.0f, 0.33f, 0.0f, 1.0f};
    vec2 m_Position;
    std::shared_ptr<IGfxCustom2D> m_Frame;
    std::shared_ptr<IGfxCustom2D> m_Fill;
    bool m_Built = false;
    bool m_FillShown = true;
    bool m_Visible = false;
};

} // namespace Kelvo
