#include "game/map/MapHintSource.h"

namespace Kelvo {

namespace {

std::weak_ptr<IMapHintSource>& MapHintSlot()
{
    static std::weak_ptr<IMapHintSource> s_Source;
    return s_Source;
}

} // namespace

void SetMapHintSource(const std::weak_ptr<IMapHintSource>& source)
{
    MapHintSlot() = source;
}

std::shared_ptr<IMapHintSource> GetMapHintSource()
{
    return MapHintSlot().lock();
}

} // namespace Kelvo
