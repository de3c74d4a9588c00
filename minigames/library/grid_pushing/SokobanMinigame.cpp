#include "minigames/library/grid_pushing/SokobanMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/MinigameVisibilityFields.h"
#include "minigames/library/grid_pushing/SokobanBoard.h"
#include "minigames/library/grid_pushing/SokobanObject.h"

#include <vector>

namespace Kelvo {

KELVO_REGISTER_CLASS(CSokobanMinigame, 0)

bool CSokobanMinigame::DeclareClass(CClassDeclaration<CSokobanMinigame>& c)
{
    using C = CSokobanMinigame;
    DeclareMinigameVisibilityFields<&C::m_CreateHidden, &C::m_ShowWhileStarting, &C::m_HideWhileFinishing>(c);
    return true;
}

CSokobanMinigame::CSokobanMinigame() = default;

CSokobanMinigame::~CSokobanMinigame() = default;

void CSokobanMinigame::FinishMinigame()
{
    if (m_Board)
        m_Board->Skip();
    if (m_HideWhileFinishing)
        Hide();
    CBaseMinigame::FinishMinigame();
}

void CSokobanMinigame::InitMinigame()
{
    CBaseMinigame::InitMinigame();
    FindBoard();
    if (m_Board && m_CreateHidden)
        Hide();
}

void CSokobanMinigame::FindBoard()
{
    m_Board.reset();
    std::vector<std::shared_ptr<CSokobanBoard>> boards;
    CollectDescendants(boards);
    if (!boards.empty())
        m_Board = boards.front();
}

// The board's lock is not stored, and a finished minigame is never set up
// again: a finished game loaded from a save locks its board here, else the
// puzzle would take moves once more.
void CSokobanMinigame::OnHierarchyActivated()
{
    CBaseMinigame::OnHierarchyActivated();
    if (!IsFinished())
        return;
    if (!m_Board)
        FindBoard();
    if (m_Board)
        m_Board->SetSkipping(true);
}

void CSokobanMinigame::OnMinigameStart()
{
    CBaseMinigame::OnMinigameStart();
    if (m_ShowWhileStarting)
        ShowDirect();
    // Only the first start lays the puzzle out afresh: a return to the room
    // or a loaded game goes on from the player's arrangement.
    if (IsFirstTimeStarted())
        RestartBoard();
}

void CSokobanMinigame::PerformSkip()
{
    if (m_Board)
        m_Board->Skip();
    CBaseMinigame::PerformSkip();
}

void CSokobanMinigame::ResetMinigame()
{
    RestartBoard();
}

void CSokobanMinigame::RestartBoard()
{
    if (!m_Board)
        return;
    m_Board->SetSkipping(false);
    m_Board->SetSolved(false);
    m_Board->ResetBoard();
    CSokobanObject::RaiseSokobanEvent(*m_Board, "OnReset");
}

} // namespace Kelvo
