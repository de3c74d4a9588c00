// Plugs the graphics layer into engine creation.
#pragma once

namespace Kelvo {

// Engine creation makes the renderer facade through this.
void InstallGraphics();

} // namespace Kelvo
