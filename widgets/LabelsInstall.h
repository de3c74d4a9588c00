// How the label classes plug into the engine.
#pragma once

namespace Kelvo {

// Puts the label classes into the start-up class list.
void InstallLabels();

} // namespace Kelvo
