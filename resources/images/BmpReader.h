// The Windows bitmap reader: 8-bit palette and 24-bit files into red, green,
// blue, top row first. The compression field only names the format.
#pragma once

#include "resources/interface/ImageData.h"

#include <memory>

namespace Kelvo {

class IStreamReader;

// bytesPerPixel holds the bit count 24. Empty when the magic is not "BM",
// the depth is below 8 bits, the height is 0 or below (top-down files), the
// width is negative or the size is past the readers' bound. 16- and 32-bit
// files give zeroed pixels.
std::shared_ptr<SImageData> LoadBmpImage(std::shared_ptr<IStreamReader> stream);

} // namespace Kelvo
