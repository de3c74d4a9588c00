// The background jobs: the cut-scene working-thread node that waits for a
// content's load or save, the polls that run them on task threads (or at
// once without one), their completion, and the start-up job.
#include "tests/game/project/GameContentTestSupport.h"

#include "core/engine/IOManager.h"
#include "core/filesystem/PackageFormat.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/achievements/AchievementContainer.h"
#include "game/project/AchievementsNode.h"
#include "logic/actions/ActionLogic.h"
#include "tests/game/EventListener.h"
#include "widgets/ProgressBar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace Kelvo::Test {

// Counts its runs.
class CJobCountAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CJobCountAction, CActionLogic)

public:
    bool Execute() override
    {
        ++m_Runs;
        return true;
    }

    int m_Runs = 0;
};

KELVO_REGISTER_CLASS(CJobCountAction, 0)

bool CJobCountAction::DeclareClass(CClassDeclaration<CJobCountAction>&)
{
    return true;
}

namespace {

class ContentJobs : public GameContentTest
{
protected:
    void SetUp() override
    {
        GameContentTest::SetUp();
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "kitchen.meskmap");
        m_Main->BuildMapTable();
        m_Waiting = Node<CProject_CutSceneWorkingThread>("Loading", "CProject_CutSceneWorkingThread", m_Project);
        m_Count = std::dynamic_pointer_cast<CJobCountAction>(
            m_ProjectMap->CreateObjectEx("OnJobCompleted_Count", "CJobCountAction", m_Waiting));
        ASSERT_TRUE(m_Count);
    }
    void TearDown() override
    {
        GameContentTest::TearDown();
        MeskServices().m_IOManager.reset();
    }
    void UseTaskThreads() { MeskServices().m_IOManager = std::make_shared<CIOManager>(); }
    void Job(int32_t type, const std::shared_ptr<CProject_GameContent>& content)
    {
        SetInt(m_Waiting, "Job Type", type);
        if (content)
            m_Waiting->FindProperty("Content", "")->SetId(content->GetGUID());
    }
    // The working-thread node's save job, to its end.
    void SaveJob()
    {
        Job(1, nullptr);
        m_Waiting->Activate(m_Main);
        m_Project->Update(0.0);
        FrameAfterJob();
    }
    // One frame of the project after the job's thread has ended.
    void FrameAfterJob()
    {
        m_Main->WaitForJobs();
        m_Project->Update(0.0);
    }

    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
    std::shared_ptr<CProject_CutSceneWorkingThread> m_Waiting;
    std::shared_ptr<CJobCountAction> m_Count;
};

TEST_F(ContentJobs, ALoadJobWithoutAContentEndsAtActivation)
{
    for (const int32_t type : {0, 7}) {
        Job(type, nullptr);
        m_Count->m_Runs = 0;
        m_Waiting->Activate(m_Main);
        // Job type 0 takes its own "Content"; other types the content handed
        // in, and a type that is no job connects nothing and never ends.
        EXPECT_EQ(m_Count->m_Runs, type == 0 ? 1 : 0) << type;
        EXPECT_FALSE(m_Project->IsWorkingThreadBusy()) << type;
    }
    Job(1, nullptr);
    m_Waiting->Activate(nullptr);
    EXPECT_EQ(m_Count->m_Runs, 1);
}

TEST_F(ContentJobs, ALoadJobRunsOnATaskThreadAndEndsOnceAtThePollThatSeesItEnd)
{
    UseTaskThreads();
    Player();
    Job(0, m_Main);
    m_Waiting->Activate(nullptr);
    EXPECT_TRUE(m_Project->IsWorkingThreadBusy());

    m_Project->Update(0.0);
    FrameAfterJob();
    EXPECT_TRUE(m_Main->IsLoaded());
    EXPECT_EQ(RootChildren(m_Main->GetMapFor(m_Kitchen)), std::vector<std::string>{"Table"});
    EXPECT_EQ(m_Count->m_Runs, 1);
    EXPECT_FALSE(m_Project->IsWorkingThreadBusy());
    // The profile's mark and the events came at the end, "Enter" first.
    EXPECT_TRUE(m_Manager->GetActiveProfile()->IsGameStarted(0));
    EXPECT_EQ(m_Journal->Take(), (std::vector<std::string>{"1/4/Main/0.000000", "3/4/Main/0.000000"}));

    // Later frames find nothing connected: the job ended once.
    m_Project->Update(0.0);
    m_Project->Update(0.0);
    EXPECT_EQ(m_Count->m_Runs, 1);
}

