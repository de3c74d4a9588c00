#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/MapFileSupport.h"

#include <vector>

namespace Kelvo::Fuzz {

// The bytes as a map file loaded below an object of an existing map, as a
// map joins another: in the source, compiled and subtree forms (each form
// refuses the others' bytes early). What loaded is saved again.
int FuzzMapBelowParent(const uint8_t* data, size_t size)
{
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    CFuzzFiles files;
    files.Put("below.meskmap", data, size);
    files.Put("below.meskbin", data, size);
    const std::shared_ptr<CHierarchyObject> parent =
        map->CreateObjectEx("Parent", "CHierarchyObject2D", map->GetRoot());
    // The map is not opened for editing, so the compiled file is preferred.
    map->LoadMap("below.meskmap", parent);
    map->LoadSourceDocument(ReadXmlDocument(BytesStream(data, size, "below.meskmap")), parent);
    map->LoadObjectsFromMemory(BytesStream(data, size, "below.subtree"), parent);
    std::vector<uint8_t> saved;
    map->SaveBinary(std::make_shared<CMemoryStreamWriter>(&saved));
    map->Clear();
    return 0;
}

} // namespace Kelvo::Fuzz
