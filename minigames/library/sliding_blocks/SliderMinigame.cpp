#include "minigames/library/sliding_blocks/SliderMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/MinigameVisibilityFields.h"
#include "minigames/library/sliding_blocks/SliderBoard.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CSliderMinigame, 0)

bool CSliderMinigame::DeclareClass(CClassDeclaration<CSliderMinigame>& c)
{
    using C = CSliderMinigame;
    DeclareMinigameVisibilityFields<&C::m_CreateHidden, &C::m_ShowWhileStarting, &C::m_HideWhileFinishing>(c);
    return true;
}

CSliderMinigame::CSliderMinigame() = default;

CSliderMinigame::~CSliderMinigame() = default;

void CSliderMinigame::CollectBoards(const std::shared_ptr<CHierarchyObject>& object,
                                    std::vector<std::shared_ptr<CSliderBoard>>& boards)
{
    if (object)
        object->CollectDescendants(boards);
}

void CSliderMinigame::LockBoard()
{
    if (!m_Board)
        return;
    m_Board->SetLocked(true);
    m_Board->CheckSolved();
}

void CSliderMinigame::FinishMinigame()
{
    LockBoard();
    if (m_HideWhileFinishing)
        Hide();
    CBaseMinigame::FinishMinigame();
}

void CSliderMinigame::InitMinigame()
{
    m_Board.reset();
    std::vector<std::shared_ptr<CSliderBoard>> boards;
    CollectBoards(GetSelf(), boards);
    if (boards.empty())
        return;
    m_Board = boards.front();
    if (IsFirstTimeInitialized() && m_CreateHidden)
        Hide();
    // Active before any start only as a map's author left it; a game saved
    // in play comes back active and goes on from the player's arrangement.
    if (IsActive() && IsFirstTimeStarted())
        RestartBoard();
}

void CSliderMinigame::OnHierarchyActivated()
{
    CBaseMinigame::OnHierarchyActivated();
    if (IsFirstTimeStarted())
        return;
    std::vector<std::shared_ptr<CSliderBoard>> boards;
    CollectBoards(GetSelf(), boards);
    if (boards.empty())
        return;
    ResumeBoard(*boards.front());
}

// Only the first start lays the puzzle out afresh: a return to the room or a
// loaded game goes on from the player's arrangement.
void CSliderMinigame::OnMinigameStart()
{
    if (IsFirstTimeStarted()) {
        RestartBoard();
        return;
    }
    if (m_ShowWhileStarting)
        ShowDirect();
    if (m_Board)
        ResumeBoard(*m_Board);
}

void CSliderMinigame::ResumeBoard(CSliderBoard& board)
{
    board.ResumeArrangement();
    if (IsFinished()) {
        board.SetLocked(true);
        return;
    }
    // Not won yet: the next drag's test takes the win, as in play. A board
    // that stands solved from its start was never tested, and marked solved
    // here it would take no drag and never be won.
    board.SetSolved(false);
}

void CSliderMinigame::PerformSkip()
{
    LockBoard();
    CBaseMinigame::PerformSkip();
}

void CSliderMinigame::ResetMinigame()
{
    if (m_Board)
        m_Board->Reset();
}

void CSliderMinigame::RestartBoard()
{
    if (m_ShowWhileStarting)
        ShowDirect();
    ResetMinigame();
}

} // namespace Kelvo
