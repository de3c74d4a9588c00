// A marker on a diary map page: shown only while the hint system finds
// something to do in one of the locations it names, and never on the two
// hardest difficulties. It checks when its parent turns visible, not again
// while the parent stays visible.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Panel.h"

#include <vector>

namespace Kelvo {

class CDiaryMapObjective : public CPanel
{
    KELVO_DECLARE_CLASS(CDiaryMapObjective, CPanel)

public:
    CDiaryMapObjective();
    ~CDiaryMapObjective() override;

    // The last location that yields a map decides; without a hint system
    // the marker keeps its visibility.
    void RefreshVisibility();

    void Update(float seconds) override;
    std::shared_ptr<CClassField> GetLegacyField(const std::string& name, const std::string& group,
                                                bool& wholeValue) override;

private:
    // Project location nodes.
    std::vector<reference_ptr<CHierarchyObject>> m_Hierarchies;
    bool m_ParentWasVisible = false;
};

} // namespace Kelvo
