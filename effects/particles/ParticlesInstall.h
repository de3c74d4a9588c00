// How the particle effects plug into the engine.
#pragma once

namespace Kelvo {

// Puts the effect object and the particle-system classes of the effects'
// editor form into the start-up class list and lets engine
// creation make the effect manager.
void InstallParticles();

} // namespace Kelvo
