#include "scenario/TextOverlay.h"

#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CTextOverlay, 0)

bool CTextOverlay::DeclareClass(CClassDeclaration<CTextOverlay>& c)
{
    using C = CTextOverlay;
    c.Field<&C::m_SpaceWidth>("Space Width").Describe("Specifies the spacing between characters.");
    c.Field<&C::m_FontName>("Font Name")
        .EditAs(FIELD_FLAG_FONT_NAME)
        .Describe("Specifies font name to use for rendering, as defined in the font script.");
    c.Field<&C::m_Caption>("Caption")
        .EditAs(FIELD_FLAG_STRING_14)
        .Describe("Select a key from the dictionary to allow this object to display localized text.");
    return true;
}

CTextOverlay::CTextOverlay() = default;

CTextOverlay::~CTextOverlay() = default;

std::string CTextOverlay::GetLocalisedCaption() const
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ILocaleSystem> locale = core ? core->GetLocaleSystem() : nullptr;
    return locale ? locale->Translate(m_Caption.c_str()) : m_Caption;
}

void CTextOverlay::FitSizeToText()
{
    SetWidth(m_Text->GetTextWidth());
    SetHeight(m_Text->GetFontHeight());
}

void CTextOverlay::ApplyFields()
{
    if (!m_Text)
        return;
    m_Text->SetText(GetLocalisedCaption());
    m_Text->SetFont(m_FontName);
    FitSizeToText();
    m_Text->SetColor(GetGlobalColor());
    m_Text->SetVisible(IsVisibleInTree());
}

void CTextOverlay::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CHierarchyObject2D::SetHierarchy(hierarchy);
    if (!m_Text)
        m_Text = CreateText2D();
}

void CTextOverlay::Destroy()
{
    CHierarchyObject2D::Destroy();
    m_Text.reset();
}

void CTextOverlay::PreloadResources(bool fromFile)
{
    CHierarchyObject2D::PreloadResources(fromFile);
    if (!fromFile)
        ApplyFields();
}

void CTextOverlay::OnLoad()
{
    CHierarchyObject2D::OnLoad();
    ApplyFields();
}

void CTextOverlay::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    using C = CTextOverlay;
    CHierarchyObject2D::OnPropertyChanged(field);
    if (!m_Text)
        return;
    if (IsField<&C::m_FontName>(field))
        m_Text->SetFont(m_FontName);
    else if (IsField<&C::m_Caption>(field))
        m_Text->SetText(GetLocalisedCaption());
    else if (IsField<&C::m_Color>(field))
        m_Text->SetColor(GetGlobalColor());
}


void CTextOverlay::Update(float seconds)
{
    CHierarchyObject2D::Update(seconds);
    // The size is the text's, whatever was set since.
    if (m_Text)
        FitSizeToText();
}

void CTextOverlay::RefreshAppearance()
{
    if (m_Text)
        m_Text->SetText(GetLocalisedCaption());
}

} // namespace Kelvo
