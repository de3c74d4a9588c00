#include "minigames/library/collection_b/ClosedArea.h"

#include "widgets/Widget.h"

namespace Kelvo {

bool IsInClosedArea(const vec2& point, const reference_ptr<CWidget>& area)
{
    std::shared_ptr<CWidget> widget = area.Get();
    if (!widget)
        return false;
    const float width = widget->GetWidth();
    const float height = widget->GetHeight();
    if (width == 0.0f || height == 0.0f)
        return false;
    const vec2 local = widget->GlobalToLocal(point, true);
    return local.x >= 0.0f && local.y >= 0.0f && local.x <= width && local.y <= height;
}

} // namespace Kelvo
