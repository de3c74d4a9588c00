// How the build settings plug into the engine.
#pragma once

namespace Kelvo {

// Puts the build settings classes that the engine core registers at its
// creation into the start-up class list, and installs the build system's
// maker and the setting up of the load information from a named build.
void InstallBuildSettings();

} // namespace Kelvo
