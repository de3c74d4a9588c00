// Mix colours: the minigame and its item object, which is picked up as any item object is.
// Registered with their bases only: their play is not built (ClassesWithoutLogic.h).
#pragma once

#include "game/items/ItemObject.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/ClassesWithoutLogic.h"

namespace Kelvo {

class CMixColorsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CMixColorsMinigame, CBaseMinigame)

public:
    CMixColorsMinigame() { NoteObjectWithoutLogic("CMixColorsMinigame"); }
};

class CMixColorsItemObject : public CItemObject
{
    KELVO_DECLARE_CLASS(CMixColorsItemObject, CItemObject)

public:
    CMixColorsItemObject() { NoteObjectWithoutLogic("CMixColorsItemObject"); }
};

} // namespace Kelvo
