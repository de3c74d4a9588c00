#include "game/dialogs/PageNumberLabel.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CPageNumberLabel, 0)

bool CPageNumberLabel::DeclareClass(CClassDeclaration<CPageNumberLabel>& c)
{
    using C = CPageNumberLabel;
    c.Field<&C::m_PageContainer>("Page Container");
    c.Field<&C::m_DisplayPageCount>("Display Page Count")
        .Describe("If set to true, label will add page count to displayed information. \n"
                  "Format: PageNumber / PageCount");
    c.Field<&C::m_Divider>("Divider string")
        .Describe("Custom divider string used when displaying PageCount.\n Default: ' / '  ");
    c.Function("UpdatePageNumber", &C::UpdatePageNumber);
    return true;
}

CPageNumberLabel::CPageNumberLabel() = default;
CPageNumberLabel::~CPageNumberLabel() = default;

std::shared_ptr<CPageContainer> CPageNumberLabel::GetPageContainer() const
{
    return FindPageContainer(m_PageContainer, *this);
}

void CPageNumberLabel::UpdatePageNumber()
{
    std::shared_ptr<CPageContainer> container = GetPageContainer();
    if (!container)
        return;
    std::string text = std::to_string(container->GetCurrentPage());
    if (m_DisplayPageCount)
        text += m_Divider + std::to_string(container->GetPageCount());
    // A key the dictionary lacks is shown as it is.
    SetTextKey(text);
}

void CPageNumberLabel::OnLoad()
{
    CLabel::OnLoad();
    if (IsInToolsMap())
        return;
    if (std::shared_ptr<CPageContainer> container = GetPageContainer())
        container->ConnectTriggerOnce("OnShowNewPage", LockSelf(), "UpdatePageNumber");
    UpdatePageNumber();
}

void CPageNumberLabel::OnHierarchyActivated()
{
    CLabel::OnHierarchyActivated();
    UpdatePageNumber();
}

void CPageNumberLabel::CollectFontTexts(FontTextList& texts)
{
    CLabel::CollectFontTexts(texts);
    texts.emplace_back(GetFontName(), "0123456789 /");
    texts.emplace_back(GetFontName(), m_Divider);
}

} // namespace Kelvo
