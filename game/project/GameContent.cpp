#include "game/project/GameContent.h"

#include "core/base/Clock.h"
#include "core/base/Log.h"
#include "core/engine/interface/GameEvent.h"
#include "core/engine/interface/IIOManager.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/WithheldRegistrations.h"
#include "game/project/CustomMapNodes.h"
#include "game/project/HierarchyNodes.h"
#include "game/project/Project.h"
#include "game/project/ZoomNode.h"
#include "game/project/interface/IProfileManager.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <algorithm>
#include <vector>

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_GameContent, CLASS_FLAG_PROJECT_NODE)

namespace {

constexpr const char* kHUDSceneName = "HUDScene";
constexpr const char* kTopSceneName = "TopScene2D";

std::shared_ptr<IFileSystem> ContentFiles()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetFileSystem() : nullptr;
}

std::shared_ptr<IProfile> ActiveProfile()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    return profiles ? profiles->GetActiveProfile() : nullptr;
}

// The file under its own name or under its compiled map name.
bool MapFileExists(IFileSystem& files, const std::string& name)
{
    return files.FileExists(name) || files.FileExists(CProject::GetCompiledMapName(name));
}

} // namespace

bool CProject_GameContent::DeclareClass(CClassDeclaration<CProject_GameContent>& c)
{
    using C = CProject_GameContent;
    c.Field<&C::m_ContentType>("Content Type").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_SaveDisabled>("Save Disabled");
    c.Trigger("JobCompleted");
    c.Function("PollAsyncLoading", &C::PollAsyncLoading);
    c.Function("PollAsyncSaving", &C::PollAsyncSaving);
    return true;
}

CProject_GameContent::CProject_GameContent() = default;

CProject_GameContent::~CProject_GameContent() = default;

std::shared_ptr<IHierarchy> CProject_GameContent::GetMapFor(const std::shared_ptr<CProject_Hierarchy>& node) const
{
    return m_MapTable.GetMap(node);
}

std::shared_ptr<CProject> CProject_GameContent::GetProject() const
{
    return CProject::OfNode(*this);
}

// --- The map table ---

void CProject_GameContent::BuildMapTable()
{
    std::shared_ptr<IFileSystem> files = ContentFiles();
    std::vector<std::shared_ptr<CProject_Hierarchy>> nodes;
    const int count = GetChildCount();
    for (int index = 0; index < count; ++index)
        CProject::CollectHierarchyNodes(GetChild(index), nodes);
    for (const std::shared_ptr<CProject_Hierarchy>& node : nodes) {
        // Close-ups load with their locations; the diary on its own.
        if (std::dynamic_pointer_cast<CProject_Zoom>(node) || std::dynamic_pointer_cast<CProject_Diary>(node))
            continue;
        const std::string& fileName = node->GetFileName();
        if (fileName.empty())
            continue;
        if (auto hud = std::dynamic_pointer_cast<CProject_HUD>(node)) {
            m_HUDNode = hud;
            if (files && MapFileExists(*files, fileName))
                m_HUDFileName = fileName;
            continue;
        }
        SMapTableRecord& record = m_MapTable.Entry(node);
        record.m_Listed = true;
        record.m_FileName = fileName;
    }
}

// --- Loading ---

std::shared_ptr<CProject_Hierarchy> CProject_GameContent::Load(bool restore)
{
    const SLoadPlan plan = BeginLoad(restore);
    if (IsLoaded())
        return m_ResumeNode;
    LoadMaps(plan);
    FinishLoad();
    return m_ResumeNode;
}

CProject_GameContent::SLoadPlan CProject_GameContent::BeginLoad(bool restore)
{
    SLoadPlan plan;
    std::shared_ptr<IProfile> profile = ActiveProfile();
    m_PlayTime = profile ? static_cast<uint32_t>(profile->GetPlayedTime(m_ContentType)) : 0;
    if (IsLoaded())
        return plan;
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
        filter->SetBypass(false);
    // Without a profile there is no save to read; a save makes the profile.
    std::shared_ptr<CProject> project = GetProject();
    if (restore && profile && project)
        plan.m_Restore = project->TakeSaveNames(m_ContentType, false, plan.m_Folder, plan.m_SaveName,
                                                plan.m_BackupName);
    return plan;
}

