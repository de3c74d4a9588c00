#include "graphics/GfxImageServices.h"

#include "newrenderer/Source/LowLevel/RendererResources.h"
#include "resources/interface/IMeskAtlasManager.h"

#include <utility>

namespace Kelvo {
namespace {

SGfxImageServices& ImageServices()
{
    static SGfxImageServices services;
    return services;
}

template <class T>
std::shared_ptr<T> AskImageService(const std::function<std::shared_ptr<T>()>& slot)
{
    return slot ? slot() : nullptr;
}

} // namespace

void SetGfxImageServices(SGfxImageServices services)
{
    ImageServices() = std::move(services);
}

std::shared_ptr<ITexture> GetImagePlaceholderTexture()
{
    return AskImageService(ImageServices().placeholderTexture);
}

std::shared_ptr<IMeskAtlasManager> GetImageAtlasManager()
{
    return AskImageService(ImageServices().atlasManager);
}

} // namespace Kelvo