// The job mounts the save package into the file map on its thread while the
// frames go on and the main thread reads files; run under ThreadSanitizer
// this catches an unguarded map.
TEST_F(ContentJobs, TheLoadJobMountsTheSaveWhileTheMainThreadOpensFiles)
{
    Player();
    m_Main->Load(false);
    std::shared_ptr<IHierarchy> kitchen = m_Main->GetMapFor(m_Kitchen);
    kitchen->CreateObjectEx("Cake", "CHierarchyObject", kitchen->GetRoot());
    ASSERT_TRUE(m_Main->Save(false));
    m_Main->Unload();
    // "USE_SAVE" is read when the project joins its map.
    m_Host->m_Config->m_Values["USE_SAVE"] = "1";
    m_Project->SetHierarchy(m_ProjectMap);
    m_ProjectMap->SetProject(m_Journal);

    UseTaskThreads();
    Job(0, m_Main);
    m_Waiting->Activate(nullptr);
    do {
        m_Project->Update(0.0);
        EXPECT_NE(m_FileSystem->OpenFileDefault("menu.meskmap"), nullptr);
        EXPECT_TRUE(m_FileSystem->FileExists("hall.meskmap"));
        EXPECT_FALSE(m_FileSystem->GetFileLocation("diary.meskmap").empty());
    } while (m_Project->IsWorkingThreadBusy());

    EXPECT_TRUE(m_Main->IsLoaded());
    EXPECT_EQ(RootChildren(m_Main->GetMapFor(m_Kitchen)), (std::vector<std::string>{"Table", "Cake"}));
    EXPECT_EQ(m_Count->m_Runs, 1);
}

TEST_F(ContentJobs, WithoutTaskThreadsTheJobRunsInThePollAndEndsAtOnce)
{
    Job(0, m_Main);
    m_Waiting->Activate(nullptr);
    m_Project->Update(0.0);
    EXPECT_TRUE(m_Main->IsLoaded());
    EXPECT_EQ(m_Count->m_Runs, 1);
    EXPECT_FALSE(m_Project->IsWorkingThreadBusy());
}

TEST_F(ContentJobs, AListenerBehindTheWaitingNodeHearsTheJobEndToo)
{
    Job(0, m_Main);
    m_Waiting->Activate(nullptr);
    const std::shared_ptr<test::CEventListener> listener = test::ListenTo(m_Main, "JobCompleted");
    ASSERT_TRUE(listener);
    m_Project->Update(0.0);
    EXPECT_EQ(m_Count->m_Runs, 1);
    EXPECT_EQ(listener->m_Heard, 1);
}

TEST_F(ContentJobs, TheProgressBarShowsTheContentsLoadProgress)
{
    auto bar = std::dynamic_pointer_cast<CBaseProgressBar>(
        m_ProjectMap->CreateObjectEx("Bar", "CBaseProgressBar", m_Project));
    ASSERT_TRUE(bar);
    m_Waiting->FindProperty("Progress bar", "")->SetId(bar->GetGUID());
    m_Waiting->Update(0.0f);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f) << "no content";
    Job(0, m_Main);
    m_Main->Load(false);
    m_Waiting->Update(0.0f);
    EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
}

TEST_F(ContentJobs, WithSavingDisabledTheLoadJobDoesNotRestore)
{
    Player();
    m_Main->Load(false);
    m_Main->GetMapFor(m_Kitchen)->CreateObjectEx("Cake", "CHierarchyObject", m_Main->GetMapFor(m_Kitchen)->GetRoot());
    ASSERT_TRUE(m_Main->Save(false));
    m_Main->Unload();

    for (const bool savingDisabled : {true, false}) {
        // "USE_SAVE" is read when the project joins its map.
        m_Host->m_Config->m_Values["USE_SAVE"] = savingDisabled ? "0" : "1";
        m_Project->SetHierarchy(m_ProjectMap);
        m_ProjectMap->SetProject(m_Journal);
        ASSERT_EQ(m_Project->IsSavingDisabled(), savingDisabled);
        Job(0, m_Main);
        m_Waiting->Activate(nullptr);
        m_Project->Update(0.0);
        const std::vector<std::string> restored = {"Table", "Cake"};
        EXPECT_EQ(RootChildren(m_Main->GetMapFor(m_Kitchen)),
                  savingDisabled ? std::vector<std::string>{"Table"} : restored);
        m_Main->Unload();
    }
}

