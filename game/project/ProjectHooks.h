// What the engine core hands to the game's project without linking game code.
#pragma once

namespace Kelvo {

// Installs the maker slot through which project loading hands its layer to
// the loaded project, the hooks that make and release the profile manager
// and that build and release the developer console's screen, and puts the project's tree classes into the start-up class list;
// the program's list of subsystems calls it before the engine is created.
void InstallProjectHooks();

} // namespace Kelvo
