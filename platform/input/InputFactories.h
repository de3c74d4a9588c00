// Lets the engine core make the input service.
#pragma once

namespace Kelvo {

// Installs the input maker among the engine creation hooks; the program's
// list of subsystems calls it before the engine is created. The service also
// needs the widget input manager's maker, which the widget input installs.
void InstallInputFactories();

} // namespace Kelvo
