// A lights-out board of toggle buttons: toggling a button flips its left,
// right, upper and lower neighbours too; solved when every button is on. The
// buttons are ordinary toggle buttons anywhere below the minigame; their rows
// and columns come from their positions, so the map needs no layout.
#pragma once

#include "minigames/framework/BaseMinigame.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CToggleButton;
struct SEventCallInfo;

class CButtonsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CButtonsMinigame, CBaseMinigame)

public:
    // Entry [row][column]; a place without a button holds an empty pointer.
    using ButtonGrid = std::vector<std::vector<std::shared_ptr<CToggleButton>>>;

    // Positions closer than this share a row or column.
    static constexpr float kCellTolerance = 10.0f;

    // Connected to every grid button's "OnButtonToggled": the sender has
    // toggled itself already; its neighbours follow without events.
    void ButtonToggled(const SEventCallInfo& call);
    // Every button of the grid is on (an empty grid is solved).
    bool IsSolved() const;
    // Every object of the named class below the minigame, placed into rows
    // and columns by its position in the minigame's space.
    void BuildButtonGrid(const std::string& className, float tolerance);
    const ButtonGrid& GetButtonGrid() const { return m_Buttons; }
    const std::vector<unsigned int>& GetResetState() const { return m_ResetState; }

    void OnLoad() override;
    void OnMinigameStart() override;
    void FinishMinigame() override;
    void PerformSkip() override;
    // The states recorded at the very first start, from the front.
    void ResetMinigame() override;

private:
    // Calls step for every button in grid order, rows from the top.
    template <class Step>
    void ForEachButton(Step step) const;
    void ConnectButtons();

    // Grows with every start; only its front is used.
    std::vector<unsigned int> m_ResetState;
    ButtonGrid m_Buttons;
};

} // namespace Kelvo
