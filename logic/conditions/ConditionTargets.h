// What the conditions read of classes on higher floors (logic objects, the
// second item system, hidden-object scenes, the diary, tutorials, the
// project). Those subsystems implement these interfaces; the conditions find
// the classes by their registered names (given at each interface), or cast
// the project, and call through them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CHierarchyObject;

// The close-up content's flag bit set the first time it is shown.
constexpr uint32_t ZOOM_CONTENT_FLAG_SHOWN = 0x100000;

// "CLogicObject": whether the player can use the object now.
class ILogicObjectActivity
{
public:
    virtual ~ILogicObjectActivity() = default;
    virtual bool IsActive() = 0;
};

// "CItemV2Instance"
class IItemV2InstanceDefinition
{
public:
    virtual ~IItemV2InstanceDefinition() = default;
    // The instance's "CItemV2Def"; empty when it has none.
    virtual std::shared_ptr<CHierarchyObject> GetDefinition() = 0;
};

// The second item system's instance in the player's hand: the dragged one,
// else the one picked up. Empty without the system or a held instance.
std::shared_ptr<CHierarchyObject> GetHeldItemV2Instance();

// "CHOInstance"
class IHOSceneProgress
{
public:
    virtual ~IHOSceneProgress() = default;
    // Whether "FoundItems" reached the required count; items still flying
    // to the bar count only when asked to.
    virtual bool IsRequiredCountReached(bool countPending) = 0;
};

// The hidden-object scene running now: the scene of the first registered
// hidden-object inventory that is active.
class IRunningHOScene
{
public:
    virtual ~IRunningHOScene() = default;
    // Empty when no scene runs.
    virtual std::shared_ptr<CHierarchyObject> GetRunningHOInstance() = 0;
};

// The hidden-object inventories register their lookup while they exist.
void SetRunningHOScene(const std::shared_ptr<IRunningHOScene>& scenes);
// Empty without a registered lookup or a running scene.
std::shared_ptr<CHierarchyObject> GetRunningHOInstance();

// "CDiaryObjective"
class IObjectiveState
{
public:
    virtual ~IObjectiveState() = default;
    // "Stan zadania": 0 as created, 1 unlocked, 2 completed.
    virtual int32_t GetObjectiveState() = 0;
};

// "CTutorialObject"
class ITutorialProgress
{
public:
    virtual ~ITutorialProgress() = default;
    // "Tutorial finished".
    virtual bool IsTutorialFinished() = 0;
};

// The kind of the map node the project shows now that is a main-menu map.
constexpr int32_t MAP_KIND_MAIN_MENU = 6;

// The project's place in the game's flow.
class IProjectFlowState
{
public:
    virtual ~IProjectFlowState() = default;
    // The kind of the map node shown now; MAP_KIND_MAIN_MENU for a plain
    // map node whose "Is Main Menu" is set.
    virtual int32_t GetCurrentMapKind() = 0;
    // Whether the map shown before the last switch was a main menu.
    virtual bool IsOpenedFromMainMenu() = 0;
};

} // namespace Kelvo
