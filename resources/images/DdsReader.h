// The DDS reader for the CPU: uncompressed A8R8G8B8 and the DXT1, DXT3 and
// DXT5 block formats, the first level only, into alpha, red, green, blue.
#pragma once

#include "resources/interface/ImageData.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class IStreamReader;

// Empty when the magic is not "DDS " or the size is past the readers' bound.
// Another layout keeps its zeroed pixels and an empty format name; count is
// the header's mipmap count plus one.
std::shared_ptr<SImageData> LoadDdsImage(std::shared_ptr<IStreamReader> stream);

// One 4 x 4 block into 16 pixels of alpha, red, green, blue, row by row:
// 8 bytes for "DXT1", 16 for "DXT3" and "DXT5" (alpha first).
void DecodeDxtBlock(uint32_t fourCC, const uint8_t* block, uint8_t (&pixels)[16][4]);

} // namespace Kelvo
