// How the splash screen, the overlays, the tap indicator, the dock, links
// and groups plug into the engine.
#pragma once

namespace Kelvo {

// Puts their classes into the start-up class list.
void InstallOverlays();

} // namespace Kelvo
