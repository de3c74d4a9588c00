// What every emitter of one simulation step shares: the effect's movement,
// its world matrix and the generation map that GenMap-shaped emitters place
// their particles on.
#pragma once

#include "core/base/MathTypes.h"

#include <memory>
#include <string>

namespace Kelvo {

class CHitmapImage;

struct SSpawnContext
{
    // The effect's movement since the previous advance, in its local space.
    vec2 m_Displacement;
    matrix4 m_WorldMatrix;
    std::string m_GenMapName;
    vec2 m_GenMapSize;

    // The step's generation map, read on first use and kept for the rest of
    // the step; nothing when the name is empty or no such file exists (asked
    // again at the next use).
    std::shared_ptr<CHitmapImage> GetGenMap();

private:
    std::shared_ptr<CHitmapImage> m_GenMap;
};

} // namespace Kelvo
