// How the lip-sync widget plugs into the engine.
#pragma once

namespace Kelvo {

// Puts the lip-sync widget into the start-up class list and hands the
// resource records the lip-sync file compiler.
void InstallLipsync();

} // namespace Kelvo
