// Adds the logic and game object classes, comments and their presets,
// locations with their ambient and mechanics sounds, the key trigger, the
// current-location notifier, the content filters, the flick listener, the
// object flight action, the highlight settings, the hierarchy switcher, the
// image button and the HUD to the engine's class list, and hands the
// comments to their service slots.
#pragma once

namespace Kelvo {

void InstallGameObjects();

} // namespace Kelvo
