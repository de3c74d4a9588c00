#include "scenario/TextureOverlay.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "widgets/WidgetImage.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CTextureOverlay, 0)

namespace {

constexpr float kFadeTestStep = 0.05f;

float& FadeTestPhase()
{
    static float s_Phase = 0.0f;
    return s_Phase;
}

} // namespace

bool CTextureOverlay::DeclareClass(CClassDeclaration<CTextureOverlay>& c)
{
    using C = CTextureOverlay;
    const std::string coords = "Coords";
    c.Field<&C::m_TextureName>("Texture Name")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture for this object.");
    c.Field<&C::m_AlphaBlendMode>("Alpha Blend Mode")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("The texture will blend with the background using the selected method.");
    c.Field<&C::m_ColorTexture>("Color texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a color texture for this object.");
    c.Field<&C::m_CoordTop>(coords + " (Top)").Precision(4).Step(0.05f).Describe("Texture coordinates");
    c.Field<&C::m_CoordBottom>(coords + " (Bottom)").Precision(4).Step(0.05f).Describe("Texture coordinates");
    c.Field<&C::m_CoordLeft>(coords + " (Left)").Precision(4).Step(0.05f).Describe("Texture coordinates");
    c.Field<&C::m_CoordRight>(coords + " (Right)").Precision(4).Step(0.05f).Describe("Texture coordinates");
    c.Function("FadeTest", &C::FadeTest);
    return true;
}

CTextureOverlay::CTextureOverlay() = default;

CTextureOverlay::~CTextureOverlay() = default;

float CTextureOverlay::GetFadeTestPhase()
{
    return FadeTestPhase();
}

void CTextureOverlay::FadeTest()
{
    float& phase = FadeTestPhase();
    phase += kFadeTestStep;
    const float level = std::fabs(std::sin(phase));
    // Set by name, as an edit would, so the change is told like any other.
    if (std::shared_ptr<IProperty> property = FindProperty("Color", ""))
        property->SetColor(color{level, level, level, level});
}

void CTextureOverlay::ApplyTexRect()
{
    m_Image->SetTexRect(m_CoordLeft, m_CoordTop, m_CoordRight, m_CoordBottom);
}

void CTextureOverlay::ApplyFields()
{
    if (!m_Image)
        return;
    m_Image->SetScale(m_Width, m_Height);
    m_Image->SetImage(m_TextureName);
    m_Image->SetVisible(IsVisibleInTree());
    m_Image->SetBlendMode(m_AlphaBlendMode);
    ApplyTexRect();
    m_Image->SetColor(GetGlobalColor());
}

void CTextureOverlay::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CHierarchyObject2D::SetHierarchy(hierarchy);
    if (!m_Image)
        m_Image = CreateImage2D();
}

void CTextureOverlay::Destroy()
{
    CHierarchyObject2D::Destroy();
    m_Image.reset();
}

void CTextureOverlay::PreloadResources(bool fromFile)
{
    CHierarchyObject2D::PreloadResources(fromFile);
    if (!fromFile)
        ApplyFields();
}

void CTextureOverlay::OnLoad()
{
    CHierarchyObject2D::OnLoad();
    ApplyFields();
}

void CTextureOverlay::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    using C = CTextureOverlay;
    CHierarchyObject2D::OnPropertyChanged(field);
    if (!m_Image)
        return;
    if (IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field))
        m_Image->SetScale(m_Width, m_Height);
    else if (IsField<&C::m_TextureName>(field))
        m_Image->SetImage(m_TextureName);
    else if (IsField<&C::m_AlphaBlendMode>(field))
        m_Image->SetBlendMode(m_AlphaBlendMode);
    else if (IsField<&C::m_Color>(field))
        m_Image->SetColor(GetGlobalColor());
    else if (IsField<&C::m_CoordLeft>(field) || IsField<&C::m_CoordTop>(field) || IsField<&C::m_CoordRight>(field) ||
             IsField<&C::m_CoordBottom>(field))
        ApplyTexRect();
}

} // namespace Kelvo
