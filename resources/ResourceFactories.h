// Lets the engine reach the resources subsystem's image decoders, atlases and
// image description reader.
#pragma once

namespace Kelvo {

// Fills the PNG, JPEG, DDS and bitmap slots of ImageDecoders(), the atlas
// manager's maker in EngineHooks() and the image description reader's in
// MeskFactories(); the program's list of subsystems calls it before the
// engine is created.
void InstallResourceFactories();

} // namespace Kelvo
