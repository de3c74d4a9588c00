// Adds the achievements, their container and the achievement item panel to
// the engine's class list.
#pragma once

namespace Kelvo {

void InstallAchievements();

} // namespace Kelvo
