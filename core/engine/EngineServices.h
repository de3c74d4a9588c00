// The engine core's own makers: the XML reader, writer and pull parser, the
// porting manager, background I/O, curves and localisation.
#pragma once

namespace Kelvo {

// Fills the core's slots among the engine creation hooks and the core's
// factories, replacing what was there; the program's list of subsystems
// calls it before the engine is created.
void InstallEngineServices();

} // namespace Kelvo
