// Find the pair: among the clickable widgets below "Objects Root" exactly two
// belong together. The first click marks an object; the second either takes
// the mark back (the same object) or tests the pair: the right one plays the
// proper-match scenario and wins when it ends, a wrong one plays the
// wrong-match scenario on both objects and the player starts over.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "scenario/Scenario.h"
#include "widgets/Panel.h"

#include <memory>
#include <string>

namespace Kelvo {

class CWidget;
struct SEventCallInfo;

class CMatchMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CMatchMinigame, CBaseMinigame)

public:
    // The name of the select effect's copy under a marked object.
    static constexpr const char* kSelectEffectName = "__FANCY__SELECT__EFFECT__";

    // Reflected: the click handler; the event's sender is the clicked object.
    void ObjectSelected(const SEventCallInfo& call);
    // Reflected: the win, connected to the end of the proper-match scenario.
    void DelayedFinish() { FinishMinigame(); }

    // A self-deleting copy of the scenario aimed at the object.
    void PlayScenarioOn(const std::shared_ptr<CHierarchyObject>& object, const std::shared_ptr<CScenario>& scenario);
    // The effect panel's copy under the object (made once), its scenarios played.
    void ShowSelectEffect(const std::shared_ptr<CWidget>& object, const std::shared_ptr<CPanel>& effectPanel);
    std::shared_ptr<CWidget> GetSelected() const { return m_Selected.Get(); }

    void OnMinigameStart() override;
    // Hides the selection frame and drops the mark.
    void ResetMinigame() override;

private:
    void HideSelectPanel();
    void PlaySound(const std::string& name);

    reference_ptr<CHierarchyObject> m_ObjectsRoot;
    reference_ptr<CPanel> m_SelectPanel;
    reference_ptr<CPanel> m_SelectEffectPanel;
    reference_ptr<CScenario> m_ProperMatchScenario;
    reference_ptr<CScenario> m_WrongMatchScenario;
    std::string m_SelectSound;
    std::string m_ProperSelectSound;
    std::string m_WrongSelectSound;
    reference_ptr<CHierarchyObject2D> m_PairElement1;
    reference_ptr<CHierarchyObject2D> m_PairElement2;
    reference_ptr<CWidget> m_Selected;
};

} // namespace Kelvo
