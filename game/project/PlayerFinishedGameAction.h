// The action a map fires when the player has finished the game: it unlocks
// the collector's-edition content or the extras on the active profile, marks
// the content just played finished, so it is never saved again, and deletes
// that content's save.
#pragma once

#include "logic/actions/ActionLogic.h"

namespace Kelvo {

class CPlayerFinishedGameAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CPlayerFinishedGameAction, CActionLogic)

public:
    // False without an active profile (nothing changes) or a current game
    // content (the unlocks stay); otherwise whether a save was mounted.
    bool Execute() override;

private:
    bool m_EnableCEContent = false;
    bool m_EnableExtras = false;
};

} // namespace Kelvo
