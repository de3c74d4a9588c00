// One picture slot of a piece: an image drawable made on first use with the
// piece's blend mode, tint, size, drawing order and visibility.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

// A name shows that texture, making the image when the slot is empty (tinted
// by the owner's global colour times the image colour, sized like the owner,
// drawn right above it, visible as the owner is in its tree); an empty name
// detaches and releases the image.
void UpdateImageSlot(CHierarchyObject2D& owner, std::shared_ptr<IGfxImage2D>& image, const std::string& textureName,
                     int32_t blendMode, const color& imageColor);

// A roll from the current picture up to the next with the part still to go
// (1 down to 0): the current picture's lower part fills the top of the
// width x height frame, the next picture's upper part the rest below it.
void LayOutImageRoll(const std::shared_ptr<IGfxImage2D>& current, const std::shared_ptr<IGfxImage2D>& next,
                     float width, float height, float remaining);

} // namespace Kelvo
