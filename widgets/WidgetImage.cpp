#include "widgets/WidgetImage.h"

namespace Kelvo {

bool ApplyWidgetImage(CHierarchyObject2D& owner, std::shared_ptr<IGfxImage2D>& image, const std::string& fileName,
                      int32_t blendMode, const color& tint)
{
    if (fileName.empty()) {
        if (!image)
            return false;
        owner.RemoveGfxObject(image);
        image.reset();
        return true;
    }
    if (image) {
        image->SetImage(fileName);
        return false;
    }
    image = owner.CreateImage2D();
    if (!image)
        return false;
    image->SetImage(fileName);
    image->SetBlendMode(blendMode);
    image->SetColor(tint);
    image->SetScale(owner.GetWidth(), owner.GetHeight());
    image->SetRenderOrder(owner.GetRenderIndex());
    return true;
}

} // namespace Kelvo
