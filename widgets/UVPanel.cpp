#include "widgets/UVPanel.h"

#include "core/reflection/ClassDeclaration.h"

#include <string>

namespace Kelvo {

KELVO_REGISTER_CLASS(CUVPanel, 0)

bool CUVPanel::DeclareClass(CClassDeclaration<CUVPanel>& c)
{
    using C = CUVPanel;
    const std::string coords = "Coords";
    c.Field<&C::m_Top>(coords + " (Top)")
        .Precision(4)
        .Step(0.05f)
        .Describe("The coordinates of the texture on the top of the frame.");
    c.Field<&C::m_Bottom>(coords + " (Bottom)")
        .Precision(4)
        .Step(0.05f)
        .Describe("The coordinates of the texture on the bottom of the frame.");
    c.Field<&C::m_Left>(coords + " (Left)")
        .Precision(4)
        .Step(0.05f)
        .Describe("The coordinates of the texture on the left of the frame.");
    c.Field<&C::m_Right>(coords + " (Right)")
        .Precision(4)
        .Step(0.05f)
        .Describe("The coordinates of the texture on the right of the frame.");
    c.Field<&C::m_NoTextureClamp>("No Texture Clamp")
        .Describe("When this flag is set, the texture will be tiled if the coordinates difference in a pair is "
                  "greater than 1.");
    return true;
}

CUVPanel::CUVPanel() = default;

CUVPanel::~CUVPanel() = default;

void CUVPanel::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    const std::shared_ptr<IGfxImage2D>& image = GetImage();
    if (!image)
        return;
    if (IsCoordsField(field))
        image->SetTexRect(m_Left, m_Top, m_Right, m_Bottom);
    else if (IsNoTextureClampField(field))
        image->SetTextureWrapped(m_NoTextureClamp);
}

bool CUVPanel::IsCoordsField(const std::shared_ptr<CClassField>& field)
{
    using C = CUVPanel;
    return IsField<&C::m_Left>(field) || IsField<&C::m_Top>(field) || IsField<&C::m_Right>(field) ||
           IsField<&C::m_Bottom>(field);
}

bool CUVPanel::IsNoTextureClampField(const std::shared_ptr<CClassField>& field)
{
    return IsField<&CUVPanel::m_NoTextureClamp>(field);
}

} // namespace Kelvo
