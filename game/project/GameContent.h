// A game content: the main game, the collector's-edition bonus or the
// extras. Its nodes' maps (locations, hidden-object scenes, minigames and the
// HUD) are loaded together when the player enters it, from the project files
// or the player's save, saved together and released together. It counts the
// time played in it.
//
// Split by concern: GameContent.cpp (the map table, loading, the HUD map,
// unloading, play time), GameContentJobs.cpp (the background load and save
// jobs and the save package) and GameContentZooms.cpp (the close-up groups).
#pragma once

#include "game/project/MapTable.h"
#include "game/project/ProjectGroups.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {

class CProject;
class CProject_HUD;
class CProject_Hierarchy;
class IAsyncTask;
class IHierarchy;
class IProfile;
class IProfileManager;

class CProject_GameContent : public CProject_Group
{
    KELVO_DECLARE_CLASS(CProject_GameContent, CProject_Group)

public:
    static constexpr uint32_t kMaxPlayTime = 4294967295u;

    CProject_GameContent();
    ~CProject_GameContent() override;

    int32_t GetContentType() const { return m_ContentType; }
    bool IsSaveDisabled() const { return m_SaveDisabled; }

    // The maps of the nodes below the content, once it has loaded them.
    CMapTable& GetMapTable() { return m_MapTable; }
    const CMapTable& GetMapTable() const { return m_MapTable; }
    // The node's map in this content; empty when the content holds none.
    std::shared_ptr<IHierarchy> GetMapFor(const std::shared_ptr<CProject_Hierarchy>& node) const;
    // The first node of the content's loaded maps whose "Cheat" is exactly
    // the text; empty when none is.
    std::shared_ptr<CProject_Hierarchy> FindHierarchyByCheat(const std::string& cheat) const
    {
        return m_MapTable.FindNodeByCheat(cheat);
    }

    // --- Loading (GameContent.cpp) ---

    // Lists every map-bearing node below the content (close-ups and the
    // diary load otherwise) and finds the HUD node.
    void BuildMapTable();
    // Loads every listed map, from the player's save when restore is set and
    // a save (or its backup) mounts, and answers the node to resume at: the
    // one whose map holds "HUDScene"; empty when none does. A loaded content
    // answers at once.
    std::shared_ptr<CProject_Hierarchy> Load(bool restore);
    // Tears the maps down and posts "Finish" (when finished) and "Leave".
    void Unload();
    // Builds the HUD map from the HUD path; nothing for an empty path.
    void LoadHUDScene();
    bool IsLoaded() const { return m_Loaded.load(); }
    std::shared_ptr<CProject_Hierarchy> GetResumeNode() const { return m_ResumeNode; }
    std::shared_ptr<CProject_HUD> GetHUDNode() const { return m_HUDNode; }
    // The HUD node's file, kept only when it exists.
    const std::string& GetHUDFileName() const { return m_HUDFileName; }
    // What the last load read the HUD map from.
    const std::string& GetHUDPath() const { return m_HUDPath; }
    std::shared_ptr<IHierarchy> GetHUDMap() const { return m_HUDMap; }
    // Clears the HUD map and drops it, once the HUD has moved into a map.
    void DropHUDMap();
    // The object "HUDScene"; empty while none is known.
    std::shared_ptr<CHierarchyObject> GetHUDScene() const { return m_HUDScene.lock(); }
    // Share of the maps loaded so far, 0 to 1.
    float GetProgress() const { return m_Progress.load(); }

    // --- Close-ups (GameContentZooms.cpp) ---

    // A close-up node's name and its map file.
    using ZoomEntry = std::pair<std::string, std::string>;
    // The close-ups of a location or minigame node, in child order; nothing
    // for other nodes and for close-ups without a file.
    static void CollectZoomFiles(const std::shared_ptr<CProject_Hierarchy>& node, std::vector<ZoomEntry>& entries);
    // Lists every close-up file of the node and loads those no group holds
    // yet, each into a new zoom group: under a location's "Zoom Root", at a
    // minigame map's top. Their contents start hidden.
    void LoadZoomGroups(const std::shared_ptr<IHierarchy>& map, const std::shared_ptr<CProject_Hierarchy>& node,
                        std::vector<std::string>& files);
    // For a saved map that holds its groups already: lists the node's files
    // and records every zoom group of the map.
    void RegisterZoomGroups(const std::shared_ptr<IHierarchy>& map, const std::shared_ptr<CProject_Hierarchy>& node,
                            std::vector<std::string>& files);
    // The close-up contents of the subtree, the object itself included, pre-order.
    static void CollectZoomContents(const std::shared_ptr<CHierarchyObject>& object,
                                    std::vector<std::shared_ptr<CHierarchyObject>>& contents);
    // Brings the groups of the node's close-ups into the node's map and
    // restores the visibility of the node's zoom scene.
    void RestoreZoomGroups(const std::shared_ptr<CProject_Hierarchy>& node);
    // The live group holding that close-up file; empty when none.
    std::shared_ptr<CHierarchyObject> FindZoomGroup(const std::string& fileName) const;

