// When a click on a turning piece counts: its minigame is playing (active,
// not busy with hidden-object scenarios of its own), the cursor is shown,
// and the click is a left one or a touch.
#pragma once

#include <cstdint>

namespace Kelvo {

class CBaseMinigame;

// Active and not held by its hidden-object state; false for none.
bool IsMinigamePlaying(CBaseMinigame* minigame);
// The current cursor request is visible; false without a cursor service.
bool IsCursorRequestShown();
bool IsTurningClick(int32_t kind);

} // namespace Kelvo
