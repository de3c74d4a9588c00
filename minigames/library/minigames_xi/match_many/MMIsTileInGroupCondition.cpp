#include "minigames/library/minigames_xi/match_many/MMIsTileInGroupCondition.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/minigames_xi/match_many/MMGem.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CMMIsTileInGroupCondition, 0)

CMMIsTileInGroupCondition::CMMIsTileInGroupCondition() = default;
CMMIsTileInGroupCondition::~CMMIsTileInGroupCondition() = default;

bool CMMIsTileInGroupCondition::DeclareClass(CClassDeclaration<CMMIsTileInGroupCondition>& c)
{
    c.Field<&CMMIsTileInGroupCondition::m_TargetTile>("Target tile");
    return true;
}

bool CMMIsTileInGroupCondition::Evaluate()
{
    std::shared_ptr<CMMTile> tile = m_TargetTile.Get();
    auto gem = tile ? std::dynamic_pointer_cast<CMMGem>(tile->GetCurrentGem()) : nullptr;
    std::shared_ptr<CMatchManyMinigame> board = gem ? gem->GetMinigame() : nullptr;
    if (!board)
        return false;
    std::vector<std::shared_ptr<CMMObject>> group;
    board->CollectMatchGroup(gem, group);
    return board->CountGroupGems(group) >= CMatchManyMinigame::kMinGroup;
}

} // namespace Kelvo
