// How the panel classes plug into the engine.
#pragma once

namespace Kelvo {

// Puts the panel, UV panel, wide panel and fader classes into the start-up class list.
void InstallPanels();

} // namespace Kelvo
