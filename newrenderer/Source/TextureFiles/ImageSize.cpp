#include "newrenderer/Source/TextureFiles/ImageSize.h"

#include <climits>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace Kelvo {

bool QueryImageSize(const std::uint8_t* data, std::uint32_t size, std::uint32_t& width, std::uint32_t& height)
{
    if (!data || size == 0 || size > INT_MAX)
        return false;
    int w = 0, h = 0, components = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &components) || w <= 0 || h <= 0)
        return false;
    width = static_cast<std::uint32_t>(w);
    height = static_cast<std::uint32_t>(h);
    return true;
}

} // namespace Kelvo
