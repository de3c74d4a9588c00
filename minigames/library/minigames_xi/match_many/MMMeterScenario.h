// The meters beside the match-many board show their fill by posing a
// scenario at the matching share of its length.
#pragma once

#include <memory>

namespace Kelvo {

class CScenario;

// Poses (does not play) the scenario at its duration times the ratio; nothing for none.
void PoseScenarioAtRatio(const std::shared_ptr<CScenario>& scenario, float ratio);

} // namespace Kelvo
