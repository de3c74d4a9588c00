// Adds the logic and game object classes, the key trigger, the object flight
// action and the highlight settings to the engine's class list.
// The hierarchy switcher joins them.
#pragma once

namespace Kelvo {

void InstallGameObjects();

} // namespace Kelvo
