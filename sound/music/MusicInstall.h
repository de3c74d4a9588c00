// How the music plugs into the engine.
#pragma once

namespace Kelvo {

// Puts the song and playlist classes into the start-up class list and
// installs the music manager's making, disabling ("NO_MUSIC") and shutdown
// among the engine creation hooks.
void InstallMusic();

} // namespace Kelvo
