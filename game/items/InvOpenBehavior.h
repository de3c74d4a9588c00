// The inventory bar's open behaviours: each turns the bar's open progress
// (0 closed, 1 open) into something the player sees, a scenario's frame, a
// colour, a position or whether the bar's items may be taken. The bar keeps
// the active ones listed under its "Open Behavior", opens at the pace of the
// longest and hands each every new progress; the move behaviour also turns a
// dragged position back into a progress.
#pragma once

#include "game/items/ProgressShows.h"

#include <memory>

namespace Kelvo {

// Does nothing and takes 1 s.
class CInvOpenBehavior : public cProgressShow<CHierarchyObject>
{
    KELVO_DECLARE_CLASS(CInvOpenBehavior, CHierarchyObject)

public:
    CInvOpenBehavior();
    ~CInvOpenBehavior() override;
};

// Poses "Scenario" at the progress; its time is the scenario's length.
class CInvOpenBehaviorScenario : public cScenarioProgress<CInvOpenBehavior>
{
    KELVO_DECLARE_CLASS(CInvOpenBehaviorScenario, CInvOpenBehavior)

public:
    CInvOpenBehaviorScenario();
    ~CInvOpenBehaviorScenario() override;
};

// Blends the bar's colour from "Start" to "End".
class CInvOpenBehaviorColor : public cColorProgress<CInvOpenBehavior>
{
    KELVO_DECLARE_CLASS(CInvOpenBehaviorColor, CInvOpenBehavior)

public:
    CInvOpenBehaviorColor();
    ~CInvOpenBehaviorColor() override;
};

// Places the bar between "Start" and "End" (its position in its parent),
// eased unless "Linear".
class CInvOpenBehaviorMove : public CInvOpenBehavior
{
    KELVO_DECLARE_CLASS(CInvOpenBehaviorMove, CInvOpenBehavior)

public:
    CInvOpenBehaviorMove();
    ~CInvOpenBehaviorMove() override;

    float GetDuration() override { return m_Time; }
    void SetProgress(float progress, const std::shared_ptr<CHierarchyObject>& owner) override;
    // The progress in 0..1 that puts the owner's origin nearest the global point.
    virtual float ProgressFromPosition(const vec2& point, const std::shared_ptr<CHierarchyObject>& owner);

private:
    float m_Time = 1.0f;
    vec2 m_Start{1.0f, 1.0f};
    vec2 m_End{1.0f, 1.0f};
    bool m_Linear = false;
};

// Lets an inventory's items be taken only above "Block Threshold".
class CInvOpenBehaviorItemsBlock : public CInvOpenBehavior
{
    KELVO_DECLARE_CLASS(CInvOpenBehaviorItemsBlock, CInvOpenBehavior)

public:
    CInvOpenBehaviorItemsBlock();
    ~CInvOpenBehaviorItemsBlock() override;

    float GetDuration() override { return m_Time; }
    void SetProgress(float progress, const std::shared_ptr<CHierarchyObject>& owner) override;

private:
    float m_Time = 1.0f;
    float m_BlockThreshold = 0.01f;
};

} // namespace Kelvo
