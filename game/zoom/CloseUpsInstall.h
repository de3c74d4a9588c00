// Adds the close-up scene, its contents, the zoom group and the zoom
// switchers to the engine's class list, and answers the 2D scenes' and the
// game objects' question which close-up is open.
#pragma once

namespace Kelvo {

void InstallCloseUps();

} // namespace Kelvo
