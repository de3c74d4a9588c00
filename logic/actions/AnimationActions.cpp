#include "logic/actions/AnimationActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "core/hierarchy/UpperClassHooks.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CPlayAnimationAction, 0)
KELVO_REGISTER_CLASS(CStopAnimAction, 0)
KELVO_REGISTER_CLASS(CSetScenarioTimeAction, 0)
KELVO_REGISTER_CLASS(CJumpToAnimationTimeAction, 0)
KELVO_REGISTER_CLASS(CFastForwardAction, 0)

bool CPlayAnimationAction::DeclareClass(CClassDeclaration<CPlayAnimationAction>& c)
{
    using C = CPlayAnimationAction;
    c.Field<&C::m_Target>("Target");
    c.Flag<&C::m_ObjectFlags, PLAY_ACTION_FLAG_SET_DIRECTION>("Set direction");
    c.Flag<&C::m_ObjectFlags, PLAY_ACTION_FLAG_BACKWARD>("Backward");
    c.Flag<&C::m_ObjectFlags, PLAY_ACTION_FLAG_SET_TIME>("Set time");
    c.Field<&C::m_Time>("Time");
    return true;
}

bool CStopAnimAction::DeclareClass(CClassDeclaration<CStopAnimAction>& c)
{
    using C = CStopAnimAction;
    c.Field<&C::m_Scenario>("Scenario").Describe("Select a Scenario to be stopped by this action.");
    c.Field<&C::m_JumpToEnd>("Jump To End");
    return true;
}

bool CSetScenarioTimeAction::DeclareClass(CClassDeclaration<CSetScenarioTimeAction>& c)
{
    using C = CSetScenarioTimeAction;
    c.Field<&C::m_Target>("Target");
    c.Field<&C::m_Time>("Time");
    return true;
}

bool CJumpToAnimationTimeAction::DeclareClass(CClassDeclaration<CJumpToAnimationTimeAction>& c)
{
    using C = CJumpToAnimationTimeAction;
    c.Field<&C::m_Target>("Target");
    c.Field<&C::m_TimeToSet>("Time to set");
    return true;
}

bool CFastForwardAction::DeclareClass(CClassDeclaration<CFastForwardAction>& c)
{
    c.Field<&CFastForwardAction::m_WithResources>("With Resources")
        .Describe("When selected, the game will load resources in fast forward mode.");
    DeclareListField(c.Type(), "Stop Conditions", ConditionListTag());
    return true;
}

bool CPlayAnimationAction::Run(bool probe)
{
    std::shared_ptr<CHierarchyObject> target = m_Target.Get();
    if (!target)
        return false;
    if (auto scenario = std::dynamic_pointer_cast<CScenario>(target)) {
        const uint32_t flags = GetObjectFlags();
        if (flags & PLAY_ACTION_FLAG_SET_DIRECTION)
            scenario->SetDirection((flags & PLAY_ACTION_FLAG_BACKWARD) == 0);
        if (flags & PLAY_ACTION_FLAG_SET_TIME)
            scenario->ScaleDuration(m_Time);
        if (probe)
            scenario->FireStartAndEndActions();
        else
            scenario->Play();
        return true;
    }
    if (auto panel = std::dynamic_pointer_cast<CPanel>(target)) {
        if (probe)
            panel->PlayAnimation();
        else
            panel->Play();
        return true;
    }
    return false;
}

bool CPlayAnimationAction::Execute()
{
    return Run(false);
}

bool CPlayAnimationAction::ExecuteProbe()
{
    return Run(true);
}

void CPlayAnimationAction::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CActionLogic::OnPropertyChanged(field);
    if (!IsField<&CPlayAnimationAction::m_Target>(field) &&
        !IsField<&CPlayAnimationAction::m_ObjectFlags, PLAY_ACTION_FLAG_SET_TIME>(field))
        return;
    auto scenario = std::dynamic_pointer_cast<CScenario>(m_Target.Get());
    if (!scenario)
        return;
    const float duration = scenario->UpdateDuration();
    if (std::shared_ptr<IProperty> time = FindProperty("Time", {}))
        time->SetFloat(duration);
}

bool CStopAnimAction::Execute()
{
    std::shared_ptr<CHierarchyObject> target = m_Scenario.Get();
    if (auto scenario = std::dynamic_pointer_cast<CScenario>(target)) {
        if (m_JumpToEnd) {
            // Wound to the end once: a looping scenario must not start over.
            const bool looped = scenario->SetAutoLoop(false);
            scenario->Rewind();
            scenario->SetAutoLoop(looped);
        }
        scenario->Stop();
        return true;
    }
    if (auto panel = std::dynamic_pointer_cast<CPanel>(target)) {
        panel->Stop();
        if (m_JumpToEnd) {
            const uint32_t count = panel->GetFrameCount();
            panel->SetFrame(count > 1 ? count - 1 : 0);
            panel->FireEndEvents();
        }
        return true;
    }
    return false;
}

bool CSetScenarioTimeAction::Execute()
{
    std::shared_ptr<CScenario> scenario = m_Target.Get();
    if (!scenario)
        return false;
    scenario->SetTime(m_Time);
    return true;
}

bool CJumpToAnimationTimeAction::Execute()
{
    std::shared_ptr<CPanel> panel = m_Target.Get();
    if (!panel)
        return false;
    panel->SetFrameAtTime(m_TimeToSet);
    return true;
}

bool CFastForwardAction::Execute()
{
    auto project = std::dynamic_pointer_cast<IFastForwardHolder>(GetOwnerProject());
    if (!project)
        return false;
    return project->StartFastForward(SelfAs<CFastForwardAction>(), m_WithResources);
}

bool CFastForwardAction::AreStopConditionsMet()
{
    for (const std::shared_ptr<CHierarchyObject>& object : ListedObjects("Stop Conditions")) {
        auto* condition = dynamic_cast<IConditionHook*>(object.get());
        if (condition && IsOfClassNamed(*object, "CCondition") && !condition->Check())
            return false;
    }
    return true;
}

} // namespace Kelvo
