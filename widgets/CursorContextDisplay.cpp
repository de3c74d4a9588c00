#include "widgets/CursorContextDisplay.h"

namespace Kelvo {

namespace {

std::weak_ptr<ICursorContextDisplay>& DisplaySlot()
{
    static std::weak_ptr<ICursorContextDisplay> s_Display;
    return s_Display;
}

} // namespace

void SetCursorContextDisplay(const std::weak_ptr<ICursorContextDisplay>& display)
{
    DisplaySlot() = display;
}

std::shared_ptr<ICursorContextDisplay> GetCursorContextDisplay()
{
    return DisplaySlot().lock();
}

} // namespace Kelvo
