// Visit once: the minigame, its slots and its token.
// Registered with their bases only: their play is not built (ClassesWithoutLogic.h).
#pragma once

#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/ClassesWithoutLogic.h"

namespace Kelvo {

class CVisitOnceMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CVisitOnceMinigame, CBaseMinigame)

public:
    CVisitOnceMinigame() { NoteObjectWithoutLogic("CVisitOnceMinigame"); }
};

class CVisitOnceMGSlot : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CVisitOnceMGSlot, CMinigameObject)

public:
    CVisitOnceMGSlot() { NoteObjectWithoutLogic("CVisitOnceMGSlot"); }
};

class CVisitOnceMGToken : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CVisitOnceMGToken, CMinigameObject)

public:
    CVisitOnceMGToken() { NoteObjectWithoutLogic("CVisitOnceMGToken"); }
};

} // namespace Kelvo
