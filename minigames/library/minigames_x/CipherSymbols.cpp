#include "minigames/library/minigames_x/CipherSymbols.h"

#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/IHierarchy.h"

#include <algorithm>
#include <memory>

namespace Kelvo {

int32_t UsedCipherSymbolCount(int32_t stored, int32_t textures)
{
    return std::clamp(stored, 1, textures);
}

int32_t WrapCipherSymbol(int32_t symbol, int32_t count)
{
    return (symbol % count + count) % count;
}

void TakeCipherStart(const CHierarchyObject& field, bool& loadedFromSave, int32_t initial, int32_t count,
                     int32_t& current, int32_t& target)
{
    if (!loadedFromSave)
        target = current = initial;
    current = WrapCipherSymbol(current, count);
    target = WrapCipherSymbol(target, count);
    std::shared_ptr<IHierarchy> map = field.GetHierarchy();
    if (map && !map->IsEditorHierarchy())
        loadedFromSave = true;
}

} // namespace Kelvo
