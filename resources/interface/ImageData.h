// Decoded images as the resources subsystem's decoders return them, and the
// slots through which those decoders are reached.
#pragma once

#include "resources/interface/PixelBytes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IStreamReader;

// The size and kind of an image, as the header reader gives it. Records are
// kept in shared pointers, and a decoded image may be released through its
// header.
struct SImageHeader
{
    virtual ~SImageHeader() = default;

    int width = 0;
    int height = 0;
    // Bytes of the pixel buffer; the header reader gives width x height x 4.
    int dataSize = 0;
    int bytesPerPixel = 0;
    std::string formatName;
    int count = 0;
    // Set by the header reader only.
    float dpi = 0.0f;
};

// Pixels row after row from the top, without padding, not premultiplied:
// 4 bytes per pixel are alpha, red, green, blue; 3 are red, green, blue.
struct SImageData : SImageHeader
{
    CPixelBytes pixels;
};

using ImageDecoder = std::function<std::shared_ptr<SImageData>(std::shared_ptr<IStreamReader> stream)>;

// Installed by the resources subsystem (tests install their own); an empty
// slot decodes nothing.
struct SImageDecoders
{
    // 3 bytes per pixel, format "JPEG"; empty when the data does not decode.
    ImageDecoder m_LoadJpegImage;
    // 4 bytes per pixel (alpha, red, green, blue), format "PNG".
    ImageDecoder m_LoadPngImage;
    // 8- and 24-bit bitmaps: red, green, blue per pixel, bytesPerPixel 24.
    ImageDecoder m_LoadBmpImage;
    // A8R8G8B8, DXT1, DXT3 and DXT5: alpha, red, green, blue per pixel.
    ImageDecoder m_LoadDdsImage;
};

inline SImageDecoders& ImageDecoders()
{
    static SImageDecoders decoders;
    return decoders;
}

} // namespace Kelvo