void CProject_GameContent::LoadMaps(const SLoadPlan& plan)
{
    // Run by a job: the frames reach what it loads by id only once it is all loaded.
    CWithheldRegistrations withheld;
    IMesk* core = GetMeskInstance();
    if (std::shared_ptr<IIOManager> io = core ? core->GetIOManager() : nullptr)
        io->WaitUntilIdle();
    m_Progress = 0.0f;
    std::shared_ptr<IFileSystem> files = ContentFiles();
    std::string prefix;
    if (plan.m_Restore && files) {
        const bool mounted = files->MountPackage(plan.m_Folder + plan.m_SaveName, true) ||
                             files->MountPackage(plan.m_Folder + plan.m_BackupName, true);
        // The backup carries the save's entry names.
        if (mounted)
            prefix = plan.m_SaveName + "_";
    }
    std::shared_ptr<CProject> project = GetProject();
    bool searchHUD = true;
    m_ResumeNode.reset();
    const float step = m_MapTable.IsEmpty() ? 0.0f : 1.0f / static_cast<float>(m_MapTable.GetSize());
    for (auto& [key, record] : m_MapTable.GetRecords()) {
        std::shared_ptr<CProject_Hierarchy> node = key.lock();
        // Custom maps are made when they are opened.
        if (node && !record.m_Map && node->GetClassName() != "CProject_CustomMap" && core) {
            std::shared_ptr<IHierarchy> map = core->CreateHierarchy(false);
            if (map) {
                map->SetProject(project);
                map->SetLayerFlag(project && project->GetMapLayerFlag() ? 1 : 0);
                // A map the game lists since the save was written comes from
                // the game's own file.
                const bool fromSave = !prefix.empty() && files && MapFileExists(*files, prefix + record.m_FileName);
                if (!prefix.empty() && !fromSave)
                    Log("CProject_GameContent: the save %s holds no map %s; the game's own file is loaded",
                        plan.m_SaveName.c_str(), record.m_FileName.c_str());
                map->LoadMapEx(fromSave ? prefix + record.m_FileName : record.m_FileName, true);
                // A saved map holds its close-ups already.
                const std::string& className = node->GetClassName();
                if (className == "CProject_Location" || className == "CProject_MiniGame") {
                    record.m_CloseUpFiles.clear();
                    if (fromSave)
                        RegisterZoomGroups(map, node, record.m_CloseUpFiles);
                    else
                        LoadZoomGroups(map, node, record.m_CloseUpFiles);
                }
                record.m_Map = map;
                if (searchHUD) {
                    if (std::shared_ptr<CHierarchyObject> hud = map->FindObjectByPath(kHUDSceneName)) {
                        searchHUD = false;
                        m_HUDScene = hud;
                        m_ResumeNode = node;
                    }
                }
            }
        }
        m_Progress = std::min(1.0f, m_Progress.load() + step);
    }
    if (searchHUD && !m_HUDFileName.empty()) {
        m_HUDPath = prefix + m_HUDFileName;
        if (!files || !MapFileExists(*files, m_HUDPath))
            m_HUDPath = m_HUDFileName;
        LoadHUDScene();
    }
    m_Loaded = true;
}

void CProject_GameContent::FinishLoad()
{
    m_TickReference = GetTickCountMs();
    bool newGame = false;
    if (std::shared_ptr<IProfile> profile = ActiveProfile(); profile && !profile->IsGameStarted(m_ContentType)) {
        profile->SetGameStarted(m_ContentType);
        m_PlayTime = 0;
        profile->SetPlayedTime(m_ContentType, 0);
        newGame = true;
    }
    const float time = static_cast<float>(m_PlayTime) * 0.001f;
    PostGameEvent(GAME_EVENT_ENTER, time);
    if (newGame)
        PostGameEvent(GAME_EVENT_START, time);
}

