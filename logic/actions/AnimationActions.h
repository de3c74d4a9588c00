// Actions that drive scenarios and animated panels from event lists: play,
// stop, set a scenario's time, show a panel at a time, and start the game's
// fast-forward mode until a list of conditions holds. Each finishes within
// its firing; what follows a scenario is wired to its own lists.
#pragma once

#include "logic/actions/ActionLogic.h"
#include "scenario/Scenario.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

enum EAnimationActionFlags : uint32_t
{
    PLAY_ACTION_FLAG_SET_DIRECTION = 0x400000,
    PLAY_ACTION_FLAG_BACKWARD = 0x800000,
    PLAY_ACTION_FLAG_SET_TIME = 0x1000000,
};

class CPlayAnimationAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CPlayAnimationAction, CActionLogic)

public:
    // A playing scenario goes on; a stopped one starts over.
    bool Execute() override;
    // Reaches the scenario's start and end lists without playing it.
    bool ExecuteProbe() override;
    // Changing "Target" or "Set time" copies the scenario's duration into "Time".
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    reference_ptr<CHierarchyObject> m_Target;
    float m_Time = 0.0f;

private:
    bool Run(bool probe);
};

class CStopAnimAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CStopAnimAction, CActionLogic)

public:
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Scenario;
    bool m_JumpToEnd = false;
};

class CSetScenarioTimeAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSetScenarioTimeAction, CActionLogic)

public:
    bool Execute() override;

    reference_ptr<CScenario> m_Target;
    float m_Time = 0.0f;
};

class CJumpToAnimationTimeAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CJumpToAnimationTimeAction, CActionLogic)

public:
    // True whenever the panel resolves, also when the time lies past its animation.
    bool Execute() override;

    reference_ptr<CPanel> m_Target;
    float m_TimeToSet = 0.0f;
};

class CFastForwardAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CFastForwardAction, CActionLogic)

public:
    // Hands itself to the project, which holds it weakly; false without one.
    bool Execute() override;
    // Every condition under "Stop Conditions" holds; an empty list holds.
    bool AreStopConditionsMet();

    bool m_WithResources = false;
};

// The project, which runs the fast-forward mode.
class IFastForwardHolder
{
public:
    virtual ~IFastForwardHolder() = default;
    // Keeps the action weakly and asks it each step whether to stop.
    virtual bool StartFastForward(const std::shared_ptr<CFastForwardAction>& action, bool withResources) = 0;
};

} // namespace Kelvo