TEST_F(ContentJobs, ASaveJobWritesTheCurrentContentAndReleasesIt)
{
    UseTaskThreads();
    Player();
    m_Main->Load(false);
    m_Project->SetCurrentGameContent(m_Main, true);
    m_Main->SetPlayTime(4000);
    // The frames count play time while the content is current.
    m_Main->SetCountingOff(true);
    Job(1, nullptr);
    m_Waiting->Activate(m_Main);
    m_Project->Update(0.0);
    FrameAfterJob();

    EXPECT_TRUE(std::filesystem::exists(ProfileFile(std::string("Save_01") + kPackageExtension)));
    EXPECT_EQ(m_Manager->GetActiveProfile()->GetPlayedTime(0), 4000);
    EXPECT_EQ(m_Count->m_Runs, 1);
    EXPECT_FALSE(m_Project->IsWorkingThreadBusy());
    EXPECT_EQ(m_Project->GetCurrentGameContent(), nullptr);
    EXPECT_FALSE(m_Main->IsLoaded());
}

// The background save's outcome comes with its job: one that could not be
// written (a folder where the new save goes) is told to the player, one
// written is not.
TEST_F(ContentJobs, ASaveJobThatCannotWriteIsToldWhenItEnds)
{
    UseTaskThreads();
    Player();
    const std::string inTheWay = ProfileFile(std::string("Save_01_tmp") + kPackageExtension);
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "blocked" : "written");
        std::filesystem::remove_all(ProfileFile(std::string("Save_01") + kPackageExtension));
        if (blocked)
            std::filesystem::create_directories(inTheWay);
        m_Main->Load(false);
        m_Project->SetCurrentGameContent(m_Main, true);
        Job(1, nullptr);
        m_Waiting->Activate(m_Main);
        m_Project->Update(0.0);
        FrameAfterJob();
        EXPECT_FALSE(m_Project->IsWorkingThreadBusy());
        EXPECT_EQ(std::filesystem::exists(ProfileFile(std::string("Save_01") + kPackageExtension)), !blocked);
        EXPECT_EQ(m_Project->HasSaveFailureToTell(), blocked);
    }
}

// The player's profile takes the time played only with the save that holds
// it: on every road to a save, one that cannot be written (a folder where
// the new save goes) leaves the profile with the time of the game last
// saved, on the disk and in the running profile; one written takes its time.
TEST_F(ContentJobs, EverySaveRoadGivesTheProfileThePlayTimeOnlyOnceTheContentIsWritten)
{
    UseTaskThreads();
    struct Road
    {
        const char* name;
        std::function<void()> save;
    };
    const Road roads[] = {
        {"the project's save", [this] { m_Project->SaveGame(false, false); }},
        {"deferred to the working-thread node's job",
         [this] {
             m_Project->SaveGame(false, true);
             SaveJob();
         }},
        {"deferred, the settle skipped",
         [this] {
             m_Project->SaveGame(true, true);
             SaveJob();
         }},
        // A later write of the profiles, for whatever reason, writes what the
        // running profile holds.
        {"the content's own save",
         [this] {
             m_Main->Save(false);
             m_Manager->SaveProfiles();
         }},
    };
    const std::string inTheWay = ProfileFile(std::string("Save_01_tmp") + kPackageExtension);
    const auto onDisk = [this] {
        const std::string text = ReadProfileFile("Profile_01.prf");
        const size_t at = text.find("<PlayedTime_SE>");
        return at == std::string::npos ? std::string("none")
                                       : text.substr(at + 15, text.find('<', at + 15) - at - 15);
    };
    const auto playing = [this](uint32_t time) {
        if (!m_Main->IsLoaded())
            m_Main->Load(true);
        m_Project->SetCurrentGameContent(m_Main, true);
        // Only the time set here counts.
        m_Main->SetCountingOff(true);
        m_Main->SetPlayTime(time);
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        m_Project->SetCurrentGameContent(nullptr, true);
        m_Main->Unload();
        std::filesystem::remove_all(ProfileFolder());
        Restart();
        Player();
        playing(1000);
        ASSERT_TRUE(m_Project->SaveGame(false, false));
        ASSERT_EQ(onDisk(), "1000");

        playing(7777);
        std::filesystem::create_directories(inTheWay);
        road.save();
        EXPECT_EQ("running " + std::to_string(m_Manager->GetActiveProfile()->GetPlayedTime(0)) + ", on disk " +
                      onDisk(),
                  "running 1000, on disk 1000")
            << "a save refused";

        std::filesystem::remove_all(inTheWay);
        playing(7777);
        road.save();
        EXPECT_EQ("running " + std::to_string(m_Manager->GetActiveProfile()->GetPlayedTime(0)) + ", on disk " +
                      onDisk(),
                  "running 7777, on disk 7777")
            << "a save written";
    }
}

