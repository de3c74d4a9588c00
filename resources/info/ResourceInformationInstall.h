// How the resource information tree and the resource report manager plug
// into the engine.
#pragma once

namespace Kelvo {

// Installs the maker the engine core calls for a new resource information
// manager and the one engine creation calls for its resource report
// manager; the program's list of subsystems calls it before the engine is
// created.
void InstallResourceInformation();

} // namespace Kelvo
