// What the texture records ask of a 2D scene: its scene type number, in the
// numbering of SceneTypeName, and its atlas downscale factor. The 2D scene
// class implements it, so the records need not link the scene code.
#pragma once

#include <cstdint>

namespace Kelvo {

class ISceneType
{
public:
    virtual ~ISceneType() = default;
    virtual int32_t GetSceneType() const = 0;
    // The factor the scene's textures are scaled by in atlases, for the
    // running device.
    virtual float GetAtlasDownscaleFactor() = 0;
};

} // namespace Kelvo
