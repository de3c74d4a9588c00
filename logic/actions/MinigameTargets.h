// What the minigame and hidden-object actions need of the minigames, the
// hidden-object scenes and the active elements. Those subsystems implement
// these interfaces on their classes; the actions find the classes by their
// registered names (given at each interface) and call through them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CHierarchyObject;
class IHierarchy;

// "CBaseMinigame"
class IMinigameControl
{
public:
    virtual ~IMinigameControl() = default;
    // Nothing while the map is edited or the minigame is active or finished.
    virtual void StartMinigame() = 0;
    virtual void ResetMinigame() = 0;
    // The win path; nothing unless active and not finished yet.
    virtual void FinishMinigame() = 0;
    // A minigame that arrived already active goes back to rest, neither
    // active nor finished and with nothing raised, so that its scene starts
    // it when the player opens it.
    virtual void PutToRest() = 0;
    virtual bool IsActive() = 0;
    virtual bool IsFinished() = 0;
    // The HUD's skip button was pushed.
    virtual void OnSkipButtonPushed() = 0;
    // The HUD's guidelines button was pushed; the popup switcher may be empty.
    virtual void ShowGuidelines(const std::shared_ptr<CHierarchyObject>& popupSwitcher) = 0;

    // A hidden-object scene running the minigame inside it shows and hides
    // the HUD, asks and tells the minigame through these.
    virtual void SetHudVisible(bool visible) = 0;
    virtual bool IsHudVisible() = 0;
    virtual bool QueryHoState() = 0;
    virtual void HoNotifyA() = 0;
    virtual void HoNotifyB() = 0;
    virtual bool IsHoMinigame() = 0;

    // The hint system: whether finishing the minigame is a step the player
    // can take now, and the minigame's own hint.
    virtual bool CanFinish() = 0;
    virtual bool HasOwnHint() = 0;
    virtual void ShowOwnHint() = 0;
};

// "CStageMinigame": its stages in order; a stage that does not resolve is empty.
class IStageList
{
public:
    virtual ~IStageList() = default;
    virtual std::vector<std::shared_ptr<CHierarchyObject>> GetStages() = 0;
};

// Starts the first stage that is neither active nor finished, after running
// the staged minigame's list "OnStageStarted_" + its 1-based number. False,
// changing nothing, while a stage is active or when none is left.
bool StartNextMinigameStage(CHierarchyObject& staged, IStageList& stages);

// "CHOInstance": a hidden-object scene.
class IResettableScene
{
public:
    virtual ~IResettableScene() = default;
    // A running scene only records the reset for later.
    virtual void Reset() = 0;
};

// Resets every hidden-object scene of the map; false when it holds none.
bool ResetHOInstancesOfHierarchy(const std::shared_ptr<IHierarchy>& map);

// "CActiveElement"
class ICursorTypeHolder
{
public:
    virtual ~ICursorTypeHolder() = default;
    // Stored as given, an empty text too.
    virtual void SetCursorType(const std::string& type) = 0;
};

} // namespace Kelvo
