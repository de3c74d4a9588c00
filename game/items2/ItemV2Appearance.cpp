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

void RemakeItemPicture(CHierarchyObject2D& object, std::shared_ptr<IGfxImage2D>& image, const std::string& texture)
{
    // A second call replaces the drawable rather than adding one.
    if (image)
        object.RemoveGfxObject(image);
    image = object.CreateImage2D();
    if (!image)
        return;
    image->SetImage(texture);
    image->SetBlendMode(1);
    image->SetColor(object.GetColor());
    image->SetScale(100.0f, 100.0f);
    image->SetVisible(object.IsVisibleInTree());
}

void RefitItemPicture(CHierarchyObject2D& object, const std::shared_ptr<IGfxImage2D>& image, const std::string& texture)
{
    if (!image)
        return;
    image->SetImage(texture);
    image->SetScale(object.GetWidth(), object.GetHeight());
}

CItemV2Appearance::CItemV2Appearance() = default;

CItemV2Appearance::~CItemV2Appearance() = default;

CItemV2SimpleAppearance::CItemV2SimpleAppearance() = default;

CItemV2SimpleAppearance::~CItemV2SimpleAppearance() = default;

void CItemV2SimpleAppearance::PreloadResources(bool fromFile)
{
    CItemV2Appearance::PreloadResources(fromFile);
    RemakeItemPicture(*this, m_Image, m_TextureName);
}

void CItemV2SimpleAppearance::OnLoad()
{
    CItemV2Appearance::OnLoad();
    RefitItemPicture(*this, m_Image, m_TextureName);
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
