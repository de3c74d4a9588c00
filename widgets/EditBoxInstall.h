// How the edit box plugs into the engine.
#pragma once

namespace Kelvo {

// Puts the edit box into the start-up class list.
void InstallEditBox();

} // namespace Kelvo
