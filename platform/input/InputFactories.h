// Lets the engine core make the input and cursor services.
#pragma once

namespace Kelvo {

// Installs the input and cursor makers among the engine creation hooks; the
// program's list of subsystems calls it before the engine is created.
void InstallInputFactories();

} // namespace Kelvo
