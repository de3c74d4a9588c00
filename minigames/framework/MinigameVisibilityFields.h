// The three visibility options the grid minigames share: hidden at the first
// set-up, shown when play starts, hidden when it finishes. Each minigame
// keeps its own three bools and decides what they do.
#pragma once

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

// Declared in this order, no group and no flags; the members are passed so a
// class can keep them private.
template <auto CreateHidden, auto ShowWhileStarting, auto HideWhileFinishing, class C>
void DeclareMinigameVisibilityFields(CClassDeclaration<C>& c)
{
    c.Group("");
    c.template Field<CreateHidden>("Create hidden").Describe("Set if game by default should be hidden.");
    c.template Field<ShowWhileStarting>("Show while starting").Describe("Set to show game while staring.");
    c.template Field<HideWhileFinishing>("Hide while finishing").Describe("Set to hide gama after finishing.");
}

} // namespace Kelvo
