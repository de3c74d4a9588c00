// Pixel layouts of generated images: 3-byte and alpha-first 4-byte copies,
// scaling and cropping of 3-byte images, and loading a JPEG or PNG file.
// Nothing here changes its input; results are new images unless an operation
// says it hands the input back.
#pragma once

#include "resources/interface/ImageData.h"

#include <memory>
#include <string>

namespace Kelvo {

// Format "RGB". Empty for an empty input; an image without pixels for a
// layout other than 3 or 4 bytes per pixel.
std::shared_ptr<SImageData> ConvertToRGB(const std::shared_ptr<SImageData>& image);
// Format "ARGB", alpha first; 3-byte pixels get an opaque alpha.
std::shared_ptr<SImageData> ConvertToARGB(const std::shared_ptr<SImageData>& image);
// Bilinear; the input itself when it is not a 3-byte image of at least 2 x 2
// pixels, when the size is invalid or when it is the input's size.
std::shared_ptr<SImageData> ResizeRGB(const std::shared_ptr<SImageData>& image, int width, int height);
// The input itself unless the rectangle is a proper part of a 3-byte image.
std::shared_ptr<SImageData> CropRGB(const std::shared_ptr<SImageData>& image, int x, int y, int width, int height);
// A ".jpg" or ".png" data file by its extension (case ignored); empty for
// any other extension, a missing file or a missing decoder.
std::shared_ptr<SImageData> LoadImageFile(const std::string& path);

} // namespace Kelvo
