// A label showing the number of its page container's current page,
// optionally followed by a divider and the page count ("3 / 7"). It follows
// every page change of the container.
#pragma once

#include "core/reflection/Reference.h"
#include "game/dialogs/PageContainer.h"
#include "widgets/Label.h"

#include <memory>
#include <string>

namespace Kelvo {

class CPageNumberLabel : public CLabel
{
    KELVO_DECLARE_CLASS(CPageNumberLabel, CLabel)

public:
    CPageNumberLabel();
    ~CPageNumberLabel() override;

    std::shared_ptr<CPageContainer> GetPageContainer() const;
    // Without a container the text stays as it is.
    void UpdatePageNumber();

    void OnLoad() override;
    void OnHierarchyActivated() override;
    void CollectFontTexts(FontTextList& texts) override;

private:
    reference_ptr<CPageContainer> m_PageContainer;
    bool m_DisplayPageCount = false;
    std::string m_Divider = " / ";
};

} // namespace Kelvo
