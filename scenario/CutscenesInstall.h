// How cut-scenes plug into the engine.
#pragma once

namespace Kelvo {

// Puts the cut-scene invoker classes into the start-up class list.
void InstallCutscenes();

} // namespace Kelvo
