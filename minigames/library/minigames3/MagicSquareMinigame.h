// Magic square: the minigame and its elements.
// Registered with their bases only: their play is not built (ClassesWithoutLogic.h).
#pragma once

#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/ClassesWithoutLogic.h"

namespace Kelvo {

class CMagicSquareMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CMagicSquareMinigame, CBaseMinigame)

public:
    CMagicSquareMinigame() { NoteObjectWithoutLogic("CMagicSquareMinigame"); }
};

class CMagicSquareMGElement : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CMagicSquareMGElement, CMinigameObject)

public:
    CMagicSquareMGElement() { NoteObjectWithoutLogic("CMagicSquareMGElement"); }
};

} // namespace Kelvo
