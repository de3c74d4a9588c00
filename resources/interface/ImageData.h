// Decoded images as the resources subsystem's decoders return them, and the
// slots through which those decoders are reached.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IStreamReader;

// Pixels row after row from the top, without padding.
struct SImageData
{
    int width = 0;
    int height = 0;
    // Bytes of the pixel buffer.
    int dataSize = 0;
    int bytesPerPixel = 0;
    std::string formatName;
    int count = 0;
    float dpi = 0.0f;
    std::vector<uint8_t> pixels;
};

using ImageDecoder = std::function<std::shared_ptr<SImageData>(std::shared_ptr<IStreamReader> stream)>;

// Installed by the resources subsystem (tests install their own); an empty
// slot decodes nothing.
struct SImageDecoders
{
    // 3 bytes per pixel, format "JPEG"; empty when the data does not decode.
    ImageDecoder m_LoadJpegImage;
    // 4 bytes per pixel (red, green, blue, alpha), format "PNG".
    ImageDecoder m_LoadPngImage;
    ImageDecoder m_LoadBmpImage;
    ImageDecoder m_LoadDdsImage;
};

inline SImageDecoders& ImageDecoders()
{
    static SImageDecoders decoders;
    return decoders;
}

} // namespace Kelvo
