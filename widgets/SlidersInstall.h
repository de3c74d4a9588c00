// How the slider, pager and progress bar classes plug into the engine.
#pragma once

namespace Kelvo {

// Puts the slider, pager and progress bar classes into the start-up class list.
void InstallSliders();

} // namespace Kelvo
