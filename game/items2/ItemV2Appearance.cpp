#include "game/items2/ItemV2Appearance.h"

#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxObject.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemV2Appearance, 0)
KELVO_REGISTER_CLASS(CItemV2SimpleAppearance, 0)
KELVO_REGISTER_CLASS(CItemAppearancePreset, 0)

bool CItemV2Appearance::DeclareClass(CClassDeclaration<CItemV2Appearance>&)
{
    return true;
}

bool CItemV2SimpleAppearance::DeclareClass(CClassDeclaration<CItemV2SimpleAppearance>& c)
{
    using C = CItemV2SimpleAppearance;
    c.Field<&C::m_TextureName>("Texture Name").EditAs(FIELD_FLAG_FILE_NAME).Flags(FIELD_FLAG_MARKED);
    return true;
}

bool CItemAppearancePreset::DeclareClass(CClassDeclaration<CItemAppearancePreset>& c)
{
    using C = CItemAppearancePreset;
    c.Field<&C::m_AppearanceState>("AppearanceState").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_TextureName>("TextureName").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kItemImageFileFilter);
    c.Field<&C::m_Appearance>("Appearance");
    return true;
}

CItemV2Appearance::CItemV2Appearance() = default;

CItemV2Appearance::~CItemV2Appearance() = default;

CItemV2SimpleAppearance::CItemV2SimpleAppearance() = default;

CItemV2SimpleAppearance::~CItemV2SimpleAppearance() = default;

void CItemV2SimpleAppearance::PreloadResources(bool fromFile)
{
    CItemV2Appearance::PreloadResources(fromFile);
    // A second call replaces the drawable rather than adding one.
    if (m_Image)
        RemoveGfxObject(m_Image);
    m_Image = CreateImage2D();
    if (!m_Image)
        return;
    m_Image->SetImage(m_TextureName);
    m_Image->SetBlendMode(1);
    m_Image->SetColor(GetColor());
    m_Image->SetScale(100.0f, 100.0f);
    m_Image->SetVisible(IsVisibleInTree());
}

void CItemV2SimpleAppearance::OnLoad()
{
    CItemV2Appearance::OnLoad();
    if (!m_Image)
        return;
    m_Image->SetImage(m_TextureName);
    m_Image->SetScale(GetWidth(), GetHeight());
}

void CItemV2SimpleAppearance::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CItemV2Appearance::OnPropertyChanged(field);
    using C = CItemV2SimpleAppearance;
    if (m_Image && (IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field)))
        m_Image->SetScale(GetWidth(), GetHeight());
}

void CItemV2SimpleAppearance::SetTextureName(const std::string& name)
{
    m_TextureName = name;
    if (m_Image)
        m_Image->SetImage(name);
}

CItemAppearancePreset::CItemAppearancePreset() = default;

CItemAppearancePreset::~CItemAppearancePreset() = default;

} // namespace Kelvo
