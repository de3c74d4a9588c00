// Hands the application the makers of the two module libraries: the
// minigames' and the game's own.
#pragma once

namespace Kelvo {

void InstallGameModule();

} // namespace Kelvo
