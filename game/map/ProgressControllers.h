// Progress controllers turn a progress between 0 and 1, handed to them by
// their owner (the game map's "Progress Controler") with the object it
// applies to, into something the player sees: a scenario posed at that time,
// a colour between two colours, or a switch to one of two places at either
// end. They share their bodies with the inventory bar's open behaviours.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items/ProgressShows.h"
#include "game/objects/HierarchySwitcher.h"

#include <memory>

namespace Kelvo {

// Does nothing and takes 1 s.
class CProgressControler : public cProgressShow<CHierarchyObject>
{
    KELVO_DECLARE_CLASS(CProgressControler, CHierarchyObject)

public:
    CProgressControler();
    ~CProgressControler() override;
};

// Poses "Scenario" at the progress of its length without playing it.
class CScenarioProgressControler : public cScenarioProgress<CProgressControler>
{
    KELVO_DECLARE_CLASS(CScenarioProgressControler, CProgressControler)

public:
    CScenarioProgressControler();
    ~CScenarioProgressControler() override;
};

// Blends a 2D target's colour from "Start" to "End".
class CColorProgressControler : public cColorProgress<CProgressControler>
{
    KELVO_DECLARE_CLASS(CColorProgressControler, CProgressControler)

public:
    CColorProgressControler();
    ~CColorProgressControler() override;
};

// At 0 (or below) switches through "Back Switcher", at 1 (or above) through
// "Map Switcher"; in between does nothing.
class CHierarchySwitchController : public CProgressControler
{
    KELVO_DECLARE_CLASS(CHierarchySwitchController, CProgressControler)

public:
    CHierarchySwitchController();
    ~CHierarchySwitchController() override;

    float GetDuration() override { return 0.0f; }
    void SetProgress(float progress, const std::shared_ptr<CHierarchyObject>& target) override;

private:
    reference_ptr<CHierarchySwitcher> m_BackSwitcher;
    reference_ptr<CHierarchySwitcher> m_MapSwitcher;
};

} // namespace Kelvo
