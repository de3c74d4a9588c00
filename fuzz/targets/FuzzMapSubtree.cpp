#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/MapLoadResult.h"

namespace Kelvo::Fuzz {

// A stored subtree, loaded below the root of an empty map.
int FuzzMapSubtree(const uint8_t* data, size_t size)
{
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    SMapLoadResult result;
    map->LoadObjectsFromStream(BytesStream(data, size, "fuzz.subtree"), map->GetRoot(), &result);
    map->Clear();
    return 0;
}

} // namespace Kelvo::Fuzz
