// The cut-scene action. Fired, it starts its "Target": a scenario between the
// HUD's black bars, a hierarchy switcher, or a cut-scene invoker and a movie
// panel. Listed under a cut-scene invoker it is never fired: it names one
// step, which the invoker reads through ICutsceneStep.
#pragma once

#include "logic/actions/ActionLogic.h"
#include "scenario/ICutsceneStep.h"
#include "widgets/Panel.h"

namespace Kelvo {

class CInvokeCutsceneAction : public CActionLogic, public ICutsceneStep
{
    KELVO_DECLARE_CLASS(CInvokeCutsceneAction, CActionLogic)

public:
    // True only for a scenario or a switcher; the invoker and panel branch
    // answers false whether or not it started something.
    bool Execute() override;
    // A hit whenever "Target" resolves; the conditions' probe answers play no part.
    bool ProbeConditions() override;

    // "Target" as a scenario.
    std::shared_ptr<CScenario> GetTargetScenario() override;
    // "Movie", else "Target" as a panel.
    std::shared_ptr<CPanel> GetMoviePanel() override;
    bool IsFullScreenElement() const override { return m_FullScreen; }

    reference_ptr<IHierarchyObject> m_Target;
    reference_ptr<CPanel> m_Movie;
    bool m_FullScreen = false;

private:
    std::shared_ptr<CHierarchyObject> ResolveTarget() const;
};

} // namespace Kelvo
