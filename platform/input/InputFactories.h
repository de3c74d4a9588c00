// Lets the engine core make the input and cursor services.
#pragma once

namespace Kelvo {

// Fills the core's input and cursor factories; engine creation calls it
// before it makes the services.
void InstallInputFactories();

} // namespace Kelvo
