#include "effects/cloth/ClothMesh.h"

#include "effects/cloth/VertexImage.h"

#include "core/hierarchy/HierarchyObject2D.h"
#include "graphics/interface/IGfxObject.h"

namespace Kelvo {

void CClothMesh::Create(CHierarchyObject2D& owner)
{
    Release(owner);
    m_Drawable = owner.CreateAnimatedCustom2D();
    if (m_Drawable)
        m_VertexImage = std::make_shared<CVertexImage>(m_Drawable);
}

void CClothMesh::Release(CHierarchyObject2D& owner)
{
    m_VertexImage.reset();
    if (m_Drawable) {
        owner.RemoveGfxObject(m_Drawable);
        m_Drawable.reset();
    }
}

void CClothMesh::Configure(const std::string& texture, int32_t blendMode, bool visible)
{
    if (!m_Drawable)
        return;
    m_Drawable->SetTexture(texture);
    m_Drawable->SetBlendMode(blendMode);
    m_Drawable->SetVisible(visible);
}

void CClothMesh::KeepAnimating()
{
    if (m_Drawable && !m_Drawable->IsAnimationPlaying())
        m_Drawable->PlayAnimation(true);
}

void CClothMesh::PrepareRender(bool visible, const color& tint)
{
    if (!m_VertexImage || !m_Drawable)
        return;
    m_Drawable->SetVisible(visible);
    m_Drawable->SetColor(tint);
}

} // namespace Kelvo
