#include "fuzz/FuzzTextures.h"

#include "fuzz/FuzzFiles.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"

namespace Kelvo::Fuzz {

void LoadFuzzTexture(IRenderer& renderer, const uint8_t* data, size_t size)
{
    CFuzzFiles files;
    files.Put("fuzz.tex", data, size);
    std::shared_ptr<ITexture> texture = renderer.LoadTexture("fuzz.tex");
    if (texture && (texture->GetWidth() == 0 || texture->GetHeight() == 0))
        __builtin_trap();
    texture.reset();
    renderer.ClearTextureCache();
}

} // namespace Kelvo::Fuzz
