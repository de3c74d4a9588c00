// How the button classes plug into the engine.
#pragma once

namespace Kelvo {

// Puts the button classes into the start-up class list.
void InstallButtons();

} // namespace Kelvo
