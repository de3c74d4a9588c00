#include "game/diary/DiaryPageNumber.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/diary/DiaryPage.h"
#include "game/diary/DiaryTab.h"

#include <vector>

namespace Kelvo {

KELVO_REGISTER_CLASS(CDiaryPageNumber, 0)

bool CDiaryPageNumber::DeclareClass(CClassDeclaration<CDiaryPageNumber>& c)
{
    using C = CDiaryPageNumber;
    c.Field<&C::m_PageNumberType>("Page number type")
        .Tag(0)
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("Select a the type of the page number.");
    c.Field<&C::m_DisplayPageCount>("Display Page Count")
        .Describe("If set to true, label will add page count to displayed information. \nFormat: PageNumber / PageCount");
    c.Field<&C::m_DividerString>("Divider String")
        .Describe("Custom divider string used when displaying PageCount.\n Default: ' / '  ");
    return true;
}

CDiaryPageNumber::CDiaryPageNumber() = default;

CDiaryPageNumber::~CDiaryPageNumber() = default;

std::string FormatDiaryPageNumber(int32_t type, int32_t index, int32_t count, bool withCount,
                                  const std::string& divider)
{
    index = index < 0 ? 0 : index;
    count = count < 1 ? 1 : count;
    int32_t number = index;
    int32_t shownCount = count;
    switch (type) {
    case 0: // the left page of a spread
        number = 2 * index + 1;
        shownCount = 2 * count;
        break;
    case 1: // the right page of a spread
        number = 2 * index + 2;
        shownCount = 2 * count;
        break;
    case 2:
        number = index + 1;
        break;
    default:
        break;
    }
    std::string text = std::to_string(number);
    if (withCount)
        text += divider + std::to_string(shownCount);
    return text;
}

void CDiaryPageNumber::FindTab()
{
    m_Tab = reference_ptr<CDiaryTab>(FindAncestorOfClass<CDiaryTab>(*this));
}

void CDiaryPageNumber::UpdateText()
{
    if (!m_Tab.Get())
        FindTab();
    std::shared_ptr<CDiaryTab> tab = m_Tab.Get();
    if (!tab)
        return;
    SetTextKey(FormatDiaryPageNumber(m_PageNumberType, tab->GetCurrentPageIndex(), tab->GetPageCount(),
                                     m_DisplayPageCount, m_DividerString));
}

void CDiaryPageNumber::CollectFontTexts(FontTextList& texts)
{
    CLabel::CollectFontTexts(texts);
    texts.emplace_back(GetFontName(), "0123456789 /");
    texts.emplace_back(GetFontName(), m_DividerString);
}

void UpdatePageNumberLabels(const std::shared_ptr<CHierarchyObject>& root)
{
    if (!root)
        return;
    std::vector<std::shared_ptr<CDiaryPageNumber>> labels;
    root->CollectDescendants(labels);
    for (const std::shared_ptr<CDiaryPageNumber>& label : labels)
        label->UpdateText();
}

} // namespace Kelvo
