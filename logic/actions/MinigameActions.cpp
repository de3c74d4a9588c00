#include "logic/actions/MinigameActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/CallActions.h"
#include "logic/actions/MinigameTargets.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CStartMGAction, 0)
KELVO_REGISTER_CLASS(CResetMGAction, 0)
KELVO_REGISTER_CLASS(CStartNextMgStageAction, 0)
KELVO_REGISTER_CLASS(CFinishMinigameAction, 0)
KELVO_REGISTER_CLASS(CSolveAction, 0)
KELVO_REGISTER_CLASS(CResetHoInstancesAction, 0)
KELVO_REGISTER_CLASS(CChangeAETypeAction, 0)

namespace {

const char* const kMinigameClass = "CBaseMinigame";
const char* const kStagedClass = "CStageMinigame";

std::shared_ptr<IMinigameControl> AsMinigame(const std::shared_ptr<CHierarchyObject>& object)
{
    return TargetAs<IMinigameControl>(object, kMinigameClass);
}

} // namespace

bool CStartMGAction::DeclareClass(CClassDeclaration<CStartMGAction>& c)
{
    c.Field<&CStartMGAction::m_Minigame>("Minigame").Describe("Select a Minigame to be started by this action.");
    return true;
}

bool CStartMGAction::Execute()
{
    std::shared_ptr<IMinigameControl> minigame = AsMinigame(m_Minigame.Get());
    if (!minigame)
        return false;
    minigame->StartMinigame();
    return true;
}

bool CResetMGAction::DeclareClass(CClassDeclaration<CResetMGAction>& c)
{
    c.Field<&CResetMGAction::m_Minigame>("Minigame");
    return true;
}

bool CResetMGAction::Execute()
{
    std::shared_ptr<IMinigameControl> minigame = AsMinigame(ResolveMinigameTargetOrOwner(m_Minigame));
    if (!minigame)
        return false;
    minigame->ResetMinigame();
    return true;
}

bool CStartNextMgStageAction::DeclareClass(CClassDeclaration<CStartNextMgStageAction>& c)
{
    c.Field<&CStartNextMgStageAction::m_StageMinigame>("Stage minigame");
    return true;
}

bool CStartNextMgStageAction::Execute()
{
    std::shared_ptr<CHierarchyObject> staged = m_StageMinigame.Get();
    auto stages = TargetAs<IStageList>(staged, kStagedClass);
    return stages && StartNextMinigameStage(*staged, *stages);
}

bool CStartNextMgStageAction::ProbeConditions()
{
    return ResolveOfClass(m_StageMinigame, kStagedClass) != nullptr;
}

bool CFinishMinigameAction::DeclareClass(CClassDeclaration<CFinishMinigameAction>& c)
{
    c.Field<&CFinishMinigameAction::m_Target>("Target");
    return true;
}

bool CFinishMinigameAction::Execute()
{
    if (std::shared_ptr<IMinigameControl> minigame = AsMinigame(m_Target.Get()))
        minigame->FinishMinigame();
    return true;
}

bool CFinishMinigameAction::ProbeConditions()
{
    return ResolveOfClass(m_Target, kMinigameClass) != nullptr;
}

bool CSolveAction::DeclareClass(CClassDeclaration<CSolveAction>& c)
{
    c.Field<&CSolveAction::m_Target>("Target");
    return true;
}

bool CSolveAction::Execute()
{
    std::shared_ptr<CHierarchyObject> target = m_Target.Get();
    if (!target)
        return false;
    CallReflectedFunction(*target, "Solve", LockSelf());
    return true;
}

bool CResetHoInstancesAction::DeclareClass(CClassDeclaration<CResetHoInstancesAction>&)
{
    return true;
}

bool CResetHoInstancesAction::Execute()
{
    return ResetHOInstancesOfHierarchy(GetHierarchy());
}

bool CChangeAETypeAction::DeclareClass(CClassDeclaration<CChangeAETypeAction>& c)
{
    using C = CChangeAETypeAction;
    c.Field<&C::m_ActiveElement>("Active Element");
    c.Field<&C::m_CursorType>("Cursor type").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

bool CChangeAETypeAction::Execute()
{
    auto element = TargetAs<ICursorTypeHolder>(m_ActiveElement.Get(), "CActiveElement");
    if (!element)
        return false;
    element->SetCursorType(m_CursorType);
    return true;
}

} // namespace Kelvo
