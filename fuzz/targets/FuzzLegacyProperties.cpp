#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzTargets.h"

#include "core/hierarchy/Hierarchy.h"

namespace Kelvo::Fuzz {

// A source map whose objects carry properties of the older editors (an
// inventory slot's "Counter margin", a highlight's caption fields, a gesture
// tutorial's "Gesturename"): loaded, its objects started and run for a few
// frames, as a map of an old game is when it is entered.
int FuzzLegacyProperties(const uint8_t* data, size_t size)
{
    std::shared_ptr<CHierarchy> map = LoadFuzzSourceMap(data, size);
    map->StartObjects();
    for (int frame = 0; frame < 10; ++frame) {
        map->Update(frame == 5 ? 1.0f : 1.0f / 60.0f);
        map->PrepareRender();
    }
    map->Clear();
    return 0;
}

} // namespace Kelvo::Fuzz
