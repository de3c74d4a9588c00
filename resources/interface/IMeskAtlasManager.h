// Texture atlases: which images live inside an atlas.
#pragma once

#include <string>

namespace Kelvo {

class IMeskAtlasManager
{
public:
    virtual ~IMeskAtlasManager() = default;
    // Reads "UseAtlas" and loads the atlas definitions when enabled.
    virtual void Init() = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const std::string& imageName) = 0;
    // 1 in an atlas, 3 a three-part image whose middle part is, else 0.
    virtual int GetImageKind(const std::string& imageName) = 0;
};

} // namespace Kelvo
