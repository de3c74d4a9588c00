// The background jobs of a game content and its save package. The profile
// is read and written on the main thread only, before a job starts or at the
// poll that sees it end; the job's thread reads what it was handed.
#include "game/project/GameContent.h"

#include "core/base/IAsyncTask.h"
#include "core/base/Log.h"
#include "core/engine/interface/IIOManager.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/IPackageFactory.h"
#include "core/filesystem/MemoryStream.h"
#include "core/filesystem/PackageFormat.h"
#include "core/hierarchy/IHierarchy.h"
#include "game/project/Project.h"
#include "game/project/interface/IProfileManager.h"

#include <utility>
#include <vector>

namespace Kelvo {
namespace {

constexpr const char* kUpdateWorkingThread = "UpdateWorkingThread";

// A started task running the work, or empty when none could be made or
// started (the caller then runs the work itself).
std::shared_ptr<IAsyncTask> StartTask(AsyncTaskFunction work)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IIOManager> io = core ? core->GetIOManager() : nullptr;
    std::shared_ptr<IAsyncTask> task = io ? io->CreateAsyncTask() : nullptr;
    if (!task)
        return {};
    task->SetWork(std::move(work), false);
    return task->Start(0) ? task : nullptr;
}

// No task, or one whose work has returned (waited for to its end).
bool HasEnded(const std::shared_ptr<IAsyncTask>& task)
{
    if (task && task->IsWorking())
        return false;
    if (task)
        task->Wait();
    return true;
}

// The map's compiled form as a package entry of that name; empty when the
// map could not be written.
std::shared_ptr<IStreamReader> CompiledEntry(IHierarchy& map, const std::string& name)
{
    auto writer = std::make_shared<CMemoryStreamWriter>();
    if (!map.SaveBinary(writer))
        return {};
    const std::vector<uint8_t>& bytes = writer->GetData();
    return std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()), name.c_str());
}

// Writes the package through a temporary file that replaces the target only
// once it is on the disk and its trailer checks out.
bool ReplacePackage(IFileSystem& files, const std::string& folder, const std::string& target,
                    const std::vector<std::shared_ptr<IStreamReader>>& entries)
{
    const std::string temporary = target + kPackageTemporarySuffix;
    std::shared_ptr<IPackageFactory> package = files.CreatePackageFactory(temporary, folder);
    bool written = package != nullptr;
    for (const std::shared_ptr<IStreamReader>& entry : entries)
        written = written && package->AddFile(entry);
    written = package && package->Finish() && written;
    bool opened = false;
    if (written && !files.CheckPackage(folder + temporary, opened)) {
        Log("CProject_GameContent: the new package %s%s fails its check", folder.c_str(), temporary.c_str());
        written = false;
    }
    if (written && files.RenamePackage(folder + temporary, folder + target))
        return true;
    files.DeletePackage(folder + temporary);
    return false;
}

} // namespace

// --- The jobs ---

void CProject_GameContent::PollAsyncLoading()
{
    if (!m_LoadTask) {
        std::shared_ptr<CProject> project = GetProject();
        const bool restore = !(project && project->IsSavingDisabled());
        m_Progress = 0.0f;
        const SLoadPlan plan = BeginLoad(restore);
        m_LoadToFinish = !IsLoaded();
        if (m_LoadToFinish)
            m_LoadTask = RunJob([plan](CProject_GameContent& content) { content.LoadMaps(plan); });
    }
    if (HasEnded(m_LoadTask)) {
        if (std::exchange(m_LoadToFinish, false))
            FinishLoad();
        CompleteJob("PollAsyncLoading");
        m_LoadTask.reset();
    }
}

void CProject_GameContent::PollAsyncSaving()
{
    if (!m_SaveTask) {
        SSavePlan plan;
        bool failed = false;
        m_BackgroundSaveFailed = false;
        const bool writes = PrepareSave(false, plan, failed);
        m_BackgroundSavePlayTime = plan.m_PlayTime;
        if (writes)
            m_SaveTask = RunJob([plan](CProject_GameContent& content) {
                if (!content.WriteSave(plan))
                    content.m_BackgroundSaveFailed = true;
            });
        else
            m_BackgroundSaveFailed = failed;
        m_BackgroundSaveWrites = writes;
    }
    if (HasEnded(m_SaveTask)) {
        CompleteJob("PollAsyncSaving");
        const bool failed = m_BackgroundSaveFailed.exchange(false);
        // The save is on the disk: the profile takes its time, on the disk too.
        if (std::exchange(m_BackgroundSaveWrites, false) && !failed)
            if (std::shared_ptr<IProfileManager> profiles = StorePlayTime(m_BackgroundSavePlayTime))
                profiles->SaveProfiles();
        if (std::shared_ptr<CProject> project = GetProject()) {
            if (failed)
                project->TellSaveFailed();
            project->ReleaseGameContent();
        }
        m_SaveTask.reset();
    }
}

