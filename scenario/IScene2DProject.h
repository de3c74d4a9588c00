// What 2D scenes ask of the game project that owns their map. The project
// class implements it; a map without such a project falls back to the
// scenes' own design size.
#pragma once

#include "core/base/MathTypes.h"

namespace Kelvo {

class IScene2DProject
{
public:
    virtual ~IScene2DProject() = default;
    // The display size the application chose; a zero size counts as unknown.
    virtual const vec2& GetSceneSize() const = 0;
    // The size the game is designed for: 1024, 1280 or 1366 by 768.
    virtual vec2 GetNativeResolution() const = 0;
    // The width the game is shown at: the designed width while widescreen is
    // active, else 1024.
    virtual float GetNativeWidth() const = 0;
    // The project is authored for wide screens and the display is wide.
    virtual bool IsWidescreenActive() const = 0;
    virtual bool IsSceneDeformationOverridden() const = 0;
    // While set (the in-game menu holds the game) the player neither drags nor zooms.
    virtual bool IsSwitchingMap() const = 0;
};

} // namespace Kelvo
