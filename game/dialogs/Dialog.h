// The base of every modal panel of the game: a panel that opens over a map
// (moved there from its own map when it lives elsewhere), joins that map's
// modal stack with a fade, and closes as accepted or cancelled together with
// every dialog above it. Optional: a tinted full-screen background, a
// full-screen mode that hides what lies behind, hover and click sounds, and
// an exit widget that closes it as cancelled.
#pragma once

#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/Reference.h"
#include "game/project/interface/IGameDialog.h"
#include "widgets/Panel.h"

#include <memory>
#include <string>

namespace Kelvo {

class IGfxImage2D;
class IHierarchy;

class CDialog : public CPanel, public IGameDialog, public IDialogHook
{
    KELVO_DECLARE_CLASS(CDialog, CPanel)

public:
    // Every dialog opens and closes with this fade unless told otherwise.
    static constexpr float kFadeSeconds = 0.125f;

    CDialog();
    ~CDialog() override;

    // Moves the dialog over the map (when it is not its own), saves its place
    // and pushes it on the map's modal stack, fading in over the seconds.
    virtual void Open(const std::shared_ptr<IHierarchy>& map, float seconds);
    // Closes the dialogs above it at once and this one over the seconds.
    virtual void Close(bool cancel, float seconds);
    bool ClosesOnCancelKey() override { return true; }
    bool ClosesOnAcceptKey() override { return false; }
    bool IsPermanent() override { return m_Permanent; }
    bool IsUpdatedInBackground() override { return false; }
    // Hooks of the map's close sequence.
    void HandleCancel() override {}
    void HandleAccept() override {}
    virtual void OnExitClick();
    virtual void OnWidgetOver();

    // The project's side.
    void OpenOver(const std::shared_ptr<IHierarchy>& map, float fadeSeconds) override { Open(map, fadeSeconds); }
    void CloseDialog(bool accepted, float fadeSeconds) override { Close(!accepted, fadeSeconds); }

    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    // Off the stack, back home, background hidden, place restored.
    void Hide() override;
    void FadeOut(float seconds) override;
    void ApplyColorToGfxObjects() override;
    void RenumberGfxObjects(bool changed) override;

    // Creates, tints or drops the background image after "Screen Background".
    void UpdateScreenBackground();
    // The first dialog of that class in the project's maps; empty without a
    // project or such a dialog.
    std::shared_ptr<CDialog> FindDialogByClass(const std::string& className) const;
    // The project's side seen by dialogs; null without a project.
    IDialogSource* GetDialogSource() const;

    const std::shared_ptr<IGfxImage2D>& GetBackgroundImage() const { return m_BackgroundImage; }
    std::shared_ptr<IHierarchy> GetHomeHierarchy() const { return m_HomeHierarchy; }
    const std::string& GetClickSound() const { return m_ClickSound; }

protected:
    // Plays "Widget Click Sound" when one is named.
    void PlayClickSound() const;
    // A button's close: the click sound, then the close with the usual fade.
    void CloseByButton(bool cancel);
    // Connects the widget's click to the function and its hover to "OnWidgetOver".
    void WireButton(const std::shared_ptr<CWidget>& widget, const std::string& clickFunction);
    // Whether button wiring runs: never in maps made for the tools.
    bool WiresButtons() const { return !IsInToolsMap(); }

private:
    bool IsOnOwnStack() const;
    std::shared_ptr<CHierarchyObject> FindTargetScene(const std::shared_ptr<IHierarchy>& map) const;

    std::string m_OverSound;
    std::string m_ClickSound;
    std::shared_ptr<IHierarchy> m_HomeHierarchy;
    bool m_ScreenBackground = false;
    bool m_FullScreen = false;
    bool m_Permanent = false;
    color m_BackgroundColor{0.0f, 0.0f, 0.0f, 200.0f / 255.0f};
    std::shared_ptr<IGfxImage2D> m_BackgroundImage;
    reference_ptr<CWidget> m_ExitWidget;
    vec2 m_SavedPosition{0.0f, 0.0f};
    vec2 m_SavedScale{1.0f, 1.0f};
    // Set by Open, cleared by Hide: a dialog hidden while resting keeps its place.
    bool m_PlaceSaved = false;
};

} // namespace Kelvo
