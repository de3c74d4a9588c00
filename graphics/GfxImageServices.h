// What image resources need of the renderer facade besides the back end
// (graphics/GfxLowLevelAccess.h): the placeholder texture shown for images
// without one, and the engine core's atlas manager. The facade fills this in
// when it is made and empties it when it shuts down; an empty slot means
// "none".
#pragma once

#include <functional>
#include <memory>

namespace Kelvo {

class ITexture;
class IMeskAtlasManager;

struct SGfxImageServices
{
    std::function<std::shared_ptr<ITexture>()> placeholderTexture;
    std::function<std::shared_ptr<IMeskAtlasManager>()> atlasManager;
};

void SetGfxImageServices(SGfxImageServices services);

std::shared_ptr<ITexture> GetImagePlaceholderTexture();
std::shared_ptr<IMeskAtlasManager> GetImageAtlasManager();

} // namespace Kelvo
