// Lets the engine core make and release the audio device.
#pragma once

namespace Kelvo {

// Installs the audio device's maker (the DirectSound device, kind 0) and its
// releaser among the engine creation hooks; the program's list of subsystems
// calls it before the engine is created.
void InstallSoundFactories();

} // namespace Kelvo
