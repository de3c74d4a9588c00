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

void LayOutImageRoll(const std::shared_ptr<IGfxImage2D>& current, const std::shared_ptr<IGfxImage2D>& next,
                     float width, float height, float remaining)
{
    const float t = remaining;
    if (current) {
        current->SetScale(width, height * t);
        current->SetTexCoords(vec2(0.0f, 1.0f - t), vec2(1.0f, 1.0f - t), vec2(0.0f, 1.0f), vec2(1.0f, 1.0f));
    }
    if (next) {
        matrix4 below = matrix4::Identity();
        below.m[3][1] = height * t;
        next->SetTransform(below);
        next->SetScale(width, height * (1.0f - t));
        next->SetTexCoords(vec2(0.0f, 0.0f), vec2(1.0f, 0.0f), vec2(0.0f, 1.0f - t), vec2(1.0f, 1.0f - t));
    }
}

} // namespace Kelvo
