// Conditions on how far the player has come: a minigame finished, a hidden-
// object scene passed, a cut-scene played, a close-up expired, shown once or
// open now, a diary objective's state, a location entered, a tutorial shown
// or finished.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/conditions/Condition.h"
#include "scenario/CutsceneInvoker.h"

#include <cstdint>

namespace Kelvo {

// "Minigame" names a "CBaseMinigame".
class CMinigamePassedCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CMinigamePassedCondition, CCondition)

public:
    reference_ptr<CHierarchyObject> m_Minigame;

protected:
    bool Evaluate() override;
};

// "Ho instance" names a "CHOInstance"; a scene never counts as passed while
// it is being played, even after its last item was found.
class CHOPassedCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CHOPassedCondition, CCondition)

public:
    reference_ptr<CHierarchyObject> m_HOInstance;

protected:
    bool Evaluate() override;
};

class CCutscenePlayedCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CCutscenePlayedCondition, CCondition)

public:
    reference_ptr<CCutsceneInvoker> m_Cutscene;

protected:
    bool Evaluate() override;
};

// The three close-up conditions: "Zoom" names a "CZoomContent".
class CZoomFinishedCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CZoomFinishedCondition, CCondition)

public:
    reference_ptr<CHierarchyObject> m_Zoom;

protected:
    bool Evaluate() override;
};

// Stays true once the content was shown, also after it closed again.
class CZoomShownCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CZoomShownCondition, CCondition)

public:
    reference_ptr<CHierarchyObject> m_Zoom;

protected:
    bool Evaluate() override;
};

class CZoomCurrentlyOpenCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CZoomCurrentlyOpenCondition, CCondition)

public:
    reference_ptr<CHierarchyObject> m_Zoom;

protected:
    bool Evaluate() override;
};

// "Target" names a "CDiaryObjective".
class CObjectiveStateCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CObjectiveStateCondition, CCondition)

public:
    reference_ptr<CHierarchyObject> m_Target;
    int32_t m_ObjectiveState = 0;

protected:
    bool Evaluate() override;
};

// "Location" names a "CProject_Location". Asking may load the location's
// map, which then stays with the project's loaded maps.
class CIsLocationVisitedCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsLocationVisitedCondition, CCondition)

public:
    reference_ptr<CHierarchyObject> m_Location;

protected:
    bool Evaluate() override;
};

// "Tutorial" names a "CTutorialObject": shown now.
class CIsTutorialActiveCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsTutorialActiveCondition, CCondition)

public:
    reference_ptr<CHierarchyObject> m_Tutorial;

protected:
    bool Evaluate() override;
};

class CIsTutorialFinishedCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsTutorialFinishedCondition, CCondition)

public:
    reference_ptr<CHierarchyObject> m_Tutorial;

protected:
    bool Evaluate() override;
};

} // namespace Kelvo
