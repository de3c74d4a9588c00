// A progress in 0..1 shown as something the player sees: the bodies that the
// inventory bar's open behaviours share with the game map's progress
// controllers. Each template holds its fields and adds them to the table of
// the reflected class built on it; that class derives from the template with
// its reflected base as the argument and names that base in its class
// declaration (the templates are no classes of the registry).
#pragma once

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Reference.h"
#include "scenario/Scenario.h"

#include <memory>

namespace Kelvo {

// The scenario's length in seconds (its tracks' longest); 0 without one.
float ScenarioLength(const reference_ptr<CScenario>& scenario);
// Poses the scenario at the progress (clamped to 0..1) of its length without
// starting it; nothing without one.
void PoseScenarioAt(const reference_ptr<CScenario>& scenario, float progress);
// The target's colour blended from start to end by the progress (clamped to
// 0..1), channel by channel; nothing when the target is no 2D object.
void BlendTargetColor(const std::shared_ptr<CHierarchyObject>& target, const color& start, const color& end,
                      float progress);

// Clamps to 0..1; NaN counts as 0.
float ClampProgress(float progress);

// The base: "Active", a time of 1 s and nothing shown.
template <class Base>
class cProgressShow : public Base
{
public:
    // Seconds the show takes from 0 to 1.
    virtual float GetDuration() { return 1.0f; }
    // Shows the progress on the target, the object that owns the show.
    virtual void SetProgress(float /*progress*/, const std::shared_ptr<CHierarchyObject>& /*target*/) {}

    bool IsActive() const { return m_Active; }

protected:
    template <class C>
    static void DeclareShowFields(CClassDeclaration<C>& c)
    {
        c.template Field<&cProgressShow::m_Active>("Active");
    }

    bool m_Active = true;
};

// A scenario posed at the progress of its length.
template <class Base>
class cScenarioProgress : public Base
{
public:
    float GetDuration() override { return ScenarioLength(m_Scenario); }
    void SetProgress(float progress, const std::shared_ptr<CHierarchyObject>& /*target*/) override
    {
        PoseScenarioAt(m_Scenario, progress);
    }

protected:
    template <class C>
    static void DeclareScenarioFields(CClassDeclaration<C>& c)
    {
        c.template Field<&cScenarioProgress::m_Scenario>("Scenario");
    }

    reference_ptr<CScenario> m_Scenario;
};

// The target's colour blended between two colours.
template <class Base>
class cColorProgress : public Base
{
public:
    float GetDuration() override { return m_Time; }
    void SetProgress(float progress, const std::shared_ptr<CHierarchyObject>& target) override
    {
        BlendTargetColor(target, m_Start, m_End, progress);
    }

protected:
    template <class C>
    static void DeclareColorFields(CClassDeclaration<C>& c)
    {
        c.template Field<&cColorProgress::m_Time>("Time");
        c.template Field<&cColorProgress::m_Start>("Start");
        c.template Field<&cColorProgress::m_End>("End");
    }

    float m_Time = 1.0f;
    color m_Start;
    color m_End;
};

} // namespace Kelvo
