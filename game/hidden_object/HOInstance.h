// A hidden-object scene: the logic object that holds a scene's rules and
// progress. It decides when the scene may start (its turn among the scenes
// of one root by "Order Number", its conditions, its content mode), hands
// itself to the list of its kind, pauses when its location or close-up
// content goes, wins when the list has counted every item, and links the
// scene to a minigame map loaded on demand and to a minigame played inside it.
#pragma once

#include "core/reflection/Reference.h"
#include "game/hidden_object/HOItem.h"
#include "game/objects/LogicObject.h"
#include "game/zoom/HOSceneWrapper.h"
#include "logic/actions/MinigameTargets.h"
#include "logic/conditions/ConditionTargets.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CHOInventory;
class CWidget;
class IHOMinigame;
class IMinigameControl;

class CHOInstance : public CLogicObject, public IResettableScene, public IHOSceneProgress, public IHOSwitchScene
{
    KELVO_DECLARE_CLASS(CHOInstance, CLogicObject)

public:
    CHOInstance();
    ~CHOInstance() override;

    // Finds every item at once, only while the cheat mode is on.
    virtual void CheatFindAllItems();
    virtual void FindAllItems();
    bool IsRequiredCountReached(bool countPending) override;
    virtual std::string GetSwitcherHintText() { return m_SwitcherHint; }
    // The linked minigame's map is loaded into the target node.
    virtual bool IsReady();
    virtual bool IsLinkedMinigameRunning();
    // A running hidden-object board, or a shown HO minigame that takes
    // hints, shows the scene's hints itself; any other minigame leaves
    // them to the scene.
    bool IsInMinigamePhase();
    bool HandsHintsToMinigame() { return IsInMinigamePhase(); }
    virtual void ShowLinkedMinigame(bool show);
    virtual bool IsHoMinigameActive();
    virtual bool IsHoMinigameReady();
    virtual bool HasHoMinigame();
    virtual std::shared_ptr<CHierarchyObject> GetHoMinigame();
    virtual bool ShowHoMinigame();
    virtual bool HideHoMinigame();
    virtual bool ShowHoMinigameAlt();

    // The reflected "StartHoGame": starts or resumes the scene.
    void StartHoGame();
    void PauseHoGame();
    // The location or the holding content goes: pauses a running scene so
    // it resumes there, raises owed finish events, runs a pending reset.
    void SuspendHoGame();
    void Win();
    void RaiseFinishedEvents();
    // The reflected "OnMinigameLoaded".
    void OnMinigameLoaded();
    // A running or won scene with owed events only records the reset.
    void Reset() override { ResetScene(); }
    void ResetScene();
    // The list moves an item from pending to found.
    void CountFoundItem();
    void AddPendingItem() { ++m_PendingItems; }

    // The items under the scene root that this scene owns and that are of its kind.
    void GetItems(std::vector<std::shared_ptr<CHOItemBase>>& items);
    bool IsItemOfKind(const std::shared_ptr<CHOItemBase>& item) const;
    // The scene's children that are items and the required items become its
    // own, when the scene is of the content being played.
    void LinkRequiredItems();
    std::shared_ptr<CHOItemBase> PickRandomItemForHint(bool activeOnly);
    // A random item not found yet, found at once; empty when none is left.
    std::shared_ptr<CHOItemBase> FindRandomRemainingItem();
    // The linked objects of the items become allowed in the tutorial's filter entry.
    void AllowItemsInInputFilter();
    void SetItemsToCollect(const std::vector<std::weak_ptr<CHOItemBase>>& items);
    void GetItemsToCollect(std::vector<std::weak_ptr<CHOItemBase>>& items);

