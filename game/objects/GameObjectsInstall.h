// Adds the logic and game object classes, the key trigger, the object flight
// action, the highlight settings, the hierarchy switcher, the image button
// and the HUD to the engine's class list.
#pragma once

namespace Kelvo {

void InstallGameObjects();

} // namespace Kelvo
