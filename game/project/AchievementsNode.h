// The project node of the achievements map: it keeps one copy of the map per
// player profile, in an ".ach" file in the profile folder, and is the hub of
// the game events, which it hands to the achievements once per frame.
#pragma once

#include "core/base/Threads.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "game/project/HierarchyNodes.h"
#include "game/project/interface/IAchievements.h"
#include "game/project/interface/IProfileMonitor.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace Kelvo {

class IHierarchy;

class CProject_Achievements : public CProject_Hierarchy, public IProjectMessageQueue
{
    KELVO_DECLARE_CLASS(CProject_Achievements, CProject_Hierarchy)

public:
    // The owner while no profile is active (or its name is empty); its
    // achievements are never written.
    static constexpr const char* kDefaultOwner = "{D806BBBF-0272-46A4-AC0D-28B70379B9F4}";
    static constexpr const char* kFileExtension = ".ach";
    static constexpr int32_t kExtrasContentType = 2;

    // The observer withdraws before the base teardown.
    void Destroy() override;
    // With false the observer is registered too.
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    // "Primary Type": the achievements are written, then read again.
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    int32_t GetPrimaryType() const { return m_PrimaryType; }
    // The start-up job hands the loaded map over from its thread.
    void SetMap(const std::shared_ptr<IHierarchy>& map);
    std::shared_ptr<IHierarchy> GetMap() const;
    void SetContainer(const std::shared_ptr<IAchievementContainer>& container) { m_Container = container; }
    std::shared_ptr<IAchievementContainer> GetContainer() const { return m_Container; }
    // The profile whose achievements the map holds; empty before the first frame.
    const std::string& GetOwner() const { return m_Owner; }

    // Replaces the node's observer with the profile manager by a new one, so
    // that the manager holds at most one of this node.
    void RegisterProfileMonitor();
    // The active profile's name, or the default owner.
    std::string GetOwnerName() const;
    // The owner's name in upper-case hexadecimal, two digits a byte, and ".ach".
    static std::string GetFileName(const std::string& owner);
    // Writes the current owner's achievements and loads the active profile's;
    // a player without a file takes over the default owner's.
    void SyncWithActiveProfile();
    // Writes the owner's file unless saving is disabled, the owner is the
    // default one or the map or the container is missing.
    void SaveAchievements();
    // The owner's file, or the authored map when the owner has none.
    void LoadAchievements();
    void ReloadDefaultMap();
    // Deletes the profile's file and, when it owned the map, drops the map
    // unsaved before following the active profile.
    void OnProfileDeleted(const std::shared_ptr<IProfile>& profile);

    // Game events: queued from any thread (a content load job posts), dropped
    // during the extras content, stamped with the play time when they carry
    // no time.
    void PostEvent(const SGameEvent& event) override;
    void PostDifficultyEvent(const std::shared_ptr<IProfile>& profile, int32_t difficulty);
    // Once per frame: follows the active profile, then hands the queued
    // events to the container; events posted meanwhile wait for the next frame.
    void Update();
    // The current game content's play time in seconds; 0 without one.
    float GetPlayTime() const;
    // A new game began for the profile: the container resets what is not
    // completed at the next update, on the main thread.
    void OnGameStarted(const std::shared_ptr<IProfile>& profile);

    // The node's observer of profile events.
    class ProfileMonitor;

private:
    // The owner's file in the profile folder; empty without a profile manager.
    static std::string GetFilePath(const std::string& owner);
    static bool HasAchievementsFile(const std::string& owner);
    void TearDownMap();
    void WithdrawProfileMonitor();
    std::shared_ptr<IProfileObserverList> ProfileObservers() const;

    int32_t m_PrimaryType = 0;
    int32_t m_PreviousPrimaryType = 0;
    std::shared_ptr<IAchievementContainer> m_Container;
    std::string m_Owner;
    std::shared_ptr<IProfileMonitor> m_ProfileMonitor;
    // A profile being deleted is no owner any more, even while still active.
    std::shared_ptr<IProfile> m_DeletedProfile;

    // Held for what other threads reach: the map handed over by the start-up
    // job, the event queue and the new-game mark. Taken after the project's
    // start-up lock, never the other way round.
    mutable CriticalSection m_Lock;
    // The project's loaded-map table owns it.
    std::weak_ptr<IHierarchy> m_Map;
    std::deque<SGameEvent> m_Events;
    std::weak_ptr<IProfile> m_NewGameProfile;
    bool m_NewGamePending = false;
};

} // namespace Kelvo
