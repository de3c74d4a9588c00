// Whether the active player profile plays on expert, where the game hides
// its helps (action markers, the hidden-object switcher's sparkle).
// Difficulty 3 is the expert setting; 2 is the older expert switch.
#pragma once

namespace Kelvo {

// False without a profile manager or an active profile.
bool IsExpertProfileActive();

} // namespace Kelvo
