#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzTextures.h"

#include "newrenderer/Source/LowLevel/Null/NullRenderer.h"

namespace Kelvo::Fuzz {

// The bytes as a texture file of the null back end, which reads headers
// only: engine containers, DDS, PVR and PKM files, then any image the image
// readers' size query knows.
int FuzzNullTexture(const uint8_t* data, size_t size)
{
    cNullRenderer renderer;
    renderer.Init({}, 64, 48);
    LoadFuzzTexture(renderer, data, size);
    return 0;
}

} // namespace Kelvo::Fuzz
