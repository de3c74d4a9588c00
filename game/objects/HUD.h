// The head-up display: the one panel of the interface map that owns what the
// rest of the game reaches through it. It switches between four modes
// (inventory, minigame, hidden-object scene, inventory hidden-object scene),
// runs the minigame buttons (a skip button that becomes usable when a
// progress bar has run through the minigame's skip delay, a guidelines
// button), help texts, the cut-scene black bars, and a cursor-context text
// that it keeps on screen beside the hovered object or the pointer. Any
// object reaches the loaded HUD through CHUD::GetInstance.
#pragma once

#include "core/reflection/Reference.h"
#include "game/objects/GameObjectServices.h"
#include "logic/actions/CustomAction.h"
#include "scenario/CutsceneServices.h"
#include "scenario/Scenario.h"
#include "widgets/CursorContextDisplay.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class cHudModeManager;

class CHUD : public CPanel, public ICursorContextDisplay, public ICutsceneHud, public IHintTemplateSource
{
    KELVO_DECLARE_CLASS(CHUD, CPanel)

public:
    enum EHudMode : int32_t
    {
        HUD_MODE_INVENTORY = 0,
        HUD_MODE_MINIGAME = 1,
        HUD_MODE_HIDDEN_OBJECT = 2,
        HUD_MODE_INVENTORY_HIDDEN_OBJECT = 3,
        HUD_MODE_COUNT = 4,
    };
    // The minigame buttons' fades, and how far before its end a restored
    // progress bar starts at the latest.
    static constexpr float kMgButtonFadeTime = 0.5f;
    static constexpr float kRestoredSkipMargin = 0.5f;
    // The gap between a cursor-context text moved to the other side and its owner.
    static constexpr float kCursorContextGap = 10.0f;

    CHUD();
    ~CHUD() override;

    // The loaded HUD; empty when none is loaded or it is gone.
    static std::shared_ptr<CHUD> GetInstance();

    // Lets the current mode leave and the mode of that type enter, both with
    // the argument. True, doing nothing, when the mode is current already;
    // false, changing nothing, for an unknown type.
    virtual bool SetHudMode(int32_t type, bool argument);
    // "Enabled" set and "No Input" cleared; the reverse.
    virtual void Activate();
    virtual void Deactivate();
    virtual bool IsActive();
    virtual void SetActive(bool active);
    // The current mode's type.
    int32_t GetHudMode() const;

    // The minigame that becomes active with its skip delay and the progress
    // it saved when it last gave the HUD back; switches to minigame mode. An
    // object that is no minigame is not kept.
    void SetMinigame(float skipDelay, const std::shared_ptr<CHierarchyObject>& minigame, float savedSkipProgress);
    std::shared_ptr<CHierarchyObject> GetMinigame() const { return m_Minigame.lock(); }
    void ForgetMinigame() { m_Minigame.reset(); }
    float GetSkipDelay() const { return m_SkipDelay; }
    float GetSavedSkipProgress() const { return m_SavedSkipProgress; }
    bool IsRestoreSkipTime() const { return m_RestoreSkipTime; }
    // The progress bar's time; 0 without a bar.
    float GetMgProgressTime() const;
    void ShowMgButtons(bool show);
    void HideMgButtons() { ShowMgButtons(false); }
    void EnableSkipMinigameButton();
    void DisableSkipMinigameButton();
    void PlayerPushedSkipButton();
    void PlayerPushedMgGuidelines();

    // Plays the help scenario forward (showing the text key) or backward;
    // false without the scenario, or without the label when showing.
    bool ShowHelp(bool show, const std::string& textKey);
    void ShowHelpText(const std::string& textKey) { ShowHelp(true, textKey); }

    // The cursor-context text; an empty text changes nothing.
    void ShowCursorContext(const std::string& textKey, const color& tint, const std::string& background) override;
    void HideCursorContext() override;
    std::string GetCursorContextFont() override;
    // The font of the label into the string; false, the string untouched, without the label.
    bool GetCursorContextFont(std::string& font) const;
    bool GetHelpLabelFont(std::string& font) const;
    // The object the text stands beside; empty: beside the pointer.
    void SetCursorContextOwner(const std::shared_ptr<CHierarchyObject2D>& owner) { m_CursorContextOwner = owner; }
    std::shared_ptr<CHierarchyObject2D> GetCursorContextOwner() const { return m_CursorContextOwner.lock(); }
    // Places the shown text for this frame, on screen; hidden while the
    // pointer is outside the window.
    void UpdateCursorContextPosition();
    bool IsCursorContextShown() const { return m_CursorContextShown; }

