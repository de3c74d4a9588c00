// How the script actions plug into the engine.
#pragma once

namespace Kelvo {

// Puts the action classes that the engine core registers at its creation into
// the start-up class list.
void InstallActions();

} // namespace Kelvo
