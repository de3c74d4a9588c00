// What game objects need of subsystems built above them: the comments, the
// inventory, the second item system's item in use, the hint system, the
// close-up system, the hidden-object scenes and the HUD. Each registers itself here while it exists; the slots hold
// weak links, and a missing service means the step has no effect.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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

// One step the hint system proposes, as automatic play carries it out.
struct SHintCandidate
{
    enum : int32_t
    {
        // 0 to 3 and 5 to 7 drop the item (possibly none) on the object.
        KIND_ACTIVATE = 4,
        KIND_CLOSE_ZOOM = 8,
        KIND_GAME_MAP = 9,
        KIND_USE_ITEM = 10,
        KIND_PICK_ITEM2 = 11,
    };
    int32_t m_Kind = -1;
    std::weak_ptr<CHierarchyObject> m_Object;
    std::weak_ptr<CHierarchyObject> m_Item;
    std::weak_ptr<CHierarchyObject> m_GameMap;
    // The instance of the second item system a pick-up step names.
    std::weak_ptr<CHierarchyObject> m_ItemV2;
};

// The hint system's search, which automatic play follows.
class IHintSearch
{
public:
    virtual ~IHintSearch() = default;
    // The candidates for the current scene, the one to perform last; the
    // seeded run has a variant of its own.
    virtual std::vector<SHintCandidate> SearchHint(bool seededRun) = 0;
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
void SetHintSearch(const std::weak_ptr<IHintSearch>& search);
std::shared_ptr<IHintSearch> GetHintSearch();
void SetHintButton(const std::weak_ptr<IHintButton>& button);
std::shared_ptr<IHintButton> GetHintButton();
void SetHOInstancesUpdater(const std::weak_ptr<IHOInstancesUpdater>& updater);
std::shared_ptr<IHOInstancesUpdater> GetHOInstancesUpdater();
void SetOpenZoomSource(const std::weak_ptr<IOpenZoomSource>& zooms);
std::shared_ptr<IOpenZoomSource> GetOpenZoomSource();
void SetHintTemplateSource(const std::weak_ptr<IHintTemplateSource>& source);
std::shared_ptr<IHintTemplateSource> GetHintTemplateSource();

} // namespace Kelvo
