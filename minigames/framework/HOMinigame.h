// A minigame that is the second face of a hidden-object scene: its board and
// the scene's list of items to find take turns on screen. While the board is
// shown the list is faded out; going back to the scene view pauses the board
// and fades the list in. When the scene reports that its items are found,
// the minigame plays its win scenario and then finishes the scene itself; it
// never finishes through the framework's own win path.
//
// Boards of other collections build on it; the class itself has no board.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "scenario/Scenario.h"

#include <memory>

namespace Kelvo {

class CWidget;

class CHOMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CHOMinigame, CBaseMinigame)

public:
    CHOMinigame();
    ~CHOMinigame() override;

    // The hint screen resolves and is shown with its ancestors.
    virtual bool IsHintScreenVisible();

    bool IsPausedForScene() const { return m_IsPaused; }
    bool IsStartScenarioPlayed() const { return m_StartScenarioPlayed; }
    bool IsLoadedFromSave() const { return m_LoadedFromSave; }
    bool IsWinPending() const { return m_WinPending; }
    bool IsWinHandled() const { return m_WinHandled; }

    // The framework's slots.
    bool IsActive() override { return m_IsMgActive; }
    void OnMinigameStart() override;
    void FinishMinigame() override;
    void PutToRest() override;
    void PerformSkip() override;
    bool CanFinish() override { return false; }
    void ShowMinigameHud() override {}
    void RestoreHud(bool) override {}

    // The scene's slots: show is true when the scene view takes over.
    void SetHudVisible(bool show) override;
    bool IsHudVisible() override { return m_IsPaused || m_WinHandled; }
    // Paused, or one of the four scenarios playing.
    bool QueryHoState() override;
    // The scene's items are all found.
    void HoNotifyA() override;
    // The scene is left.
    void HoNotifyB() override;
    bool IsHoMinigame() override { return true; }

    void ShowOwnHint() override;
    void Update(float seconds) override;
    void OnHierarchyActivated() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;

private:
    // The scene tells its minigame of the last item only while the minigame
    // answers QueryHoState false, and finishes by itself only while it
    // answers IsHudVisible true; an item counted while the minigame opens
    // again (its activate or start scenario playing) does neither. Both
    // steps are taken up again in the minigame's frames until one holds:
    // told once at rest, or the scene finished once the player is back in
    // the scene view.
    void TakeUpUntoldWin();

    reference_ptr<CScenario> m_ActivateScenario;
    reference_ptr<CScenario> m_DeactivateScenario;
    reference_ptr<CScenario> m_WinScenario;
    reference_ptr<CScenario> m_StartScenario;
    bool m_LoadedFromSave = false;
    bool m_IsPaused = false;
    bool m_StartScenarioPlayed = false;
    reference_ptr<CWidget> m_HintScreen;
    bool m_ShowHoVisuals = false;
    bool m_IsMgActive = false;

    // Run-time: the scene reported its win; the win needs no more work.
    bool m_WinPending = false;
    bool m_WinHandled = false;
};

} // namespace Kelvo
