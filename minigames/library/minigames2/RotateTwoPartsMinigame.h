// Rotate two parts: the minigame and its rotating part.
// Registered with their bases only: their play is not built (ClassesWithoutLogic.h).
#pragma once

#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/ClassesWithoutLogic.h"

namespace Kelvo {

class CRotateTwoPartsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CRotateTwoPartsMinigame, CBaseMinigame)

public:
    CRotateTwoPartsMinigame() { NoteObjectWithoutLogic("CRotateTwoPartsMinigame"); }
};

class CRotatingPart : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CRotatingPart, CMinigameObject)

public:
    CRotatingPart() { NoteObjectWithoutLogic("CRotatingPart"); }
};

} // namespace Kelvo