std::shared_ptr<IAsyncTask> CProject_GameContent::RunJob(const std::function<void(CProject_GameContent&)>& work)
{
    std::weak_ptr<CProject_GameContent> weak = SelfAs<CProject_GameContent>();
    std::shared_ptr<IAsyncTask> task = StartTask([weak, work](std::shared_ptr<IAsyncTask>) {
        if (std::shared_ptr<CProject_GameContent> content = weak.lock())
            work(*content);
    });
    if (!task)
        work(*this);
    return task;
}

void CProject_GameContent::CompleteJob(const char* pollFunction)
{
    std::shared_ptr<CProject_GameContent> self = SelfAs<CProject_GameContent>();
    FireTrigger("JobCompleted");
    if (std::shared_ptr<CProject> project = GetProject())
        project->DisconnectTrigger(kUpdateWorkingThread, self, pollFunction);
}

void CProject_GameContent::WaitForJobs()
{
    for (const std::shared_ptr<IAsyncTask>& task : {m_LoadTask, m_SaveTask})
        if (task)
            task->Wait();
}

// --- Saving ---

bool CProject_GameContent::Save(bool defer)
{
    SSavePlan plan;
    bool failed = false;
    if (!PrepareSave(defer, plan, failed))
        return !failed;
    if (!WriteSave(plan))
        return false;
    StorePlayTime(plan.m_PlayTime);
    return true;
}

std::shared_ptr<IProfileManager> CProject_GameContent::StorePlayTime(uint32_t playTime)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    if (std::shared_ptr<IProfile> profile = profiles ? profiles->GetActiveProfile() : nullptr)
        profile->SetPlayedTime(m_ContentType, static_cast<int32_t>(playTime));
    return profiles;
}

bool CProject_GameContent::PrepareSave(bool defer, SSavePlan& plan, bool& failed)
{
    plan.m_PlayTime = m_PlayTime;
    // A content never saved again keeps its time in the profile alone.
    if (m_Finished || m_SaveDisabled) {
        StorePlayTime(plan.m_PlayTime);
        return false;
    }
    // The save job writes the content later, and its time with it.
    if (defer)
        return false;
    std::shared_ptr<CProject> project = GetProject();
    if (!project || !project->TakeSaveNames(m_ContentType, true, plan.m_Folder, plan.m_SaveName, plan.m_BackupName)) {
        Log("CProject_GameContent: \"%s\" has no save name; nothing is saved", GetName().c_str());
        failed = true;
        return false;
    }
    // What the settle before the save handed over for removal goes first.
    project->RemoveForwardedObjects();
    return true;
}

bool CProject_GameContent::WriteSave(const SSavePlan& plan)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (!files)
        return false;
    std::vector<std::shared_ptr<IStreamReader>> entries;
    bool complete = true;
    auto add = [&](IHierarchy& map, const std::string& fileName) {
        std::shared_ptr<IStreamReader> entry =
            CompiledEntry(map, CProject::GetCompiledMapName(plan.m_SaveName + "_" + fileName));
        complete = complete && entry;
        if (entry)
            entries.push_back(entry);
    };
    if (m_HUDMap)
        add(*m_HUDMap, m_HUDFileName);
    for (const auto& [node, record] : m_MapTable.GetRecords())
        if (record.m_Listed && record.m_Map)
            add(*record.m_Map, record.m_FileName);
    if (!complete || !ReplacePackage(*files, plan.m_Folder, plan.m_SaveName, entries)) {
        Log("CProject_GameContent: the save %s%s could not be written; the previous save stays",
            plan.m_Folder.c_str(), plan.m_SaveName.c_str());
        return false;
    }
    // The save was just checked; the copy checks it again as it reads it.
    // The game is saved either way: every save copies the backup anew.
    if (!files->CopyPackage(plan.m_Folder + plan.m_SaveName, plan.m_Folder + plan.m_BackupName))
        Log("CProject_GameContent: the save %s%s was written, but its backup %s%s could not be; the previous "
            "backup stays until the next save writes it",
            plan.m_Folder.c_str(), plan.m_SaveName.c_str(), plan.m_Folder.c_str(), plan.m_BackupName.c_str());
    return true;
}

} // namespace Kelvo