// --- The start-up job ---

class StartupJob : public GameContentTest
{
protected:
    StartupJob()
    {
        // An achievements map whose container registers with the project as it loads.
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        EXPECT_TRUE(map->CreateObjectEx("Container", "CAchievementContainer", map->GetRoot()));
        const std::vector<uint8_t> bytes = WriteMapForm(*map, EMapForm::Source);
        map->Clear();
        Data("achievements.meskmap", std::string(bytes.begin(), bytes.end()));
    }
    // A project node outside the contents whose map start-up made and left
    // for the job.
    template <class T>
    std::shared_ptr<T> Pending(const std::string& name, const std::string& className, const std::string& fileName)
    {
        auto node = Node<T>(name, className, m_Project, fileName);
        SMapTableRecord& record = m_Project->GetLoadedMaps().Entry(node);
        record.m_Map = CHierarchy::Create(false);
        record.m_FileName = fileName;
        record.m_NotLoadedYet = true;
        return node;
    }
};

TEST_F(StartupJob, TheJobLoadsTheWaitingMapsRegistersThemAndIndexesTheContents)
{
    auto menu = Pending<CProject_Hierarchy>("Menu", "CProject_Hierarchy", "menu.meskmap");
    auto dialogs = Pending<CProject_Dialogs>("Dialogs", "CProject_Dialogs", "hall.meskmap");
    auto later = Pending<CProject_Dialogs>("MoreDialogs", "CProject_Dialogs", "diary.meskmap");
    SetInt(later, "Content Type", 1);
    auto achievements = Pending<CProject_Achievements>("Achievements", "CProject_Achievements", "inventory.meskmap");
    auto templates = Pending<CProject_Templates>("Templates", "CProject_Templates", "hud.meskmap");
    Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "kitchen.meskmap");
    auto extras = Node<CProject_GameContent>("Extras", "CProject_GameContent", m_Project);
    SetInt(extras, "Content Type", 2);
    auto odd = Node<CProject_GameContent>("Odd", "CProject_GameContent", m_Project);
    SetInt(odd, "Content Type", 5);

    m_Project->StartStartupJob();
    m_Project->WaitForStartupJob();
    EXPECT_FALSE(m_Project->IsStartupJobRunning());

    for (const auto& node : std::vector<std::shared_ptr<CProject_Hierarchy>>{menu, dialogs, later, achievements}) {
        const SMapTableRecord* record = m_Project->GetLoadedMaps().Find(node);
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(record->m_NotLoadedYet) << node->GetName();
        EXPECT_FALSE(record->m_Map->IsEmpty()) << node->GetName();
    }
    EXPECT_EQ(m_Project->GetDialogMap(0), m_Project->GetHierarchyInstance(dialogs));
    EXPECT_EQ(m_Project->GetDialogMap(1), m_Project->GetHierarchyInstance(later));
    EXPECT_EQ(m_Project->GetDialogMap(2), nullptr);
    EXPECT_EQ(m_Project->GetAchievementsNode(), achievements);
    EXPECT_EQ(achievements->GetMap(), m_Project->GetHierarchyInstance(achievements));
    EXPECT_EQ(m_Project->GetTemplatesHierarchy(), m_Project->GetHierarchyInstance(templates));
    EXPECT_EQ(m_Project->GetGameContent(0), m_Main);
    EXPECT_EQ(m_Project->GetGameContent(2), extras);
    EXPECT_EQ(m_Project->GetGameContent(1), nullptr);
    EXPECT_EQ(m_Main->GetMapTable().GetSize(), 1u);
}

