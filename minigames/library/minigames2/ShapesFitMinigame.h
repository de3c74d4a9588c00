// Shapes fit.
// Registered with their bases only: their play is not built (ClassesWithoutLogic.h).
#pragma once

#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/ClassesWithoutLogic.h"

namespace Kelvo {

class CShapesFitMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CShapesFitMinigame, CBaseMinigame)

public:
    CShapesFitMinigame() { NoteObjectWithoutLogic("CShapesFitMinigame"); }
};

} // namespace Kelvo
