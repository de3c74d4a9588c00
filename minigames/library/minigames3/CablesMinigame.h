// Cables: the minigame, its connectors, links and cable.
// Registered with their bases only: their play is not built (ClassesWithoutLogic.h).
#pragma once

#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/ClassesWithoutLogic.h"

namespace Kelvo {

class CCablesMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CCablesMinigame, CBaseMinigame)

public:
    CCablesMinigame() { NoteObjectWithoutLogic("CCablesMinigame"); }
};

class CCableConnector : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CCableConnector, CMinigameObject)

public:
    CCableConnector() { NoteObjectWithoutLogic("CCableConnector"); }
};

class CCableLink : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CCableLink, CMinigameObject)

public:
    CCableLink() { NoteObjectWithoutLogic("CCableLink"); }
};

class CPhysicsCableObject : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CPhysicsCableObject, CMinigameObject)

public:
    CPhysicsCableObject() { NoteObjectWithoutLogic("CPhysicsCableObject"); }
};

} // namespace Kelvo
