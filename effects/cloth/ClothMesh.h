// The drawable of a cloth widget together with the builder over it: made,
// configured, kept animating and dropped the same way by both cloths.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CHierarchyObject2D;
class CVertexImage;
class IGfxAnimatedCustom2D;

class CClothMesh
{
public:
    // Drops what there was, then makes a drawable on the owner and, when
    // that works, a builder over it.
    void Create(CHierarchyObject2D& owner);
    // Detaches the drawable from the owner and drops both.
    void Release(CHierarchyObject2D& owner);
    void Configure(const std::string& texture, int32_t blendMode, bool visible);
    // An animated texture keeps running.
    void KeepAnimating();
    void PrepareRender(bool visible, const color& tint);

    const std::shared_ptr<IGfxAnimatedCustom2D>& GetDrawable() const { return m_Drawable; }
    const std::shared_ptr<CVertexImage>& GetVertexImage() const { return m_VertexImage; }

private:
    std::shared_ptr<IGfxAnimatedCustom2D> m_Drawable;
    std::shared_ptr<CVertexImage> m_VertexImage;
};

} // namespace Kelvo
