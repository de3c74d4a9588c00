// Doubles for the cut-scene tests: a panel that plays without an image, the
// HUD, the hint glimmering and the comment voices. What they are asked goes
// to a shared journal ("what" or "Name:what"), in order.
#pragma once

#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "scenario/CutsceneServices.h"
#include "scenario/Scenario.h"
#include "widgets/Panel.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

std::vector<std::string>& CutsceneJournal();
// The journal's entries joined by blanks; the journal is emptied.
std::string TakeCutsceneJournal();

// An entry of an event list: firing journals its name with the part after
// the list's "_" ("OnSkip_Invoker" journals "Invoker.OnSkip").
class CCutsceneEventDouble : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CCutsceneEventDouble, CHierarchyObject)

public:
    bool Fire() override;
};

// A panel that plays until it is finished or ended, journalled as
// "Name:play"; its end raises "OnEnd" as a panel's animation end does.
class CCutscenePanelDouble : public CPanel
{
    KELVO_DECLARE_CLASS(CCutscenePanelDouble, CPanel)

public:
    void Play() override;
    bool IsPlaying() override { return m_Running; }
    // A looped panel plays on.
    void FinishAnimations() override;
    // The animation reaches its last frame.
    void End();

    bool m_Running = false;
};

// The HUD's object whose reflected "HideBlackbars" hides the bars.
class CBlackbarsDouble : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CBlackbarsDouble, CHierarchyObject)

public:
    // Journalled as "hud:hide".
    void HideBlackbars();
};

class CCutsceneHudDouble : public ICutsceneHud
{
public:
    std::shared_ptr<CHierarchyObject> GetCutsceneParent() override { return m_Parent; }
    std::shared_ptr<CWidget> GetCutsceneSkipButton() override { return m_SkipButton; }
    // "hud:show".
    void ShowBlackbars() override;
    // "hud:hide-then"; with a hide scenario, plays it and connects its end
    // to the object's function, and answers true.
    bool HideBlackbarsThen(const std::shared_ptr<CRttiClass>& object, const std::string& function) override;
    std::shared_ptr<CRttiClass> GetBlackbarsObject() override { return m_Blackbars; }

    std::shared_ptr<CHierarchyObject> m_Parent;
    std::shared_ptr<CWidget> m_SkipButton;
    std::shared_ptr<CScenario> m_HideScenario;
    std::shared_ptr<CBlackbarsDouble> m_Blackbars;
};

// "hints:glimmer-on", "hints:glimmer-off", "hints:refresh".
class CHintGlimmeringDouble : public IHintGlimmering
{
public:
    void SetGlimmeringEnabled(bool enabled) override;
    void RefreshHintLogic() override;
};

// "comments:allow", "comments:forbid", "comments:on", "comments:off", "comments:stop".
class CCommentVoicesDouble : public ICommentVoices
{
public:
    void SetCommentSoundsAllowed(bool allowed) override;
    void SetCommentSoundsEnabled(bool enabled) override;
    void StopCurrentCommentSound() override;
};

// Journals the object's event list as "Owner.Event" when raised.
void JournalEvent(CHierarchy& map, const std::shared_ptr<CHierarchyObject>& owner, const std::string& event,
                  const std::string& ownerName);

// A scenario that plays for ten seconds unless wound to its end.
std::shared_ptr<CScenario> MakeTimedScenario(CHierarchy& map, const std::string& name,
                                             const std::shared_ptr<CHierarchyObject>& parent = nullptr);

} // namespace Kelvo::test
