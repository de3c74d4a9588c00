// A label inside a diary tab showing the tab's current page number, with the
// page count after a divider when asked. Its type numbers the left or the
// right page of a two-page spread, one page per index, or the bare index. It
// is refreshed by the tab and the diary button, never per frame.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Label.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CDiaryTab;

class CDiaryPageNumber : public CLabel
{
    KELVO_DECLARE_CLASS(CDiaryPageNumber, CLabel)

public:
    CDiaryPageNumber();
    ~CDiaryPageNumber() override;

    // Sets the text from the tab; a label outside any tab keeps its text.
    void UpdateText();
    void FindTab();

    void CollectFontTexts(FontTextList& texts) override;

private:
    reference_ptr<CDiaryTab> m_Tab;
    int32_t m_PageNumberType = 0;
    bool m_DisplayPageCount = false;
    std::string m_DividerString = " / ";
};

// The text of a page-number label for the tab's current index and page count.
std::string FormatDiaryPageNumber(int32_t type, int32_t index, int32_t count, bool withCount,
                                  const std::string& divider);

// Refreshes every page-number label in the object's subtree.
void UpdatePageNumberLabels(const std::shared_ptr<CHierarchyObject>& root);

} // namespace Kelvo
