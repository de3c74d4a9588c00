// The state images that buttons and check boxes attach to themselves.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

// The editor's file filter of image fields.
inline constexpr const char* kWidgetImageFilter =
    "PNG (*.png);; JPG (*.jpg *.jpeg);; DDS (*.dds);; MESK image (*.meskimage);;All image formats (*.dds *.jpg "
    "*.jpeg *.png)";

// A name replaces the picture of an existing image or makes one covering the
// owner; an empty name detaches and releases it. True when an image was made
// or released, so that the owner can choose what to show again.
bool ApplyWidgetImage(CHierarchyObject2D& owner, std::shared_ptr<IGfxImage2D>& image, const std::string& fileName,
                      int32_t blendMode, const color& tint);

} // namespace Kelvo