    // --- Play time, in milliseconds ---

    uint32_t GetPlayTime() const { return m_PlayTime; }
    void SetPlayTime(uint32_t playTime) { m_PlayTime = playTime; }
    uint32_t GetTickReference() const { return m_TickReference; }
    void SetTickReference(uint32_t now) { m_TickReference = now; }
    // Set while the application's window is inactive.
    void SetCountingOff(bool off) { m_CountingOff = off; }
    bool IsCountingOff() const { return m_CountingOff; }
    // Adds the time since the tick reference while the content is the
    // current one and the game is not held; saturates.
    void AdvancePlayTime(uint32_t now);
    // Counts play time at the millisecond tick count.
    void Update(float seconds) override;

    // The player finished the content: it is never saved again.
    bool IsFinished() const { return m_Finished; }
    void MarkFinished() { m_Finished = true; }

    // --- Jobs and saving (GameContentJobs.cpp) ---

    // Connected to the project's "UpdateWorkingThread" while a job runs;
    // each raises "JobCompleted" once, at the poll that sees its job end.
    virtual void PollAsyncLoading();
    virtual void PollAsyncSaving();
    // Unless defer is set or the content is finished or not to be saved,
    // writes the save package and its backup. The active profile takes the
    // play time only with the save that holds it: once the package is
    // written, or at once for a content that is never saved; a deferred save
    // leaves it to the save job. False when a write was due and the save was
    // not written (a backup that could not be copied is only logged).
    bool Save(bool defer);
    // Waits for a running load or save job to end.
    void WaitForJobs();

private:
    // What a load takes from the profile on the main thread.
    struct SLoadPlan
    {
        bool m_Restore = false;
        std::string m_Folder;
        std::string m_SaveName;
        std::string m_BackupName;
    };
    // What a save write reads; made on the main thread.
    struct SSavePlan
    {
        std::string m_Folder;
        std::string m_SaveName;
        std::string m_BackupName;
        // The time played up to the save.
        uint32_t m_PlayTime = 0;
    };

    std::shared_ptr<CProject> GetProject() const;
    // Step by step for the load job: the profile's part before the maps, the
    // maps (any thread), the profile's marks and the events after them.
    SLoadPlan BeginLoad(bool restore);
    void LoadMaps(const SLoadPlan& plan);
    void FinishLoad();
    // The profile's part of a save; false when nothing is to be written,
    // with failed set when a write was due but there is no save name.
    bool PrepareSave(bool defer, SSavePlan& plan, bool& failed);
    bool WriteSave(const SSavePlan& plan);
    // The active profile, when one is, takes the time played; the profile
    // manager, for the caller to write the profiles.
    std::shared_ptr<IProfileManager> StorePlayTime(uint32_t playTime);
    void PostGameEvent(int32_t action, float time);
    // The work on a task's thread; without one, done at once (empty answer).
    std::shared_ptr<IAsyncTask> RunJob(const std::function<void(CProject_GameContent&)>& work);
    void CompleteJob(const char* pollFunction);

    // Reflected.
    int32_t m_ContentType = CONTENT_TYPE_STANDARD;
    bool m_SaveDisabled = false;

    // Run-time state.
    uint32_t m_PlayTime = 0;
    uint32_t m_TickReference = 0;
    bool m_CountingOff = false;
    CMapTable m_MapTable;
    std::shared_ptr<CProject_Hierarchy> m_ResumeNode;
    std::atomic<bool> m_Loaded{false};
    bool m_Finished = false;
    std::shared_ptr<CProject_HUD> m_HUDNode;
    std::string m_HUDFileName;
    std::string m_HUDPath;
    std::shared_ptr<IHierarchy> m_HUDMap;
    std::weak_ptr<CHierarchyObject> m_HUDScene;
    std::shared_ptr<IAsyncTask> m_LoadTask;
    std::shared_ptr<IAsyncTask> m_SaveTask;
    // Set by the save job's thread, read at the poll that sees the job end.
    std::atomic<bool> m_BackgroundSaveFailed{false};
    // The time the running save job writes, for the profile once it is written.
    uint32_t m_BackgroundSavePlayTime = 0;
    bool m_BackgroundSaveWrites = false;
    std::atomic<float> m_Progress{0.0f};
    // Close-up file to the group that holds it, from the first load until the
    // content is released; the groups belong to the maps.
    std::map<std::string, std::weak_ptr<CHierarchyObject>> m_LoadedZooms;
    // Set by a load job that found the content unloaded; the poll that sees
    // it end finishes the load on the main thread.
    bool m_LoadToFinish = false;
};

} // namespace Kelvo
