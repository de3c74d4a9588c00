// What the project asks of the dialogs it opens, and what the dialog actions
// ask of the project. Dialogs live on a floor below the project and are
// reached through these small interfaces.
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class CHierarchyObject;
class IHierarchy;

// A modal dialog (CDialog). Its per-frame advance is the object's Update and
// its fading is the widget's.
class IGameDialog
{
public:
    virtual ~IGameDialog() = default;
    // Pushes the dialog on the map's modal stack, fading in over the
    // seconds (0 shows it at once).
    virtual void OpenOver(const std::shared_ptr<IHierarchy>& map, float fadeSeconds) = 0;
    // Closes it as accepted or cancelled, fading out over the seconds.
    virtual void CloseDialog(bool accepted, float fadeSeconds) = 0;
    // Whether Return closes it as accepted.
    virtual bool ClosesOnAcceptKey() = 0;
    // Whether Escape and the back key close it as cancelled.
    virtual bool ClosesOnCancelKey() = 0;
    // "Permanent Dialog": kept while the game is in the background.
    virtual bool IsPermanent() = 0;
    // Keeps the game held while it is open without the in-game menu.
    virtual bool IsUpdatedInBackground() = 0;
};

// The project's dialog lookups.
class IDialogSource
{
public:
    virtual ~IDialogSource() = default;
    // The first object of the class (or a derived one) in the dialog maps,
    // from the current content's type down to 0; empty when none is found
    // or it is no dialog. The answer is always an IGameDialog.
    virtual std::shared_ptr<CHierarchyObject> FindDialog(const std::string& className) = 0;
    // FindDialog with the project's "In Game Menu Class Name".
    virtual std::shared_ptr<CHierarchyObject> GetInGameMenuDialog() = 0;

    // The display settings the options dialog switches; the bodies answer
    // as a project without a window would.
    virtual bool IsFullScreen() const { return false; }
    virtual bool IsAspectCorrection() const { return false; }
    virtual void SetFullScreen(bool) {}
    // False when the renderer refuses.
    virtual bool SetAspectCorrection(bool) { return false; }
    // False while the desktop cannot hold the game's window.
    virtual bool CanRunWindowed() const { return true; }
    // Full screen on a desktop whose aspect differs from the game's.
    virtual bool NeedsAspectCorrection() const { return false; }
    // Opens "CInfoBadScreenSizeDialog" over the current map.
    virtual void ShowBadScreenSizeDialog() {}
    // Whether a game content (a game being played) is current.
    virtual bool HasCurrentGameContent() const { return false; }
};

// The back key's step for the hidden-object scene being played: true when
// a scene is active and took the key (closing its minigame object or
// finishing itself).
class IHiddenObjectBackStep
{
public:
    virtual ~IHiddenObjectBackStep() = default;
    virtual bool HandleBackKey() = 0;
};

// The hidden-object scenes put their step here; it acts only while a scene
// is active.
inline std::weak_ptr<IHiddenObjectBackStep>& HiddenObjectBackStepSlot()
{
    static std::weak_ptr<IHiddenObjectBackStep> s_Step;
    return s_Step;
}

} // namespace Kelvo
