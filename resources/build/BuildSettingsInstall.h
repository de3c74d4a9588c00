// How the build settings plug into the engine.
#pragma once

namespace Kelvo {

// Puts the build settings classes that the engine core registers at its
// creation into the start-up class list.
void InstallBuildSettings();

} // namespace Kelvo
