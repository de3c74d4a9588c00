// What a load hands back to a caller that asks for it: the map from the ids
// stored in the file to the fresh ids that replaced those already taken.
#pragma once

#include <memory>

#include "core/reflection/MeskGuid.h"

namespace Kelvo {

// Old id to new id; an id without an entry stands for itself.
using CGuidReplacer = GuidMap;

struct SMapLoadResult
{
    // Set by the caller when it wants the id map.
    bool m_WantIdMap = false;
    // Filled at the end of the load when asked for.
    std::shared_ptr<CGuidReplacer> m_IdMap;
};

} // namespace Kelvo
