// The mahjong board's reshuffle button: a click reshuffles the board, then
// the button takes no input while its use scenario and then its recharge
// scenario (stretched to "Recharge time") play.
#pragma once

#include "core/reflection/Reference.h"
#include "scenario/Scenario.h"
#include "widgets/Button.h"

#include <memory>

namespace Kelvo {

class CMahjongMinigame;

class CMahjongShuffleButton : public CButton
{
    KELVO_DECLARE_CLASS(CMahjongShuffleButton, CButton)

public:
    CMahjongShuffleButton();
    ~CMahjongShuffleButton() override;

    // The one board of the button's map; empty with none or several.
    std::shared_ptr<CMahjongMinigame> FindMinigame() const;

    void Update(float seconds) override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    float m_RechargeTime = 15.0f;
    reference_ptr<CScenario> m_RechargeScenario;
    reference_ptr<CScenario> m_UseScenario;
};

} // namespace Kelvo
