// How the resource information tree plugs into the engine.
#pragma once

namespace Kelvo {

// Installs the maker the engine core calls for a new resource information
// manager; the program's list of subsystems calls it before the engine is
// created.
void InstallResourceInformation();

} // namespace Kelvo
