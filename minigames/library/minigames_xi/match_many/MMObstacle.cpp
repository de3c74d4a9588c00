#include "minigames/library/minigames_xi/match_many/MMObstacle.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMMObstacle, 0)

CMMObstacle::CMMObstacle() = default;
CMMObstacle::~CMMObstacle() = default;

bool CMMObstacle::DeclareClass(CClassDeclaration<CMMObstacle>&)
{
    return true;
}

int32_t CMMObstacle::StartDestruction(float delay)
{
    // With no stages the last-stage test never holds: only the win breaks it.
    bool breaks = m_CurrentTexStage == GetStageCount() - 1;
    if (!breaks)
        if (std::shared_ptr<CMatchManyMinigame> board = GetMinigame())
            breaks = board->IsWinScenarioPlaying();
    if (breaks)
        return CMMObject::StartDestruction(delay);
    ++m_CurrentTexStage;
    SetTextureName(GetStageTexture(m_CurrentTexStage));
    return m_State;
}

// The piece's load shows stage 0; a saved obstacle that took hits shows the
// stage its saved hit count stands at.
void CMMObstacle::OnLoad()
{
    CMMObject::OnLoad();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || map->IsEditorHierarchy() || m_CurrentTexStage <= 0 || GetStageCount() == 0)
        return;
    SetTextureName(GetStageTexture(m_CurrentTexStage));
}

} // namespace Kelvo
