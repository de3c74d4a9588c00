// Makes the toggle buttons and check boxes anywhere below it mutually
// exclusive. It draws nothing; it binds its members when it loads.
#pragma once

#include "widgets/Widget.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CCheckbox;
class CToggleButton;

class CRadioGroup : public CWidget
{
    KELVO_DECLARE_CLASS(CRadioGroup, CWidget)

public:
    CRadioGroup();
    ~CRadioGroup() override;

    // Makes the button the only toggled member and runs "OnSelectionChanged".
    void Select(const std::shared_ptr<CToggleButton>& button);
    void UncheckOthers(const CCheckbox& box);
    // Presses out every toggle-button member, with events.
    void Reset();

    void OnLoad() override;
    // Empties the member lists so that group and members do not keep each other alive.
    void Destroy() override;

    const std::vector<std::shared_ptr<CToggleButton>>& GetButtons() const { return m_Buttons; }

private:
    std::vector<std::shared_ptr<CToggleButton>> m_Buttons;
    std::vector<std::weak_ptr<CCheckbox>> m_Boxes;
};

} // namespace Kelvo
