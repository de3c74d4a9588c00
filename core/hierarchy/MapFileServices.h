// Hands the engine core the map maker, the map file operations (project
// loading, the background loader and saver) and the editor's selection view
// makers.
#pragma once

namespace Kelvo {

// Fills the map's slots among the core's factories and the background I/O
// manager's map operations, replacing what was there; the program's list of
// subsystems calls it before the engine is created.
void InstallMapFileServices();

} // namespace Kelvo
