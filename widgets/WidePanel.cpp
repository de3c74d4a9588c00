#include "widgets/WidePanel.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "widgets/Panel.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CWidePanel, 0)

bool CWidePanel::DeclareClass(CClassDeclaration<CWidePanel>& c)
{
    using C = CWidePanel;
    c.Group("Graphics");
    c.Field<&C::m_TextureName>("Texture Name")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .Flags(FIELD_FLAG_TEXTURE)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture for this object.");
    c.Field<&C::m_AlphaBlendMode>("Alpha Blend Mode")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("The texture will blend with the background using the selected method.");
    c.Group("");
    return true;
}

CWidePanel::CWidePanel() = default;

CWidePanel::~CWidePanel() = default;

void CWidePanel::SetTextureName(const std::string& name)
{
    if (name == m_TextureName)
        return;
    m_TextureName = name;
    NotifyPropertyChanged(FieldOf<&CWidePanel::m_TextureName>());
}

void CWidePanel::ResizeToTexture()
{
    if (!m_Image)
        return;
    const float width = m_Image->GetImageWidth();
    SetHeight(m_Image->GetImageHeight());
    SetWidth(width);
}

void CWidePanel::ConfigureEditorFields()
{
    SetNoInputForClass(*this, "CWidePanel");
}

void CWidePanel::ConfigureImage()
{
    m_Image->SetBlendMode(m_AlphaBlendMode);
    m_Image->SetColor(GetGlobalColor());
    m_Image->SetSize(GetWidth(), GetHeight());
    m_Image->SetImage(m_TextureName);
    m_Image->SetVisible(IsVisibleInTree());
}

void CWidePanel::LoadTexture()
{
    if (m_TextureName.empty())
        return;
    if (!m_Image)
        m_Image = CreateWideImage2D();
    if (m_Image)
        ConfigureImage();
}

void CWidePanel::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (!fromFile)
        LoadTexture();
}

void CWidePanel::OnLoad()
{
    CWidget::OnLoad();
    LoadTexture();
}

void CWidePanel::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    using C = CWidePanel;
    if (IsField<&C::m_TextureName>(field)) {
        if (m_TextureName.empty()) {
            if (m_Image)
                RemoveGfxObject(m_Image);
            m_Image.reset();
        } else if (m_Image) {
            m_Image->SetImage(m_TextureName);
        } else if ((m_Image = CreateWideImage2D())) {
            ConfigureImage();
        }
    }
    if (!m_Image)
        return;
    if (IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field))
        m_Image->SetSize(GetWidth(), GetHeight());
    else if (IsField<&C::m_AlphaBlendMode>(field))
        m_Image->SetBlendMode(m_AlphaBlendMode);
}

} // namespace Kelvo
