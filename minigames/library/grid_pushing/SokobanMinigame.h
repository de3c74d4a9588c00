// The minigame object of the grid-pushing puzzle: it finds the first board
// below itself, resets it at its first start and at a reset (later starts go
// on from the player's arrangement), locks it on a skip and at the finish,
// and shows or hides itself by its visibility options. The board's
// "OnSolved" alone reports the solution: whatever the map wires to it
// finishes the minigame.
#pragma once

#include "minigames/framework/BaseMinigame.h"

#include <memory>

namespace Kelvo {

class CSokobanBoard;

class CSokobanMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CSokobanMinigame, CBaseMinigame)

public:
    CSokobanMinigame();
    ~CSokobanMinigame() override;

    std::shared_ptr<CSokobanBoard> GetBoard() const { return m_Board; }

    void FinishMinigame() override;
    void InitMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;
    void OnHierarchyActivated() override;

private:
    void FindBoard();
    // Input again, every object back and "OnReset"; "OnSolved" stays spent.
    void RestartBoard();

    std::shared_ptr<CSokobanBoard> m_Board;
    bool m_CreateHidden = false;
    bool m_ShowWhileStarting = false;
    bool m_HideWhileFinishing = false;
};

} // namespace Kelvo
