// The drawn cursor: a 2D object that draws a cursor image at the pointer,
// used when the platform cursor cannot show a request (scaled, rotated, too
// large). The renderer draws its current drawable itself, above everything.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"

#include <map>
#include <string>

namespace Kelvo {

class CCursorObject : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CCursorObject, CHierarchyObject2D)

public:
    // False when the image is neither a file nor an atlas entry.
    virtual bool ShowImage(const std::string& imageName, const vec2& hotSpot, const vec2& scale, float rotation,
                           const color& tint);
    virtual void SetCursorVisible(bool visible);
    bool IsCursorVisible() const { return m_Shown; }
    vec2 GetImageSize() const { return {m_ImageWidth, m_ImageHeight}; }

    void Update(float seconds) override;
    void PrepareRender() override;
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;

private:
    // Puts the object where the pointer is, in window pixels.
    void FollowPointer();

    std::shared_ptr<IGfxImage2D> m_Drawable;
    std::map<std::string, std::shared_ptr<IGfxImage2D>> m_Drawables;
    bool m_Shown = false;
    float m_ImageWidth = 0.0f;
    float m_ImageHeight = 0.0f;
};

} // namespace Kelvo
