#include "widgets/CursorContextDisplay.h"

#include "core/base/WeakServiceSlot.h"

namespace Kelvo {

void SetCursorContextDisplay(const std::weak_ptr<ICursorContextDisplay>& display)
{
    WeakServiceSlot<ICursorContextDisplay>() = display;
}

std::shared_ptr<ICursorContextDisplay> GetCursorContextDisplay()
{
    return WeakServiceSlot<ICursorContextDisplay>().lock();
}

} // namespace Kelvo
