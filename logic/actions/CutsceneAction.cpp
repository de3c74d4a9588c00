#include "logic/actions/CutsceneAction.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/SwitcherTargets.h"
#include "scenario/CutsceneInvoker.h"
#include "scenario/CutsceneServices.h"
#include "scenario/Scenario.h"
#include "widgets/Panel.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CInvokeCutsceneAction, 0)

bool CInvokeCutsceneAction::DeclareClass(CClassDeclaration<CInvokeCutsceneAction>& c)
{
    using C = CInvokeCutsceneAction;
    c.Field<&C::m_Target>("Target");
    c.Field<&C::m_Movie>("Movie");
    c.Field<&C::m_FullScreen>("Treat as full screen element")
        .Describe("When selected, no objects behind object will render.");
    return true;
}

std::shared_ptr<CHierarchyObject> CInvokeCutsceneAction::ResolveTarget() const
{
    return std::dynamic_pointer_cast<CHierarchyObject>(m_Target.Get());
}

std::shared_ptr<CScenario> CInvokeCutsceneAction::GetTargetScenario()
{
    return std::dynamic_pointer_cast<CScenario>(ResolveTarget());
}

std::shared_ptr<CPanel> CInvokeCutsceneAction::GetMoviePanel()
{
    if (std::shared_ptr<CPanel> movie = m_Movie.Get())
        return movie;
    return std::dynamic_pointer_cast<CPanel>(ResolveTarget());
}

bool CInvokeCutsceneAction::ProbeConditions()
{
    return ResolveTarget() != nullptr;
}

bool CInvokeCutsceneAction::Execute()
{
    std::shared_ptr<CHierarchyObject> target = ResolveTarget();
    if (!target)
        return false;
    if (auto scenario = std::dynamic_pointer_cast<CScenario>(target)) {
        scenario->Play();
        if (std::shared_ptr<ICutsceneHud> hud = GetCutsceneHud()) {
            hud->ShowBlackbars();
            // Once: however often the action fires, the bars are hidden once.
            scenario->ConnectTriggerOnce("OnEnd", hud->GetBlackbarsObject(), "HideBlackbars");
        }
        return true;
    }
    if (auto switcher = TargetAs<ISwitchStarter>(target, "CHierarchySwitcher")) {
        switcher->SwitchToTarget();
        return true;
    }
    if (auto invoker = std::dynamic_pointer_cast<CCutsceneInvoker>(target))
        invoker->Play();
    if (std::shared_ptr<CPanel> panel = GetMoviePanel())
        panel->Play();
    return false;
}

} // namespace Kelvo
