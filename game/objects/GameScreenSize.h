// The size of the screen that game objects keep their texts on.
#pragma once

#include "core/base/MathTypes.h"

namespace Kelvo {

class CHierarchyObject;

// The scene size of the project that owns the object's map; the configured
// design size without such a project or while its size is unknown (zero).
vec2 GetGameScreenSize(const CHierarchyObject& object);

} // namespace Kelvo
