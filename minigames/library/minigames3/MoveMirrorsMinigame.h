// Move mirrors: the minigame, its mirrors, boxes, targets and emitter.
// Registered with their bases only: their play is not built (ClassesWithoutLogic.h).
#pragma once

#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/ClassesWithoutLogic.h"

namespace Kelvo {

class CMoveMirrorsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CMoveMirrorsMinigame, CBaseMinigame)

public:
    CMoveMirrorsMinigame() { NoteObjectWithoutLogic("CMoveMirrorsMinigame"); }
};

class CMoveMirrorsMGMirror : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CMoveMirrorsMGMirror, CMinigameObject)

public:
    CMoveMirrorsMGMirror() { NoteObjectWithoutLogic("CMoveMirrorsMGMirror"); }
};

class CMoveMirrorsMGBox : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CMoveMirrorsMGBox, CMinigameObject)

public:
    CMoveMirrorsMGBox() { NoteObjectWithoutLogic("CMoveMirrorsMGBox"); }
};

class CMoveMirrorsMGTarget : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CMoveMirrorsMGTarget, CMinigameObject)

public:
    CMoveMirrorsMGTarget() { NoteObjectWithoutLogic("CMoveMirrorsMGTarget"); }
};

class CMoveMirrorsMGEmiter : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CMoveMirrorsMGEmiter, CMinigameObject)

public:
    CMoveMirrorsMGEmiter() { NoteObjectWithoutLogic("CMoveMirrorsMGEmiter"); }
};

} // namespace Kelvo
