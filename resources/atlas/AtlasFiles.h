// The two atlas description forms: the binary ".kelvoatlas" tree of blocks
// and the XML "AtlasData" document. Both hand every packed image to a sink as
// an entry made by one rule.
#pragma once

#include "resources/interface/IMeskAtlasManager.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Kelvo {

class CXMLSaxParser;

// One packed image.
struct atlas_data
{
    std::string texture_name;
    // x0, y0, x1, y1: fractions 0 to 1 of the atlas texture's width (x) and
    // height (y), from its left and top edges.
    AtlasRect rect{};
    bool rotated = false;
    // As shown: for a rotated image the atlas rectangle's sides exchanged.
    int32_t width = 0;
    int32_t height = 0;
    // Before any scaling for the atlas.
    int32_t original_width = 0;
    int32_t original_height = 0;
};

// The image's edges in the texture, in pixels, as both forms store them.
struct SAtlasImage
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool rotated = false;
    // Absent in binary version 1 images: the original size is then the size.
    bool hasOriginalSize = false;
    int32_t originalWidth = 0;
    int32_t originalHeight = 0;
};

using AtlasSink = std::function<void(const std::string& imageName, std::shared_ptr<atlas_data> entry)>;

std::shared_ptr<atlas_data> MakeAtlasEntry(const std::string& textureName, float textureWidth, float textureHeight,
                                           const SAtlasImage& image);

// False when the outer block is not atlas data of version 1 or does not fit
// the bytes. Blocks of another tag or version are skipped by their size; a
// block under 6 bytes or reaching past its parent ends its level.
bool ReadBinaryAtlas(const uint8_t* data, size_t size, const AtlasSink& sink);

// Reads the packs of the first "AtlasData" element; a texture that fails (a
// "Texture" with content) ends the file, and what was stored stays.
void ReadXmlAtlas(const std::shared_ptr<CXMLSaxParser>& parser, const AtlasSink& sink);

} // namespace Kelvo