    // The cut-scene black bars.
    void ShowBlackbars() override;
    void HideBlackbars() { HideBlackbarsThen(nullptr, ""); }
    // True whenever the bars widget is set: the target's function is called
    // when the bars are gone, at once when there is no hide scenario.
    bool HideBlackbarsThen(const std::shared_ptr<CRttiClass>& target, const std::string& function) override;
    // Drops the hide scenario's end connections.
    void OnBlackbarsHidden();
    std::shared_ptr<CRttiClass> GetBlackbarsObject() override;

    std::shared_ptr<CHierarchyObject2D> GetMgSkipParent() const;
    std::shared_ptr<CWidget> GetMgSkipButton() const;
    std::shared_ptr<CScenario> GetMgProgressBarScenario() const;
    std::shared_ptr<CScenario> GetShowSkipScenario() const;
    std::shared_ptr<CCustomAction> GetBadUseItemAction() const;
    std::shared_ptr<CHierarchyObject> GetCutsceneParent() override;
    std::shared_ptr<CWidget> GetCutsceneSkipButton() override;
    std::shared_ptr<CWidget> GetMenuButton() const;
    std::shared_ptr<CScenario> GetTouchDeviceSwitcherScenario() const;
    std::shared_ptr<CScenario> GetHintScenarioTemplate() override { return GetTouchDeviceSwitcherScenario(); }
    // "Highlight parent", else the HUD itself.
    std::shared_ptr<CHierarchyObject> GetHighlightParent();
    bool IsTutorialSkipped() const { return m_TutorialSkipped; }
    void SetTutorialSkipped(bool skipped) { m_TutorialSkipped = skipped; }

    void Update(float seconds) override;
    void OnLoad() override;

private:
    std::shared_ptr<CLabel> GetCursorContextLabel() const;

    reference_ptr<CWidget> m_BlackbarsWidget;
    reference_ptr<CLabel> m_CursorContextLabel;
    reference_ptr<IHierarchyObject> m_HighlightParent;
    reference_ptr<CCustomAction> m_BadUseItemAction;
    reference_ptr<CHierarchyObject2D> m_MgSkipParent;
    reference_ptr<CWidget> m_MgSkipButton;
    reference_ptr<CWidget> m_MenuButton;
    reference_ptr<CScenario> m_MgProgressBarScenario;
    bool m_RestoreSkipTime = false;
    reference_ptr<CScenario> m_ShowSkipScenario;
    reference_ptr<CWidget> m_CutsceneSkipButton;
    reference_ptr<CScenario> m_ShowHelpScenario;
    reference_ptr<CLabel> m_HelpLabel;
    reference_ptr<CScenario> m_NoteWriteScenario;
    reference_ptr<IHierarchyObject> m_CutsceneParent;
    reference_ptr<CWidget> m_MgGuidelinesButton;
    // A popup switcher; its class belongs to a later subsystem and is checked by name.
    reference_ptr<CHierarchyObject> m_MgGuidelinesPopupSwitcher;
    reference_ptr<CScenario> m_TouchDeviceSwitcherScenario;
    bool m_TutorialSkipped = false;

    bool m_CursorContextShown = false;
    std::weak_ptr<CHierarchyObject2D> m_CursorContextOwner;
    // The label's own background, given back when the text hides.
    std::string m_SavedCursorContextBackground;
    bool m_CursorContextBackgroundSaved = false;
    float m_SkipDelay = 0.0f;
    float m_SavedSkipProgress = 0.0f;
    std::weak_ptr<CHierarchyObject> m_Minigame;
    std::array<std::shared_ptr<cHudModeManager>, HUD_MODE_COUNT> m_Modes;
    std::shared_ptr<cHudModeManager> m_CurrentMode;
};

} // namespace Kelvo
