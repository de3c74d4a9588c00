// Plugs the texture information manager into engine creation.
#pragma once

namespace Kelvo {

void InstallTextureInformation();

} // namespace Kelvo