void CProject_GameContent::PostGameEvent(int32_t action, float time)
{
    PostProjectMessage(action, GAME_EVENT_OBJECT_GAME, SelfAs<CHierarchyObject>(), time);
}

// --- The HUD map ---

void CProject_GameContent::LoadHUDScene()
{
    if (m_HUDPath.empty())
        return;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IHierarchy> map = core ? core->CreateHierarchy(false) : nullptr;
    if (!map) {
        Log("CProject_GameContent: no map could be made for the HUD %s", m_HUDPath.c_str());
        return;
    }
    map->SetProject(GetProject());
    map->LoadMapEx(m_HUDPath, true);
    if (m_HUDMap && m_HUDMap != map)
        m_HUDMap->Clear();
    m_HUDMap = map;
    CProject::MoveToBack(map->FindObjectByPath(kTopSceneName));
    // A saved copy holds the HUD scene too: without it the HUD would never
    // reach the map on screen.
    std::shared_ptr<CHierarchyObject> hudScene = map->FindObjectByPath(kHUDSceneName);
    m_HUDScene = hudScene;
    // A saved copy keeps its own content.
    if (m_HUDPath != m_HUDFileName)
        return;
    std::shared_ptr<IFileSystem> files = ContentFiles();
    if (!m_HUDNode || !files)
        return;
    std::vector<std::shared_ptr<CProject_Hierarchy>> nodes;
    CProject::CollectHierarchyNodes(m_HUDNode, nodes);
    for (const std::shared_ptr<CProject_Hierarchy>& node : nodes) {
        if (node->GetGUID() == m_HUDNode->GetGUID())
            continue;
        const std::string& fileName = node->GetFileName();
        if (fileName.empty() || !MapFileExists(*files, fileName))
            continue;
        std::shared_ptr<CHierarchyObject> target = node->GetTarget();
        map->LoadMap(fileName, target ? target : hudScene);
    }
}

void CProject_GameContent::DropHUDMap()
{
    if (m_HUDMap)
        m_HUDMap->Clear();
    m_HUDMap.reset();
}

// --- Unloading ---

void CProject_GameContent::Unload()
{
    for (auto& [node, record] : m_MapTable.GetRecords()) {
        if (!record.m_Map)
            continue;
        record.m_Map->StopObjects();
        record.m_Map->Clear();
        record.m_Map.reset();
    }
    DropHUDMap();
    m_ResumeNode.reset();
    m_HUDScene.reset();
    m_LoadedZooms.clear();
    m_Loaded = false;
    const bool finished = m_Finished;
    m_Finished = false;
    if (finished) {
        if (std::shared_ptr<IProfile> profile = ActiveProfile())
            profile->ClearGameStarted(m_ContentType);
        PostGameEvent(GAME_EVENT_FINISH, kGameEventNoTime);
    }
    PostGameEvent(GAME_EVENT_LEAVE, kGameEventNoTime);
    m_Progress = 0.0f;
}

// --- Play time ---

void CProject_GameContent::Update(float seconds)
{
    CProject_Group::Update(seconds);
    AdvancePlayTime(GetTickCountMs());
}

void CProject_GameContent::AdvancePlayTime(uint32_t now)
{
    std::shared_ptr<CProject> project = GetProject();
    const bool counting = !m_CountingOff && project && project->GetCurrentContentType() == m_ContentType &&
                          !project->IsSwitchingMap();
    if (counting) {
        const uint64_t sum = uint64_t{m_PlayTime} + static_cast<uint32_t>(now - m_TickReference);
        m_PlayTime = static_cast<uint32_t>(std::min<uint64_t>(sum, kMaxPlayTime));
    }
    m_TickReference = now;
}

} // namespace Kelvo
