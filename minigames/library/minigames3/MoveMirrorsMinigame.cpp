#include "minigames/library/minigames3/MoveMirrorsMinigame.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMoveMirrorsMinigame, 0)

bool CMoveMirrorsMinigame::DeclareClass(CClassDeclaration<CMoveMirrorsMinigame>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CMoveMirrorsMGMirror, 0)

bool CMoveMirrorsMGMirror::DeclareClass(CClassDeclaration<CMoveMirrorsMGMirror>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CMoveMirrorsMGBox, 0)

bool CMoveMirrorsMGBox::DeclareClass(CClassDeclaration<CMoveMirrorsMGBox>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CMoveMirrorsMGTarget, 0)

bool CMoveMirrorsMGTarget::DeclareClass(CClassDeclaration<CMoveMirrorsMGTarget>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CMoveMirrorsMGEmiter, 0)

bool CMoveMirrorsMGEmiter::DeclareClass(CClassDeclaration<CMoveMirrorsMGEmiter>&)
{
    return true;
}

} // namespace Kelvo
