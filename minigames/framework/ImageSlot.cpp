#include "minigames/framework/ImageSlot.h"

#include "widgets/WidgetImage.h"

namespace Kelvo {

void UpdateImageSlot(CHierarchyObject2D& owner, std::shared_ptr<IGfxImage2D>& image, const std::string& textureName,
                     int32_t blendMode, const color& imageColor)
{
    const bool made = !image && !textureName.empty();
    ApplyWidgetImage(owner, image, textureName, blendMode, owner.GetGlobalColor() * imageColor);
    if (!made || !image)
        return;
    image->SetRenderOrder(owner.GetRenderIndex() + 1);
    image->SetVisible(owner.IsVisibleInTree());
}

} // namespace Kelvo
