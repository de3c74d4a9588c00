// The draw list of a 2D scene: it refers to its drawables weakly.
#pragma once

#include "graphics/interface/IGfxScene.h"

namespace Kelvo {

// Scenes derive from IGfxScene virtually, so one implementation serves both.
class IGfxScene2D : public virtual IGfxScene
{
};

} // namespace Kelvo
