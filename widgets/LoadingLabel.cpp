#include "widgets/LoadingLabel.h"

#include "core/base/Utf8.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "graphics/interface/IGfxFont.h"
#include "graphics/interface/IGfxObject.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CLoadingLabel, 0)

bool CLoadingLabel::DeclareClass(CClassDeclaration<CLoadingLabel>& c)
{
    using C = CLoadingLabel;
    c.Field<&C::m_TimeToChange>("Time to change");
    c.Field<&C::m_PrefixText>("Prefix text").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_ProgressText>("Progress text").EditAs(FIELD_FLAG_STRING_14);
    return true;
}

CLoadingLabel::CLoadingLabel()
{
    SetTextKey("Loading");
}

void CLoadingLabel::Update(float seconds)
{
    m_Elapsed += seconds;
    if (m_Elapsed <= m_TimeToChange)
        return;
    m_Elapsed = 0.0f;
    if (m_Step == 0)
        m_Shown = m_PrefixText;
    else
        m_Shown += Utf8Substr(m_ProgressText, m_Step - 1, 1);
    SetTextKey(m_Shown);
    m_Step = m_Step == Utf8Length(m_ProgressText) ? 0 : m_Step + 1;
}

void CLoadingLabel::OnLoad()
{
    SetTextKey(m_PrefixText);
}

void CLoadingLabel::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseLabel::OnPropertyChanged(field);
    if (IsField<&CLoadingLabel::m_PrefixText>(field))
        SetTextKey(m_PrefixText);
}

float CLoadingLabel::GetLineX(unsigned index)
{
    if (index >= m_Lines.size() || m_HorizontalAlign == HALIGN_LEFT)
        return 0.0f;
    const std::shared_ptr<IGfxText2D>& line = m_Lines[index];
    std::shared_ptr<IGfxFont> font = line->GetFont();
    const float prefix = font ? font->GetTextWidth(m_PrefixText, nullptr, nullptr) : line->GetTextWidth();
    if (m_HorizontalAlign == HALIGN_RIGHT)
        return m_Width - prefix;
    return static_cast<float>(static_cast<int32_t>((m_Width - prefix) * 0.5f));
}

} // namespace Kelvo
