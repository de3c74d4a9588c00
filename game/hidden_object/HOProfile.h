// The player's profile as the hidden-object scenes read it: the developer's
// cheat mode and the difficulty, through the engine core's profile manager.
#pragma once

#include <cstdint>

namespace Kelvo {

// False without a core or a profile manager.
bool IsHOCheatModeOn();
// False, the value untouched, without an active profile.
bool GetHODifficulty(int32_t& difficulty);

} // namespace Kelvo
