// The readers of PNG and JPEG files and of their headers. Each reads the
// whole stream from its current position and decodes from memory; the
// caller picks the reader by the file name's extension.
#pragma once

#include "resources/interface/ImageData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IStreamReader;

// Alpha, red, green, blue per pixel, format "PNG"; never empty. A data size
// of 0 shows that decoding stopped before or during decompression. A file the
// decoder answers with an error code is logged once with its name and code.
std::shared_ptr<SImageData> LoadPngImage(std::shared_ptr<IStreamReader> stream);
// Red, green, blue per pixel, format "JPEG", from libjpeg-turbo; empty when
// the bytes do not decode (logged with the stream's name) or the header claims
// an image larger than a texture.
std::shared_ptr<SImageData> LoadJpegImage(std::shared_ptr<IStreamReader> stream);
// Size and horizontal resolution of a PNG or JPEG file, format "PNG"
// whatever the file is; all zero when the file is neither. Never empty.
std::shared_ptr<SImageHeader> LoadImageHeader(std::shared_ptr<IStreamReader> stream);
// The size of an image held in memory from its header alone, for JPEG (read
// by libjpeg-turbo) and every format stb_image knows but PNM and PSD; false
// when it recognises none.
bool QueryImageSize(const uint8_t* data, uint32_t size, uint32_t& width, uint32_t& height);
// The same, and for a PNG file the pixels per unit of its "pHYs" chunk along
// X and Y (the unit byte is not looked at); both 0 for other formats or
// without a well-formed chunk before the pixel data.
bool QueryImageSize(const uint8_t* data, uint32_t size, uint32_t& width, uint32_t& height, uint32_t& densityX,
                    uint32_t& densityY);

// Decodes an image held in memory, in any format stb_image knows but PNM and
// PSD (PNG with the engine's own decoder, JPEG with libjpeg-turbo), into red,
// green, blue and alpha bytes per pixel; false when it does not decode or its
// header claims an image larger than a texture. A JPEG file that does not
// decode is logged with the name given.
bool DecodeImageRgba(const uint8_t* data, uint32_t size, uint32_t& width, uint32_t& height,
                     std::vector<uint8_t>& pixels, const std::string& fileName = std::string());

} // namespace Kelvo