    int32_t GetItemsLeftToFind() const { return m_RealItemsToFind - m_PendingItems - m_FoundItems; }
    bool IsRunningOrPending() const override { return m_Running || m_LaunchOnEnter; }
    int32_t GetOrderNumber() const override { return m_OrderNumber; }
    bool IsSceneFinished() override { return IsRequiredCountReached(false); }
    void StartScene() override { StartHoGame(); }
    int32_t GetRequiredItemsCount() const { return m_RequiredItems; }
    void SetRequiredItemsCount(int32_t count) { m_RequiredItems = count; }
    int32_t GetFoundItems() const { return m_FoundItems; }
    int32_t GetPendingItems() const { return m_PendingItems; }
    int32_t GetRealItemsToFind() const { return m_RealItemsToFind; }
    void SetRealItemsToFind(int32_t count) { m_RealItemsToFind = count; }
    bool IsMiniInstance() const { return m_Mini; }
    bool IsFrogInstance() const { return m_Frog; }
    bool IsBuiltInLocation() const { return m_BuiltInLocation; }
    bool IsFirstTimeStarted() const { return m_FirstTimeStarted; }
    bool IsItemsAssigned() const { return m_ItemsAssigned; }
    void SetItemsAssigned(bool assigned) { m_ItemsAssigned = assigned; }
    bool IsLaunchOnEnter() const { return m_LaunchOnEnter; }
    bool IsShowItemEffects() const { return m_ShowItemEffects; }
    const std::string& GetFindingSound() const { return m_FindingSound; }
    bool IsResetPending() const { return m_ResetPending; }
    // "HO Scene Root"; empty when it does not resolve.
    std::shared_ptr<CHierarchyObject> GetSceneRoot() const;
    // The registered list of the scene's kind.
    std::shared_ptr<CHOInventory> GetInventory() const;
    bool CanStart();
    // Without a project the scene counts as ordinary content.
    bool IsForCurrentContent() override;
    // The first minigame under the target node while the scene is ready.
    std::shared_ptr<IMinigameControl> FindLinkedMinigame();
    std::shared_ptr<IHOMinigame> GetHoMinigameControl();
    void ApplyGameCursor(bool on);

    // Starts the scene when it is its turn among the scenes of its root.
    void TryAutoStart();
    // TryAutoStart on every live registered scene, in registry order.
    static void AutoStartAll();
    // Every registered scene that is still alive, in registry order.
    static std::vector<std::shared_ptr<CHOInstance>> GetRegisteredInstances();
    // Resets the live registered scenes of the map; true when any was reset.
    static bool ResetInstancesOfMap(const std::shared_ptr<IHierarchy>& map);

    bool IsActive() override { return m_Running; }
    void Update(float seconds) override;
    void OnLoad() override;
    void PreloadResources(bool fromFile) override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void OnContentShown() override;
    void OnContentHidden() override;
    // A scene placed in the editor takes no input, as a plain panel does.
    void ConfigureEditorFields() override;
    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;
    void CollectFontTexts(FontTextList& texts) override;

private:
    std::shared_ptr<CHierarchyObject> GetSearchRoot() const;
    std::shared_ptr<CWidget> GetTargetNode() const;
    // The first object of the named class under the target node.
    std::shared_ptr<CHierarchyObject> FindUnderTarget(const char* className) const;
    void StartEntering();
    std::shared_ptr<CHOItemBase> PickRandomItem(bool activeOnly);

    reference_ptr<CHierarchyObject> m_SceneRoot;
    int32_t m_RequiredItems = 100;
    int32_t m_OrderNumber = 1;
    reference_ptr<CHierarchyObject> m_MinigameMap;
    reference_ptr<CWidget> m_MinigameTarget;
    reference_ptr<CWidget> m_HoMinigame;
    bool m_Mini = false;
    bool m_Frog = false;
    reference_ptr<CHOItemBase> m_RequiredItem1;
    reference_ptr<CHOItemBase> m_RequiredItem2;
    reference_ptr<CHOItemBase> m_RequiredItem3;
    std::string m_SwitcherHint;
    bool m_Extras = false;
    bool m_BuiltInLocation = false;
    std::string m_GameCursor;
    bool m_ShowItemEffects = true;
    std::string m_FindingSound;
    bool m_LaunchOnEnter = false;
    int32_t m_FoundItems = 0;
    int32_t m_RealItemsToFind = std::numeric_limits<int32_t>::max();
    bool m_CallOnFinishedEvents = false;
    bool m_FirstTimeStarted = true;
    bool m_ItemsAssigned = false;
    std::vector<reference_ptr<CHOItemBase>> m_ItemsToCollect;

    bool m_Running = false;
    int32_t m_PendingItems = 0;
    bool m_ResetPending = false;
    bool m_MinigameLoadRequested = false;
    bool m_MinigameLoaded = false;
};

} // namespace Kelvo
