// What the scene objects need of classes that live above the core (actions,
// conditions, dialogs, 2D scenes, the project, game objects). The
// core never links to those subsystems: it calls these small interfaces,
// which the later classes implement.
#pragma once

#include "core/base/MathTypes.h"
#include "core/engine/interface/GameEvent.h"

#include <functional>
#include <memory>
#include <string>

namespace Kelvo {

class CClassTypeInfo;
class CHierarchyObject;
class IGfxScene2D;

// Each interface is implemented by exactly one class and so inherited by all
// its subclasses: a cast to the interface is the kind test for that class.

// CWidget: what the map asks of a widget when it picks under a point, fades
// and closes modals, drops the hover on deactivation and hands on keys.
class IWidgetHook
{
public:
    virtual ~IWidgetHook() = default;
    // False when the widget is transparent to the pointer.
    virtual bool BlocksInput() = 0;
    virtual void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) = 0;
    virtual void HandleKeyDown(int32_t keyCode) = 0;
    virtual void HandleKeyUp(int32_t keyCode) = 0;
    virtual void HandleCharInput(int32_t character) = 0;
    virtual void FadeIn(float seconds) = 0;
    virtual void FadeOut(float seconds) = 0;
    virtual bool IsFading() = 0;
};

// CActionLogic.
class IActionLogicHook
{
public:
    virtual ~IActionLogicHook() = default;
    // Runs the action; true when it reported success.
    virtual bool Fire() = 0;
};

// CCondition; Check applies the condition's "Reverse" flag.
class IConditionHook
{
public:
    virtual ~IConditionHook() = default;
    virtual bool Check() = 0;
    // Probe passes: whether the condition alone makes its action count as a
    // hit, without the action running.
    virtual bool MatchesProbe() = 0;
};

// CDialog.
class IDialogHook
{
public:
    virtual ~IDialogHook() = default;
    virtual void HandleCancel() = 0;
    virtual void HandleAccept() = 0;
};

// CBaseScene2D; its world matrix is the scene object's GetWorldMatrix.
class IScene2DHook
{
public:
    virtual ~IScene2DHook() = default;
    // Empty when the scene has none or it no longer exists.
    virtual std::shared_ptr<IGfxScene2D> GetGfxScene() = 0;
};

// CZoomContent: close-up contents.
class IZoomContentHook
{
public:
    virtual ~IZoomContentHook() = default;
    // While set, the content answers visible, input-enabled and blocking as
    // if it were open, so what lies inside can be judged while it is shut.
    virtual void SetAssumeShown(bool assume) = 0;
    virtual bool IsAssumeShown() = 0;
    // Shown at least once ("Shown").
    virtual bool IsShown() = 0;
};

// The project's achievements node: where game events go.
class IProjectMessageQueue
{
public:
    virtual ~IProjectMessageQueue() = default;
    // May be called from a content load job's thread.
    virtual void PostEvent(const SGameEvent& event) = 0;
};

// CProject.
class IProjectHook
{
public:
    virtual ~IProjectHook() = default;
    virtual bool IsGamePaused() = 0;
    // The achievements node; empty when the project has none.
    virtual std::shared_ptr<IProjectMessageQueue> GetMessageQueue() = 0;
    // The template object of that name for the current content.
    virtual std::shared_ptr<CHierarchyObject> FindTemplate(const std::string& name) = 0;
    // The same for a content type: its edition's variant of the name first.
    virtual std::shared_ptr<CHierarchyObject> FindTemplateForContent(const std::string& name,
                                                                     int32_t contentType) = 0;
    virtual void AddPendingObject(const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual void OnModalPushed(bool wasEmpty) = 0;
    virtual void OnModalStackChanged(bool empty) = 0;
};

// CProject_MechanicsSounds.
class IMechanicsSoundsHook
{
public:
    virtual ~IMechanicsSoundsHook() = default;
    virtual void EnsureSound(const std::string& name) = 0;
    virtual bool PlaySound(const std::string& name) = 0;
};

// The project's mechanics-sounds object sets itself here when attached.
void SetMechanicsSounds(const std::weak_ptr<IMechanicsSoundsHook>& sounds);
std::shared_ptr<IMechanicsSoundsHook> GetMechanicsSounds();

// Ends the current comment sound (force: at once); installed by game objects.
void SetCommentSoundInterrupter(std::function<void(bool force)> interrupter);
void InterruptCommentSound(bool force);

// The widget input manager's part in picking and removal; installed by the
// input subsystem. Without it every widget is allowed and nothing is forgotten.
class IHierarchyInputHook
{
public:
    virtual ~IHierarchyInputHook() = default;
    virtual bool IsAllowed(const std::shared_ptr<CHierarchyObject>& widget) = 0;
    virtual void ForgetObject(const std::shared_ptr<CHierarchyObject>& object) = 0;
};

void SetHierarchyInputHook(const std::weak_ptr<IHierarchyInputHook>& hook);
std::shared_ptr<IHierarchyInputHook> GetHierarchyInputHook();

} // namespace Kelvo
