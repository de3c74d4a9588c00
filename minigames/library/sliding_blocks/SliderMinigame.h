// The minigame object of the sliding-block puzzle: it finds the first board
// below itself, puts its blocks back at its first start and at a reset (later
// starts go on from the player's arrangement, a loaded game's included),
// locks it on a skip and at the finish, and shows or hides itself by its
// visibility options. The board's "OnSolved" alone reports the solution: whatever the
// map wires to it finishes the minigame.
#pragma once

#include "minigames/framework/BaseMinigame.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CSliderBoard;

class CSliderMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CSliderMinigame, CBaseMinigame)

public:
    CSliderMinigame();
    ~CSliderMinigame() override;

    // Shown when asked to, then the board as on a reset.
    virtual void RestartBoard();
    std::shared_ptr<CSliderBoard> GetBoard() const { return m_Board; }
    // The object and its subtree, pre-order.
    static void CollectBoards(const std::shared_ptr<CHierarchyObject>& object,
                              std::vector<std::shared_ptr<CSliderBoard>>& boards);

    void FinishMinigame() override;
    void InitMinigame() override;
    // A game entered after its first start shows the player's arrangement,
    // a finished one's included.
    void OnHierarchyActivated() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    // The board on the player's arrangement: a finished game's locked, any
    // other's still to be won.
    void ResumeBoard(CSliderBoard& board);
    // Locked and tested: a skip leaves the blocks where they are.
    void LockBoard();

    std::shared_ptr<CSliderBoard> m_Board;
    bool m_CreateHidden = false;
    bool m_ShowWhileStarting = false;
    bool m_HideWhileFinishing = false;
};

} // namespace Kelvo
