// Writers of binary atlas descriptions for the atlas tests and the fuzz seeds.
#pragma once

#include "tests/support/ByteText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo::Test {

inline std::string AtlasText(const std::string& text)
{
    return Word32(static_cast<uint32_t>(text.size())) + text;
}

// Tag, version, the whole block's size, then the content.
inline std::string AtlasBlock(uint8_t tag, uint8_t version, const std::string& content)
{
    return std::string{static_cast<char>(tag), static_cast<char>(version)} +
           Word32(static_cast<uint32_t>(content.size() + 6)) + content;
}

struct SAtlasImageSpec
{
    std::string name;
    float left, right, top, bottom;
    bool rotated = false;
    uint8_t version = 1;
    int32_t originalWidth = 0, originalHeight = 0;
};

inline std::string AtlasImageBlock(const SAtlasImageSpec& image)
{
    std::string content = AtlasText(image.name) + FloatWord(image.left) + FloatWord(image.right) +
                          FloatWord(image.top) + FloatWord(image.bottom) + std::string(1, image.rotated ? '\1' : '\0');
    if (image.version == 2)
        content += Word32(uint32_t(image.originalWidth)) + Word32(uint32_t(image.originalHeight));
    return AtlasBlock(4, image.version, content);
}

// A texture block whose count is the number of child blocks given.
inline std::string AtlasTextureBlock(const std::string& name, float width, float height,
                                     const std::vector<std::string>& images)
{
    std::string content = AtlasText(name) + FloatWord(width) + FloatWord(height) +
                          Word32(static_cast<uint32_t>(images.size()));
    for (const std::string& image : images)
        content += image;
    return AtlasBlock(3, 1, content);
}

inline std::string AtlasCountedBlock(uint8_t tag, const std::vector<std::string>& children)
{
    std::string content = Word32(static_cast<uint32_t>(children.size()));
    for (const std::string& child : children)
        content += child;
    return AtlasBlock(tag, 1, content);
}

inline std::string AtlasPackBlock(const std::vector<std::string>& textures)
{
    return AtlasCountedBlock(2, textures);
}

inline std::string AtlasFile(const std::vector<std::string>& packs)
{
    return AtlasCountedBlock(1, packs);
}

} // namespace Kelvo::Test
