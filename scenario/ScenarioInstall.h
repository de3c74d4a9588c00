// How the timelines plug into the engine.
#pragma once

namespace Kelvo {

// Puts the key, track and timeline action classes, the 2D scenes and zooming
// rectangles, and the widget base and its components, into the start-up class
// list.
void InstallScenario();

// Gives widgets their hit masks through the shared cache, and empties the
// cache at engine teardown.
void InstallScenarioFactories();

} // namespace Kelvo
