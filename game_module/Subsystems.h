// The program's one list of subsystems: each plugs into the engine through its
// install function, and this calls them all. The program calls it before it
// starts the application; tests that start the engine call it too.
#pragma once

namespace Kelvo {

// Fills every installed subsystem's slots, replacing what was there.
void InstallSubsystems();

} // namespace Kelvo
