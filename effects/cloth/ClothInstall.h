// How the cloth widgets plug into the engine.
#pragma once

namespace Kelvo {

// Puts the simple and the wave cloth into the start-up class list.
void InstallCloth();

} // namespace Kelvo
