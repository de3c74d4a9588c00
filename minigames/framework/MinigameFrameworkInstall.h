// Adds the base minigame to the engine's class list.
#pragma once

namespace Kelvo {

void InstallMinigameFramework();

} // namespace Kelvo
