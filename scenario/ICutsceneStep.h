// One step of a cut-scene as the invoker reads it from the action listed
// under its "Scenarios": the scenario and the movie panel to play, and
// whether the step hides everything drawn behind it. The cut-scene action
// implements it.
#pragma once

#include <memory>

namespace Kelvo {

class CPanel;
class CScenario;

class ICutsceneStep
{
public:
    virtual ~ICutsceneStep() = default;
    // Empty when the step names no scenario.
    virtual std::shared_ptr<CScenario> GetTargetScenario() = 0;
    // Empty when the step names no panel.
    virtual std::shared_ptr<CPanel> GetMoviePanel() = 0;
    virtual bool IsFullScreenElement() const = 0;
};

} // namespace Kelvo
