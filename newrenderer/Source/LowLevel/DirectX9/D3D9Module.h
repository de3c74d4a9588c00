// The process's one handle of "d3d9.dll": loaded when a Direct3D 9 back end
// is made, freed when its device goes or its creation fails.
#pragma once

#include "platform/sys/d3d9/Module.h"

namespace Kelvo {

// Frees a previous handle and loads the library again; null when missing.
HMODULE LoadD3D9Module();
HMODULE GetD3D9Module();
void FreeD3D9Module();

} // namespace Kelvo
