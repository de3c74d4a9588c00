#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/IOManager.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/MapFileSupport.h"

#include <algorithm>
#include <cstring>

namespace Kelvo::Fuzz {

// Maps loaded on the background loader's thread with a second stream of
// objects that join below the root. The first four bytes give the length of
// the map file that follows (cut to what is there); the rest is the second
// stream. The map file is read as a source document, and by path as a
// compiled map; the loaded objects are then started on that thread too.
int FuzzMapBackground(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    uint32_t length = 0;
    std::memcpy(&length, data, 4);
    const size_t mapSize = std::min<size_t>(length, size - 4);
    const uint8_t* mapFile = data + 4;
    const uint8_t* second = mapFile + mapSize;
    const size_t secondSize = size - 4 - mapSize;

    StartEngine();
    CFuzzFiles files;
    files.Put("background.meskbin", mapFile, mapSize);
    const auto loader = std::make_shared<CIOManager>();
    const std::shared_ptr<CHierarchy> fromDocument = NewFuzzMap();
    if (loader->LoadHierarchyFromStreams(fromDocument, ReadXmlDocument(BytesStream(mapFile, mapSize, "fuzz.meskmap")),
                                         BytesStream(second, secondSize, "fuzz.subtree")))
        loader->WaitUntilIdle();
    const std::shared_ptr<CHierarchy> fromFile = NewFuzzMap();
    if (loader->LoadHierarchyFromFileAndStream(fromFile, "background.meskmap",
                                               BytesStream(second, secondSize, "fuzz.subtree")))
        loader->WaitUntilIdle();
    for (const std::shared_ptr<CHierarchy>& map : {fromDocument, fromFile})
        if (loader->RunHierarchyLoadStep(map))
            loader->WaitUntilIdle();
    fromDocument->Clear();
    fromFile->Clear();
    return 0;
}

} // namespace Kelvo::Fuzz
