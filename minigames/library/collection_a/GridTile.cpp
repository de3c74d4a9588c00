#include "minigames/library/collection_a/GridTile.h"

#include "graphics/interface/IGfxObject.h"

#include <array>

namespace Kelvo {

void CGridTile::SetSide(int side)
{
    m_Side = side;
    std::array<float, 4> uv = GetUVRect();
    if (m_GfxChanges) {
        const float width = uv[2] - uv[0];
        const float left = uv[0];
        uv[0] = left + width * 0.5f * static_cast<float>(side);
        uv[2] = left + width * 0.5f * static_cast<float>(side + 1);
    }
    if (const std::shared_ptr<IGfxImage2D>& image = GetImage())
        image->SetTexRect(uv[0], uv[1], uv[2], uv[3]);
}

void CGridTile::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CPanel::SetHierarchy(hierarchy);
    SetDynamic(true);
}

void CGridTile::OnLoad()
{
    CPanel::OnLoad();
    SetSide(m_Side);
}

void CGridTile::SetTextureName(const std::string& name)
{
    CPanel::SetTextureName(name);
    SetSide(0);
}

} // namespace Kelvo
