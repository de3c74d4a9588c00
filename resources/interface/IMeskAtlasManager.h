// Texture atlases: which images live inside an atlas texture, where, and how
// their own texture coordinates map into it.
#pragma once

#include <array>
#include <memory>
#include <string>

namespace Kelvo {

// Left, top, right, bottom as fractions 0 to 1 of a texture's width and height.
using AtlasRect = std::array<float, 4>;

// An entry's rectangle for the drawing code.
struct uv_transformer
{
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    // Left to the drawing code; the atlas manager sets them to 0.
    float user[4] = {};
    bool rotated = false;
};

// Names compare ignoring the letter case of A to Z; a name without an entry
// gets each query's default and is no error.
class IMeskAtlasManager
{
public:
    virtual ~IMeskAtlasManager() = default;
    // Reads "UseAtlas" and loads the atlas definitions when enabled.
    virtual void Init() = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const std::string& imageName) = 0;
    // The atlas texture's file name; an empty text without an entry.
    virtual const std::string& GetAtlasTextureName(const std::string& imageName) = 0;
    // The entry's rectangle in its atlas; 0, 0, 1, 1 without an entry.
    virtual const AtlasRect& GetAtlasRect(const std::string& imageName) = 0;
    // The image's own rectangle "in" as a rectangle of the atlas; 0, 0, 1, 1
    // without an entry.
    virtual const AtlasRect& MapTexCoords(AtlasRect& out, const std::string& imageName, const AtlasRect& in) = 0;
    // A new record; empty without an entry.
    virtual std::shared_ptr<uv_transformer> GetEntryInfo(const std::string& imageName) = 0;
    virtual bool IsRotated(const std::string& imageName) = 0;
    // Writes the outputs only when found; textureName may be imageName itself.
    virtual bool FindEntry(const std::string& imageName, std::string& textureName, AtlasRect& rect, bool& rotated,
                           int& width, int& height, int& originalWidth, int& originalHeight) = 0;
    // Empties the entries and reads the atlas files again.
    virtual void LoadAtlases() = 0;
    // 1 in an atlas, 3 a three-part image whose middle part is, else 0.
    virtual int GetImageKind(const std::string& imageName) = 0;
    // Kind 1: the image itself; kind 3: its left, right and centre parts laid
    // side by side, overlapping by 2 pixels at each seam. Rectangles in pixels.
    virtual bool GetImagePart(const std::string& imageName, int kind, std::string (&names)[3], AtlasRect (&rects)[3],
                              int& width, int& height) = 0;
};

} // namespace Kelvo
