#include "game/map/HOInputLabels.h"

namespace Kelvo {

namespace {

std::weak_ptr<IHOInputLabels>& ActiveLabels()
{
    static std::weak_ptr<IHOInputLabels> s_Labels;
    return s_Labels;
}

} // namespace

void SetActiveHOInputLabels(const std::weak_ptr<IHOInputLabels>& labels)
{
    ActiveLabels() = labels;
}

std::shared_ptr<IHOInputLabels> GetActiveHOInputLabels()
{
    return ActiveLabels().lock();
}

} // namespace Kelvo
