// Match scrollable parts: the minigame and its parts.
// Registered with their bases only: their play is not built (ClassesWithoutLogic.h).
#pragma once

#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/ClassesWithoutLogic.h"

namespace Kelvo {

class CMatchScrollablePartsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CMatchScrollablePartsMinigame, CBaseMinigame)

public:
    CMatchScrollablePartsMinigame() { NoteObjectWithoutLogic("CMatchScrollablePartsMinigame"); }
};

class CScrollablePart : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CScrollablePart, CMinigameObject)

public:
    CScrollablePart() { NoteObjectWithoutLogic("CScrollablePart"); }
};

} // namespace Kelvo
