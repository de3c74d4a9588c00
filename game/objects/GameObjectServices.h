// What game objects need of subsystems built above them: the comments, the
// inventory, the second item system's item in use, the hint system, the
// close-up system, the hidden-object scenes and the HUD. Each registers itself here while it exists; the slots hold
// weak links, and a missing service means the step has no effect.
#pragma once

#include <memory>

namespace Kelvo {

class CHierarchyObject;
class CScenario;

// The comment system.
class ICommentHider
{
public:
    virtual ~ICommentHider() = default;
    // Hides every comment shown in the game.
    virtual void HideAllComments() = 0;
};

// The inventory: uses a dropped item on an object (the object's "UseOnObject"
// when the item may be used there).
class IDroppedItemUser
{
public:
    virtual ~IDroppedItemUser() = default;
    virtual void UseItemOnObject(const std::shared_ptr<CHierarchyObject>& object,
                                 const std::shared_ptr<CHierarchyObject>& item) = 0;
};

// The second item system's item in use, which actions and conditions of an
// item event refer to.
class IItemInUse
{
public:
    virtual ~IItemInUse() = default;
    virtual void MakeCurrent(const std::shared_ptr<CHierarchyObject>& instance) = 0;
    virtual void ClearCurrent() = 0;
};

// The hint system.
class IHintRefresher
{
public:
    virtual ~IHintRefresher() = default;
    virtual void RefreshHintLogic() = 0;
};

// The hint system's button, which takes turns with the HUD's minigame buttons.
class IHintButton
{
public:
    virtual ~IHintButton() = default;
    virtual void SetHintButtonVisible(bool visible) = 0;
};

// The hidden-object scenes, refreshed once a frame by the HUD.
class IHOInstancesUpdater
{
public:
    virtual ~IHOInstancesUpdater() = default;
    virtual void UpdateAllHOInstances() = 0;
};

// The close-up system.
class IOpenZoomSource
{
public:
    virtual ~IOpenZoomSource() = default;
    // The content of the open close-up; empty when none is open.
    virtual std::shared_ptr<CHierarchyObject> GetOpenZoomContent() = 0;
};

// The HUD: the scenario whose copies show a switcher's touch hint.
class IHintTemplateSource
{
public:
    virtual ~IHintTemplateSource() = default;
    // Empty when the HUD has none.
    virtual std::shared_ptr<CScenario> GetHintScenarioTemplate() = 0;
};

void SetCommentHider(const std::weak_ptr<ICommentHider>& hider);
std::shared_ptr<ICommentHider> GetCommentHider();
void SetDroppedItemUser(const std::weak_ptr<IDroppedItemUser>& user);
std::shared_ptr<IDroppedItemUser> GetDroppedItemUser();
void SetItemInUse(const std::weak_ptr<IItemInUse>& items);
std::shared_ptr<IItemInUse> GetItemInUse();
void SetHintRefresher(const std::weak_ptr<IHintRefresher>& hints);
std::shared_ptr<IHintRefresher> GetHintRefresher();
void SetHintButton(const std::weak_ptr<IHintButton>& button);
std::shared_ptr<IHintButton> GetHintButton();
void SetHOInstancesUpdater(const std::weak_ptr<IHOInstancesUpdater>& updater);
std::shared_ptr<IHOInstancesUpdater> GetHOInstancesUpdater();
void SetOpenZoomSource(const std::weak_ptr<IOpenZoomSource>& zooms);
std::shared_ptr<IOpenZoomSource> GetOpenZoomSource();
void SetHintTemplateSource(const std::weak_ptr<IHintTemplateSource>& source);
std::shared_ptr<IHintTemplateSource> GetHintTemplateSource();

} // namespace Kelvo
