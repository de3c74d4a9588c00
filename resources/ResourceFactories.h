// Lets the engine reach the resources subsystem's image decoders.
#pragma once

namespace Kelvo {

// Fills the PNG and JPEG slots of ImageDecoders(); the program's list of
// subsystems calls it before the engine is created.
void InstallResourceFactories();

} // namespace Kelvo
