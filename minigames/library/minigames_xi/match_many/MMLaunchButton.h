// The button that opens and closes the hidden-object scene's linked board:
// shown while the scene can show it, each left click raises
// "OnMinigameActivated" or "OnMinigameDeactivated".
#pragma once

#include "widgets/Button.h"

namespace Kelvo {

class CMMLaunchButton : public CButton
{
    KELVO_DECLARE_CLASS(CMMLaunchButton, CButton)

public:
    CMMLaunchButton();
    ~CMMLaunchButton() override;

    void Update(float seconds) override;
    void OnClick(int32_t kind, const vec2& position) override;
};

} // namespace Kelvo
