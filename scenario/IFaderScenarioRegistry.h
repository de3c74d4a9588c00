// The project's table of screen-transition scenarios, as fader scenarios
// see it: the project implements it, the map hands the project out.
#pragma once

#include <memory>

namespace Kelvo {

class CFaderScenario;

class IFaderScenarioRegistry
{
public:
    virtual ~IFaderScenarioRegistry() = default;
    // Takes the slot of the scenario's direction and type; out-of-range pairs register nothing.
    virtual void RegisterFaderScenario(const std::shared_ptr<CFaderScenario>& scenario) = 0;
    // Clears the slot only when it holds this very scenario.
    virtual void UnregisterFaderScenario(const CFaderScenario& scenario) = 0;
    // The registered scenario's duration; 0.5 s for an empty slot.
    virtual float GetFaderDuration(int direction, int type) = 0;
};

} // namespace Kelvo
