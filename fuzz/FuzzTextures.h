// What the texture loader targets share: the bytes as a texture file of the
// engine's file system, loaded through a back end's public entry.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Kelvo {
class IRenderer;
}

namespace Kelvo::Fuzz {

// Loads the bytes as a texture file through the renderer, as the graphics
// layer asks for one by name, and lets it go again; the texture cache is
// emptied, so that the next input is read afresh. A texture that loads has
// a size.
void LoadFuzzTexture(IRenderer& renderer, const uint8_t* data, size_t size);

} // namespace Kelvo::Fuzz
