#include "game/diary/StrategyGuidePage.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/zoom/ZoomContent.h"
#include "widgets/DynamicLabel.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CStrategyGuidePopupSwitcher, 0)
KELVO_REGISTER_CLASS(CStrategyGuidePage, 0)

bool CStrategyGuidePopupSwitcher::DeclareClass(CClassDeclaration<CStrategyGuidePopupSwitcher>&)
{
    return true;
}

CStrategyGuidePopupSwitcher::CStrategyGuidePopupSwitcher() = default;

CStrategyGuidePopupSwitcher::~CStrategyGuidePopupSwitcher() = default;

void CStrategyGuidePopupSwitcher::OpenZoomContent()
{
    if (std::shared_ptr<CZoomContent> content = GetTargetContent().Get())
        content->SetTextureName(m_PopupTextureName);
    CPopupSwitcher::OpenZoomContent();
}

bool CStrategyGuidePage::DeclareClass(CClassDeclaration<CStrategyGuidePage>& c)
{
    using C = CStrategyGuidePage;
    c.Field<&C::m_TitleLabel>("Title Label");
    c.Field<&C::m_ContentLabel>("Content Label");
    c.Field<&C::m_ImagePopupSwitchers>("Image Popup Switchers");
    return true;
}

CStrategyGuidePage::CStrategyGuidePage() = default;

CStrategyGuidePage::~CStrategyGuidePage() = default;

void EndFadeOpaque(CWidget& widget)
{
    widget.StopFade();
    color whole = widget.GetColor();
    whole.a = 1.0f;
    widget.SetColor(whole);
}

namespace {

bool SetPageLabelText(const reference_ptr<CDynamicLabel>& reference, const std::string& text)
{
    std::shared_ptr<CDynamicLabel> label = reference.Get();
    if (!label)
        return false;
    label->SetText(text);
    return true;
}

bool GetPageLabelFont(const reference_ptr<CDynamicLabel>& reference, std::string& name)
{
    std::shared_ptr<CDynamicLabel> label = reference.Get();
    if (!label)
        return false;
    name = label->GetFontName();
    return true;
}

} // namespace

bool CStrategyGuidePage::SetTitleText(const std::string& text)
{
    return SetPageLabelText(m_TitleLabel, text);
}

bool CStrategyGuidePage::SetContentText(const std::string& text)
{
    return SetPageLabelText(m_ContentLabel, text);
}

bool CStrategyGuidePage::GetTitleFontName(std::string& name) const
{
    return GetPageLabelFont(m_TitleLabel, name);
}

bool CStrategyGuidePage::GetContentFontName(std::string& name) const
{
    return GetPageLabelFont(m_ContentLabel, name);
}

bool CStrategyGuidePage::SetPopupImage(size_t slot, const std::string& thumbnail, const std::string& picture)
{
    if (slot >= m_ImagePopupSwitchers.size())
        return false;
    std::shared_ptr<CStrategyGuidePopupSwitcher> switcher = m_ImagePopupSwitchers[slot].Get();
    if (!switcher)
        return false;
    if (thumbnail.empty()) {
        switcher->SetVisible(false);
        return true;
    }
    // A pick may have faded the slot out: shown again, it is shown whole.
    EndFadeOpaque(*switcher);
    switcher->SetVisible(true);
    switcher->SetPopupTextureName(picture);
    switcher->SetTextureName(thumbnail);
    return true;
}

bool CStrategyGuidePage::CanHoldText(const std::string& text)
{
    if (text.empty())
        return true;
    std::shared_ptr<CDynamicLabel> label = m_ContentLabel.Get();
    if (!label)
        return false;
    if (label->GetVerticalAlign() == 0)
        return false;
    label->SetText(text);
    const unsigned lines = label->GetLineCount();
    const bool fits =
        lines == 0 || (label->GetLineTop(0) >= 0.0f && label->GetHeight() >= label->GetLineBottom(lines - 1));
    label->SetTextKey("");
    return fits;
}

} // namespace Kelvo
