// The image manager: images by file name, placeholders for names without a
// readable file, and the hand-over of textures made in memory or by render
// textures to those placeholders.
#pragma once

#include "graphics/GfxImage.h"
#include "graphics/GfxResourceManager.h"

#include <memory>
#include <string>

namespace Kelvo {

class IRenderTarget;

extern template class CResourceManager<CGfxImage>;

class CGfxImageManager : public CResourceManager<CGfxImage>
{
public:
    CGfxImageManager() = default;
    ~CGfxImageManager() override;

    std::shared_ptr<CGfxImage> Create(const std::string& name) override;
    std::shared_ptr<CGfxImage> CreateDefault() override;

    // These three use the name lower-cased (A to Z only).
    // Gives the image's texture to the placeholder of the name (made when
    // missing) while that placeholder has no content.
    bool AddImage(const std::string& name, const std::shared_ptr<CGfxImage>& image);
    // Gives a new render texture's texture to the placeholder of its name.
    bool BindRenderTexture(const std::string& name, const std::shared_ptr<IRenderTarget>& renderTexture);
    // Takes the content from a dynamic image that has some.
    bool ClearImage(const std::string& name);
};

} // namespace Kelvo
