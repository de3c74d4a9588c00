// Hands the engine core the map file operations (project loading, the
// background loader and saver) and the editor's selection view makers.
#pragma once

namespace Kelvo {

// Engine creation calls it once; entries something else installed stay.
void InstallMapFileServices();

} // namespace Kelvo