TEST_F(StartupJob, OnATaskThreadTheJobEndsBeforeTheProjectUsesWhatItFills)
{
    MeskServices().m_IOManager = std::make_shared<CIOManager>();
    auto menu = Pending<CProject_Hierarchy>("Menu", "CProject_Hierarchy", "menu.meskmap");
    m_Project->StartStartupJob();
    m_Project->WaitForStartupJob();
    EXPECT_FALSE(m_Project->GetHierarchyInstance(menu)->IsEmpty());
    EXPECT_EQ(m_Project->GetGameContent(0), m_Main);
    MeskServices().m_IOManager.reset();
}

// The job loads the achievements map, whose container registers with the
// project from inside the load, while a shutdown clears the maps inside the
// project's start-up lock. Run under ThreadSanitizer this catches the two
// taking their locks in opposite orders, a hang at start or at the end.
TEST_F(StartupJob, AShutdownRightAfterStartUpEndsTheJobAndLeavesNoContainerRegistered)
{
    MeskServices().m_IOManager = std::make_shared<CIOManager>();
    auto achievements = Node<CProject_Achievements>("Achievements", "CProject_Achievements", m_Project,
                                                    "achievements.meskmap");
    for (int round = 0; round < 20; ++round) {
        // Left for the job to make, so that the map knows its project.
        SMapTableRecord& record = m_Project->GetLoadedMaps().Entry(achievements);
        record.m_FileName = "achievements.meskmap";
        record.m_NotLoadedYet = true;
        m_Project->StartStartupJob();
        m_Project->Shutdown(false);
        EXPECT_FALSE(m_Project->IsStartupJobRunning()) << round;
        EXPECT_TRUE(m_Project->GetLoadedMaps().IsEmpty()) << round;
        EXPECT_EQ(achievements->GetContainer(), nullptr) << round;
    }
    // Each round's job loaded the map and its container.
    EXPECT_EQ(m_Project->GetAchievementsNode(), achievements);
    EXPECT_EQ(CAchievementContainer::GetInstance(), nullptr);
    MeskServices().m_IOManager.reset();
}

TEST_F(StartupJob, AWorkingThreadMapMarkedForReloadIsReadAfreshAtTheNextEntry)
{
    auto waiting = Pending<CProject_CutSceneWorkingThread>("Loading", "CProject_CutSceneWorkingThread", "menu.meskmap");
    auto menu = Pending<CProject_Hierarchy>("Menu", "CProject_Hierarchy", "kitchen.meskmap");
    m_Project->RunStartupJob();
    std::shared_ptr<IHierarchy> first = m_Project->GetHierarchyInstance(waiting);
    first->CreateObjectEx("Leftover", "CHierarchyObject", first->GetRoot());

    // Only working-thread nodes are marked.
    m_Project->MarkForReload(menu);
    EXPECT_FALSE(m_Project->GetLoadedMaps().Find(menu)->m_Reload);
    m_Project->ReloadMarkedMap(waiting);
    EXPECT_EQ(m_Project->GetHierarchyInstance(waiting), first) << "not marked";

    m_Project->MarkForReload(waiting);
    m_Project->ReloadMarkedMap(waiting);
    std::shared_ptr<IHierarchy> second = m_Project->GetHierarchyInstance(waiting);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->IsEmpty());
    EXPECT_EQ(RootChildren(second), std::vector<std::string>{"Buttons"});
    EXPECT_FALSE(m_Project->GetLoadedMaps().Find(waiting)->m_Reload);
}

} // namespace
} // namespace Kelvo::Test
