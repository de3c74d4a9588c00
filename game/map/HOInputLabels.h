// What a tutorial step asks of the hidden-object scene that runs: to admit
// its items' labels into the tutorial's input filter entry. The running
// scene registers itself; without one no label is admitted.
#pragma once

#include <memory>

namespace Kelvo {

class IHOInputLabels
{
public:
    virtual ~IHOInputLabels() = default;
    // Adds the object linked to each of the scene's items to the allowed
    // objects of the tutorial's filter entry.
    virtual void AllowItemsInInputFilter() = 0;
};

void SetActiveHOInputLabels(const std::weak_ptr<IHOInputLabels>& labels);
// Empty while no scene is registered or it is gone.
std::shared_ptr<IHOInputLabels> GetActiveHOInputLabels();

} // namespace Kelvo
