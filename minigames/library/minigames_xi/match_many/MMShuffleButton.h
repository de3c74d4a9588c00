// The button that asks the map's board for its transformation; in a
// hidden-object game it shows only while the scene's board is not busy.
#pragma once

#include "widgets/Button.h"

#include <memory>

namespace Kelvo {

class CHOInstance;
class IMinigameControl;

class CMMShuffleButton : public CButton
{
    KELVO_DECLARE_CLASS(CMMShuffleButton, CButton)

public:
    CMMShuffleButton();
    ~CMMShuffleButton() override;

    bool IsInHOGame() const { return m_InHOGame; }

    void Update(float seconds) override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    bool m_InHOGame = false;
    std::shared_ptr<CHOInstance> m_HOInstance;
    std::shared_ptr<IMinigameControl> m_LinkedMinigame;
};

} // namespace Kelvo
