#include "game/objects/SwitcherServices.h"

namespace Kelvo {

namespace {

// Main thread only, like the switchers that read it.
std::weak_ptr<IHintTemplateSource>& HintTemplateSlot()
{
    static std::weak_ptr<IHintTemplateSource> s_Slot;
    return s_Slot;
}

} // namespace

void SetHintTemplateSource(const std::weak_ptr<IHintTemplateSource>& source)
{
    HintTemplateSlot() = source;
}

std::shared_ptr<IHintTemplateSource> GetHintTemplateSource()
{
    return HintTemplateSlot().lock();
}

} // namespace Kelvo
