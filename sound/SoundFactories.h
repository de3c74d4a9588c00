// Lets the engine core make and release the audio device and the sound manager.
#pragma once

namespace Kelvo {

// Installs the audio device's maker (the DirectSound device, kind 0) and its
// releaser, and the sound manager's making, disabling ("NO_SOUND") and
// release, among the engine creation hooks; the program's list of subsystems
// calls it before the engine is created.
void InstallSoundFactories();

} // namespace Kelvo
