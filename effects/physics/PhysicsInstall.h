// How the spring physics plugs into the engine.
#pragma once

namespace Kelvo {

// Puts the physics object, the bodies and the spring joint into the
// start-up class list.
void InstallPhysics();

} // namespace Kelvo
