// Adds the hidden-object scene, its list and its items to the engine's class
// list and fills the slots through which the HUD, the tutorial, the
// close-ups, the 2D scenes and the conditions reach the running scene.
#pragma once

namespace Kelvo {

void InstallHiddenObjects();

} // namespace Kelvo
