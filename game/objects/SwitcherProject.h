// What a hierarchy switcher asks of the project, which lives on a higher
// floor. The switcher finds the project through the objects themselves: the
// target node's ancestors, and the project of its own map. A project that
// does not answer leaves the switcher's fallback in force.
#pragma once

#include "game/project/interface/HierarchyInstanceSource.h"

namespace Kelvo {

// The two-tap setting of the object the project tracks.
class ITapPreviewSetting
{
public:
    virtual ~ITapPreviewSetting() = default;
    // True when the project tracks no object.
    virtual bool IsTapPreviewOn() = 0;
};

} // namespace Kelvo
