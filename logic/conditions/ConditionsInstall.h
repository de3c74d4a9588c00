// How the conditions plug into the engine.
#pragma once

namespace Kelvo {

// Puts the condition classes that the engine core registers at its creation
// into the start-up class list.
void InstallConditions();

} // namespace Kelvo
