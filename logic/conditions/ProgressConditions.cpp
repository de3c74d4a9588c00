#include "logic/conditions/ProgressConditions.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/project/interface/HierarchyInstanceSource.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/MinigameTargets.h"
#include "logic/actions/ZoomTargets.h"
#include "logic/conditions/ConditionTargets.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMinigamePassedCondition, 0)
KELVO_REGISTER_CLASS(CHOPassedCondition, 0)
KELVO_REGISTER_CLASS(CCutscenePlayedCondition, 0)
KELVO_REGISTER_CLASS(CZoomFinishedCondition, 0)
KELVO_REGISTER_CLASS(CZoomShownCondition, 0)
KELVO_REGISTER_CLASS(CZoomCurrentlyOpenCondition, 0)
KELVO_REGISTER_CLASS(CObjectiveStateCondition, 0)
KELVO_REGISTER_CLASS(CIsLocationVisitedCondition, 0)
KELVO_REGISTER_CLASS(CIsTutorialActiveCondition, 0)
KELVO_REGISTER_CLASS(CIsTutorialFinishedCondition, 0)

namespace {

const char* const kZoomClass = "CZoomContent";
const char* const kZoomDescription = "A ZoomContent object to be checked by this condition.";
const char* const kTutorialClass = "CTutorialObject";

} // namespace

bool CMinigamePassedCondition::DeclareClass(CClassDeclaration<CMinigamePassedCondition>& c)
{
    c.Field<&CMinigamePassedCondition::m_Minigame>("Minigame")
        .Describe("A Minigame object to be checked by this condition.");
    return true;
}

bool CMinigamePassedCondition::Evaluate()
{
    auto minigame = TargetAs<IMinigameControl>(m_Minigame.Get(), "CBaseMinigame");
    if (!minigame)
        return FailsBothWays();
    return minigame->IsFinished();
}

bool CHOPassedCondition::DeclareClass(CClassDeclaration<CHOPassedCondition>& c)
{
    c.Field<&CHOPassedCondition::m_HOInstance>("Ho instance")
        .Describe("Select a HOInstance object to be checked by this condition.");
    return true;
}

bool CHOPassedCondition::Evaluate()
{
    std::shared_ptr<CHierarchyObject> scene = ResolveOfClass(m_HOInstance, "CHOInstance");
    auto progress = std::dynamic_pointer_cast<IHOSceneProgress>(scene);
    if (!progress)
        return FailsBothWays();
    if (GetRunningHOInstance() == scene)
        return false;
    return progress->IsRequiredCountReached(false);
}

bool CCutscenePlayedCondition::DeclareClass(CClassDeclaration<CCutscenePlayedCondition>& c)
{
    c.Field<&CCutscenePlayedCondition::m_Cutscene>("Cutscene")
        .Describe("Select a CutsceneInvoker object to be checked by this condition.");
    return true;
}

bool CCutscenePlayedCondition::Evaluate()
{
    std::shared_ptr<CCutsceneInvoker> invoker = m_Cutscene.Get();
    if (!invoker)
        return FailsBothWays();
    return invoker->IsAlreadyPlayed();
}

bool CZoomFinishedCondition::DeclareClass(CClassDeclaration<CZoomFinishedCondition>& c)
{
    c.Field<&CZoomFinishedCondition::m_Zoom>("Zoom").Describe(kZoomDescription);
    return true;
}

bool CZoomFinishedCondition::Evaluate()
{
    auto zoom = TargetAs<IZoomExpiry>(m_Zoom.Get(), kZoomClass);
    if (!zoom)
        return FailsBothWays();
    return zoom->IsExpired();
}

bool CZoomShownCondition::DeclareClass(CClassDeclaration<CZoomShownCondition>& c)
{
    c.Field<&CZoomShownCondition::m_Zoom>("Zoom").Describe(kZoomDescription);
    return true;
}

bool CZoomShownCondition::Evaluate()
{
    std::shared_ptr<CHierarchyObject> zoom = ResolveOfClass(m_Zoom, kZoomClass);
    if (!zoom)
        return FailsBothWays();
    return (zoom->GetObjectFlags() & ZOOM_CONTENT_FLAG_SHOWN) != 0;
}

bool CZoomCurrentlyOpenCondition::DeclareClass(CClassDeclaration<CZoomCurrentlyOpenCondition>& c)
{
    c.Field<&CZoomCurrentlyOpenCondition::m_Zoom>("Zoom").Describe(kZoomDescription);
    return true;
}

bool CZoomCurrentlyOpenCondition::Evaluate()
{
    std::shared_ptr<CHierarchyObject> zoom = ResolveOfClass(m_Zoom, kZoomClass);
    if (!zoom)
        return FailsBothWays();
    return zoom->IsVisibleInTree();
}

bool CObjectiveStateCondition::DeclareClass(CClassDeclaration<CObjectiveStateCondition>& c)
{
    using C = CObjectiveStateCondition;
    c.Field<&C::m_Target>("Target").Describe("A DiaryObjective object to be checked by this condition.");
    c.Field<&C::m_ObjectiveState>("Objective state").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT).Describe("Objective state");
    return true;
}

bool CObjectiveStateCondition::Evaluate()
{
    auto objective = TargetAs<IObjectiveState>(m_Target.Get(), "CDiaryObjective");
    if (!objective)
        return FailsBothWays();
    return objective->GetObjectiveState() == m_ObjectiveState;
}

bool CIsLocationVisitedCondition::DeclareClass(CClassDeclaration<CIsLocationVisitedCondition>& c)
{
    c.Field<&CIsLocationVisitedCondition::m_Location>("Location")
        .Describe("A Project_Location target to be checked by this condition.");
    return true;
}

bool CIsLocationVisitedCondition::Evaluate()
{
    std::shared_ptr<CHierarchyObject> location = ResolveOfClass(m_Location, "CProject_Location");
    if (!location)
        return FailsBothWays();
    auto project = std::dynamic_pointer_cast<IHierarchyInstanceSource>(location->GetOwnerProject());
    if (!project)
        return FailsBothWays();
    std::shared_ptr<IHierarchy> map = project->GetHierarchyInstance(location);
    if (!map)
        return FailsBothWays();
    return map->IsVisited();
}

bool CIsTutorialActiveCondition::DeclareClass(CClassDeclaration<CIsTutorialActiveCondition>& c)
{
    c.Field<&CIsTutorialActiveCondition::m_Tutorial>("Tutorial");
    return true;
}

bool CIsTutorialActiveCondition::Evaluate()
{
    std::shared_ptr<CHierarchyObject> tutorial = ResolveOfClass(m_Tutorial, kTutorialClass);
    return tutorial && tutorial->IsVisibleInTree();
}

bool CIsTutorialFinishedCondition::DeclareClass(CClassDeclaration<CIsTutorialFinishedCondition>& c)
{
    c.Field<&CIsTutorialFinishedCondition::m_Tutorial>("Tutorial");
    return true;
}

bool CIsTutorialFinishedCondition::Evaluate()
{
    auto tutorial = TargetAs<ITutorialProgress>(m_Tutorial.Get(), kTutorialClass);
    return tutorial && tutorial->IsTutorialFinished();
}

} // namespace Kelvo
