// Actions that drive minigames, hidden-object scenes and active elements:
// start, reset or finish a minigame, start a staged minigame's next stage,
// make a puzzle object solve itself, reset the map's hidden-object scenes,
// change an active element's cursor.
#pragma once

#include "logic/actions/ActionLogic.h"

#include <string>

namespace Kelvo {

class CStartMGAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CStartMGAction, CActionLogic)

public:
    // Only the named minigame: an empty reference finds nothing, also
    // inside a minigame.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Minigame;
};

class CResetMGAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CResetMGAction, CActionLogic)

public:
    // An empty or dangling reference stands for the minigame owning the action.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Minigame;
};

class CStartNextMgStageAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CStartNextMgStageAction, CActionLogic)

public:
    // The staged minigame's answer (StartNextMinigameStage).
    bool Execute() override;
    // A hit whenever the staged minigame exists.
    bool ProbeConditions() override;

    reference_ptr<CHierarchyObject> m_StageMinigame;
};

class CFinishMinigameAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CFinishMinigameAction, CActionLogic)

public:
    // True also when the target does not resolve.
    bool Execute() override;
    // A hit whenever the target exists.
    bool ProbeConditions() override;

    reference_ptr<CHierarchyObject> m_Target;
};

class CSolveAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSolveAction, CActionLogic)

public:
    // Calls the target's reflected "Solve"; true also when it has none.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Target;
};

class CResetHoInstancesAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CResetHoInstancesAction, CActionLogic)

public:
    // Only the scenes of the action's own map; false when it holds none.
    bool Execute() override;
};

class CChangeAETypeAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CChangeAETypeAction, CActionLogic)

public:
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_ActiveElement;
    std::string m_CursorType;
};

} // namespace Kelvo
