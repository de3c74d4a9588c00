#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementContainer.h"
#include "game/project/AchievementsNode.h"
#include "game/project/GameContent.h"
#include "game/project/Project.h"
#include "game/project/StartupJobHooks.h"
#include "tests/game/project/profiles/ProfileTestSupport.h"
#include "tests/support/Gate.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Kelvo::Test {

// An achievement as these tests see one: the action that completes it and
// its progress, kept in the achievements file like a real achievement's.
class CAchievementStandIn : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CAchievementStandIn, CHierarchyObject)

public:
    float m_Progress = 0.0f;
    int32_t m_CompletingAction = GAME_EVENT_NONE;
};

KELVO_REGISTER_CLASS(CAchievementStandIn, 0)

bool CAchievementStandIn::DeclareClass(CClassDeclaration<CAchievementStandIn>& c)
{
    c.Field<&CAchievementStandIn::m_Progress>("Progress");
    c.Field<&CAchievementStandIn::m_CompletingAction>("Completing Action");
    return true;
}

// "action/object kind/subject/time".
std::string AchievementEventText(const SGameEvent& event)
{
    char time[32];
    std::snprintf(time, sizeof time, "%g", static_cast<double>(event.Time));
    return std::to_string(event.Action) + "/" + std::to_string(event.ObjectKind) + "/" +
           (event.Subject ? event.Subject->GetName() : "-") + "/" + (event.TimeGiven ? time : "none");
}

// The container: journals the events and calls; an event completes every
// achievement of the map whose completing action it carries, and each
// completion posts Achievement/Collect back to the node, as the real
// achievements do.
class CAchievementContainerStandIn : public IAchievementContainer
{
public:
    bool HandleEvent(const SGameEvent& event) override
    {
        m_Events.push_back(AchievementEventText(event));
        std::shared_ptr<IHierarchy> map = m_Map.lock();
        std::shared_ptr<CHierarchyObject> root = map && map->HasRoot() ? map->GetRoot() : nullptr;
        bool changed = false;
        for (int i = 0; root && i < root->GetChildCount(); ++i) {
            auto achievement = std::dynamic_pointer_cast<CAchievementStandIn>(root->GetChild(i));
            if (!achievement || achievement->m_Progress >= 1.0f || achievement->m_CompletingAction != event.Action)
                continue;
            achievement->m_Progress = 1.0f;
            changed = true;
            achievement->PostProjectMessage(GAME_EVENT_COLLECT, GAME_EVENT_OBJECT_ACHIEVEMENT, achievement,
                                            kGameEventNoTime);
        }
        return changed;
    }
    void PushAllProgress() override { m_Calls.push_back("push"); }
    void ResetUncompletedForNewGame() override { m_Calls.push_back("reset"); }
    void CompleteAll() override { m_Calls.push_back("complete"); }

    std::vector<std::string> TakeEvents() { return std::exchange(m_Events, {}); }
    std::vector<std::string> TakeCalls() { return std::exchange(m_Calls, {}); }

    std::weak_ptr<IHierarchy> m_Map;
    std::vector<std::string> m_Events;
    std::vector<std::string> m_Calls;
};

class AchievementsNodeTest : public ProfilesTest
{
protected:
    AchievementsNodeTest()
    {
        EXPECT_TRUE(CollectTypes());
        m_Host->m_Config->m_Values["USE_SAVE"] = "1";
        std::shared_ptr<CHierarchy> authored = CHierarchy::Create(false);
        const std::shared_ptr<CHierarchyObject> root = authored->GetRoot();
        for (const auto& [name, action] : {std::pair{"Explorer", GAME_EVENT_ENTER}, {"Handyman", GAME_EVENT_USE}}) {
            auto achievement = std::dynamic_pointer_cast<CAchievementStandIn>(
                authored->CreateObjectEx(name, "CAchievementStandIn", root));
            EXPECT_TRUE(achievement);
            if (achievement)
                achievement->m_CompletingAction = action;
        }
        const std::vector<uint8_t> bytes = WriteMapForm(*authored, EMapForm::Source);
        authored->Clear();
        Data("achievements.meskmap", std::string(bytes.begin(), bytes.end()));
    }
    void SetUp() override
    {
        ProfilesTest::SetUp();
        MakeProject();
    }
    void TearDown() override
    {
        DropProject();
        ProfilesTest::TearDown();
    }

    // The project with its achievements node, whose map the start-up job
    // loads, and the container registered through the project.
    void MakeProject()
    {
        ASSERT_NO_FATAL_FAILURE(MakeProjectAndNode());
        m_Project->RunStartupJob();
        ASSERT_EQ(m_Project->GetAchievementsNode(), m_Node);
        m_Map = m_Node->GetMap();
        ASSERT_TRUE(m_Map);
        m_Container->m_Map = m_Map;
        auto registry = std::dynamic_pointer_cast<IAchievementsNode>(m_Map->GetRoot()->GetOwnerProject());
        ASSERT_TRUE(registry) << "the container reaches the node through its map's project";
        registry->SetContainer(m_Container);
        ASSERT_EQ(m_Node->GetContainer(), m_Container);
    }
    // The project and its achievements node, whose map waits for the start-up job.
    void MakeProjectAndNode()
    {
        MeskFactories().m_CreateHierarchy = [](bool editor) -> std::shared_ptr<IHierarchy> {
            return CHierarchy::Create(editor);
        };
        m_ProjectMap = CHierarchy::Create(false);
        m_Project = std::dynamic_pointer_cast<CProject>(
            m_ProjectMap->CreateObject("Game", CProject::GetStaticTypeInfo(), nullptr));
        ASSERT_TRUE(m_Project);
        m_Node = std::dynamic_pointer_cast<CProject_Achievements>(
            m_ProjectMap->CreateObjectEx("Achievements", "CProject_Achievements", m_Project));
        ASSERT_TRUE(m_Node);
        m_Node->FindProperty("Filename", "")->SetString("achievements.meskmap");
        m_Node->RegisterProfileMonitor();
        SMapTableRecord& record = m_Project->GetLoadedMaps().Entry(m_Node);
        record.m_FileName = "achievements.meskmap";
        record.m_NotLoadedYet = true;
    }
    void DropProject()
    {
        // The map's teardown withdraws the node's observer.
        m_Node.reset();
        if (m_Project)
            m_Project->GetLoadedMaps().Clear();
        if (m_Map)
            m_Map->Clear();
        m_Map.reset();
        m_Project.reset();
        if (m_ProjectMap)
            m_ProjectMap->Clear();
    }

    std::shared_ptr<CAchievementStandIn> Achievement(const std::string& name) const
    {
        std::shared_ptr<CHierarchyObject> root = m_Map->HasRoot() ? m_Map->GetRoot() : nullptr;
        for (int i = 0; root && i < root->GetChildCount(); ++i)
            if (root->GetChild(i)->GetName() == name)
                return std::dynamic_pointer_cast<CAchievementStandIn>(root->GetChild(i));
        return {};
    }
    float Progress(const std::string& name) const
    {
        std::shared_ptr<CAchievementStandIn> achievement = Achievement(name);
        return achievement ? achievement->m_Progress : -1.0f;
    }
    std::shared_ptr<IProfile> Activate(const std::string& name)
    {
        std::shared_ptr<IProfile> profile = m_Manager->FindProfileByName(name);
        if (!profile)
            profile = m_Manager->CreateProfile(name);
        EXPECT_TRUE(profile) << name;
        m_Manager->SetActiveProfile(profile);
        return profile;
    }
    // The current game content, with that play time in milliseconds.
    std::shared_ptr<CProject_GameContent> Content(int32_t type, uint32_t playTime)
    {
        auto content = std::dynamic_pointer_cast<CProject_GameContent>(
            m_ProjectMap->CreateObjectEx("Content" + std::to_string(type), "CProject_GameContent", m_Project));
        EXPECT_TRUE(content);
        content->FindProperty("Content Type", "")->SetInt(type);
        content->SetPlayTime(playTime);
        m_Project->SetCurrentGameContent(content, false);
        return content;
    }
    static SGameEvent Event(int32_t action, int32_t kind)
    {
        SGameEvent event;
        event.Action = action;
        event.ObjectKind = kind;
        return event;
    }
    std::vector<std::string> AchFiles() const
    {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(ProfileFolder(), ignored))
            if (entry.path().extension() == ".ach")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::shared_ptr<CHierarchy> m_ProjectMap;
    std::shared_ptr<CProject> m_Project;
    std::shared_ptr<CProject_Achievements> m_Node;
    std::shared_ptr<IHierarchy> m_Map;
    std::shared_ptr<CAchievementContainerStandIn> m_Container = std::make_shared<CAchievementContainerStandIn>();
};

using Strings = std::vector<std::string>;

TEST(AchievementsFileName, IsTheOwnersBytesInUpperCaseHexadecimal)
{
    const struct
    {
        const char* owner;
        const char* file;
    } cases[] = {
        {"Ann", "416E6E.ach"},
        {"ann", "616E6E.ach"},
        {"A b", "412062.ach"},
        {"\xC3\x89mile", "C3896D696C65.ach"},
        {"../x", "2E2E2F78.ach"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CProject_Achievements::GetFileName(c.owner), c.file) << c.owner;
}

TEST_F(AchievementsNodeTest, EventsAreStampedWithThePlayTimeInSecondsUnlessTheyCarryATime)
{
    SGameEvent timed = Event(GAME_EVENT_START, GAME_EVENT_OBJECT_GAME);
    timed.Time = 12.5f;
    timed.TimeGiven = true;
    m_Node->PostEvent(timed);
    m_Node->PostEvent(Event(GAME_EVENT_MOVE, GAME_EVENT_OBJECT_ACTION));
    Content(0, 83250);
    m_Node->PostEvent(Event(GAME_EVENT_USE, GAME_EVENT_OBJECT_ITEM));
    m_Node->PostEvent(timed);
    m_Node->Update();
    EXPECT_EQ(m_Container->TakeEvents(), (Strings{"3/4/-/12.5", "8/2/-/0", "6/7/-/83.25", "3/4/-/12.5"}))
        << "no content stamps 0";
}

TEST_F(AchievementsNodeTest, NothingReachesTheAchievementsDuringTheExtrasContent)
{
    Content(2, 5000);
    m_Node->PostEvent(Event(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_GAME));
    m_Node->PostDifficultyEvent(nullptr, 1);
    m_Node->Update();
    EXPECT_EQ(m_Container->TakeEvents(), Strings{});
    Content(1, 5000);
    m_Node->PostEvent(Event(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_GAME));
    m_Node->Update();
    EXPECT_EQ(m_Container->TakeEvents(), Strings{"1/4/-/5"});
}

TEST_F(AchievementsNodeTest, AFramesEventsArriveInOrderAndFollowUpsWaitForTheNextFrame)
{
    Activate("Ann");
    m_Node->Update();
    Strings expected;
    for (int32_t action = 0; action < 10; ++action) {
        SGameEvent event = Event(action, GAME_EVENT_OBJECT_LEVEL);
        event.Time = static_cast<float>(action);
        event.TimeGiven = true;
        m_Node->PostEvent(event);
        expected.push_back(std::to_string(action) + "/8/-/" + std::to_string(action));
    }
    m_Node->Update();
    EXPECT_EQ(m_Container->TakeEvents(), expected) << "Enter completed the explorer and Use the handyman";
    EXPECT_EQ(Progress("Explorer"), 1.0f);
    EXPECT_EQ(Progress("Handyman"), 1.0f);
    m_Node->Update();
    EXPECT_EQ(m_Container->TakeEvents(), (Strings{"5/1/Explorer/0", "5/1/Handyman/0"}))
        << "the completions posted while the queue was handled";
    m_Node->Update();
    EXPECT_EQ(m_Container->TakeEvents(), Strings{});
}

TEST_F(AchievementsNodeTest, ObjectsOfTheProjectsMapsPostThroughTheProject)
{
    std::shared_ptr<IHierarchy> level = CHierarchy::Create(false);
    level->SetProject(m_Project);
    std::shared_ptr<CHierarchyObject> door = level->CreateObjectEx("Door", "CHierarchyObject", level->GetRoot());
    EXPECT_EQ(std::static_pointer_cast<IProjectMessageQueue>(m_Node), m_Project->GetMessageQueue());
    door->PostProjectMessage(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_LEVEL, door, 2.0f);
    door->PostProjectMessageEx(GAME_EVENT_FINISH, GAME_EVENT_OUTCOME_SKIP, GAME_EVENT_OBJECT_MINIGAME, door, -1.0f);
    door->PostProjectMessageNoSubject(GAME_EVENT_CHANGE, GAME_EVENT_OBJECT_DIFFICULTY, -1.0f);
    level->SetProject(nullptr);
    door->PostProjectMessageNoSubject(GAME_EVENT_RETRY, GAME_EVENT_OBJECT_MINIGAME, 1.0f);
    m_Node->Update();
    EXPECT_EQ(m_Container->TakeEvents(), (Strings{"1/8/Door/2", "4/9/Door/0", "16/10/-/0"}));
    level->Clear();
}

TEST_F(AchievementsNodeTest, AJobThreadsEventsArriveWholeAndInOrderBesideTheFrames)
{
    m_Node->Update();
    std::thread job([&] {
        for (int32_t i = 0; i < 200; ++i) {
            SGameEvent event = Event(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_GAME);
            event.Time = static_cast<float>(i);
            event.TimeGiven = true;
            m_Node->PostEvent(event);
        }
    });
    for (int frame = 0; frame < 50; ++frame)
        m_Node->Update();
    job.join();
    m_Node->Update();
    m_Node->Update();
    // The first Enter completes the explorer, whose collect event joins the
    // queue wherever the frames happened to fall between the job's events.
    Strings jobs, others;
    for (std::string& text : m_Container->TakeEvents())
        (text.starts_with("1/4/") ? jobs : others).push_back(std::move(text));
    Strings expected;
    for (int32_t i = 0; i < 200; ++i)
        expected.push_back("1/4/-/" + std::to_string(i));
    EXPECT_EQ(jobs, expected);
    EXPECT_EQ(others, Strings{"5/1/Explorer/0"});
}

TEST_F(AchievementsNodeTest, TheProjectsFrameHandsTheEventsOver)
{
    m_Node->PostEvent(Event(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_LEVEL));
    m_Project->Update(0.0);
    EXPECT_EQ(m_Container->TakeEvents(), Strings{"1/8/-/0"});
    EXPECT_EQ(m_Node->GetOwner(), "{D806BBBF-0272-46A4-AC0D-28B70379B9F4}");
}

TEST_F(AchievementsNodeTest, WithoutAnActiveProfileTheAuthoredAchievementsAreUsedAndNeverWritten)
{
    m_Node->Update();
    EXPECT_EQ(m_Node->GetOwner(), "{D806BBBF-0272-46A4-AC0D-28B70379B9F4}");
    EXPECT_EQ(m_Container->TakeCalls(), Strings{"push"});
    m_Node->PostEvent(Event(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_LEVEL));
    m_Node->Update();
    EXPECT_EQ(Progress("Explorer"), 1.0f);
    m_Manager->SaveProfiles();
    m_Node->SaveAchievements();
    EXPECT_EQ(AchFiles(), Strings{});
}

// A game played without a player makes one at its first save; what was won
// before is that player's, written for them and read back after a restart,
// while a later new player still starts from the authored map.
TEST_F(AchievementsNodeTest, WhatWasWonBeforeTheFirstSaveBelongsToThePlayerItMakes)
{
    Content(0, 5000);
    m_Node->Update();
    m_Node->PostEvent(Event(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_LEVEL));
    m_Node->Update();
    ASSERT_EQ(Progress("Explorer"), 1.0f);
    m_Project->SaveGame(true, false);
    std::shared_ptr<IProfile> made = m_Manager->GetActiveProfile();
    ASSERT_TRUE(made) << "the first save makes a player";
    EXPECT_EQ(made->GetName(), "developer");
    m_Node->Update();
    EXPECT_EQ(m_Node->GetOwner(), "developer");
    EXPECT_EQ(Progress("Explorer"), 1.0f) << "the win before the save is kept";
    EXPECT_EQ(AchFiles(), Strings{"646576656C6F706572.ach"}) << "and written for the new player at once";
    m_Node->PostEvent(Event(GAME_EVENT_USE, GAME_EVENT_OBJECT_ITEM));
    m_Node->Update();
    ASSERT_EQ(Progress("Handyman"), 1.0f);

    DropProject();
    MakeProject();
    m_Node->Update();
    EXPECT_EQ(m_Node->GetOwner(), "developer");
    EXPECT_EQ(Progress("Explorer"), 1.0f) << "read back after a restart";
    EXPECT_EQ(Progress("Handyman"), 1.0f);

    Activate("Bob");
    m_Node->Update();
    EXPECT_EQ(Progress("Explorer"), 0.0f) << "another new player starts from the authored map";
    EXPECT_EQ(Progress("Handyman"), 0.0f);
}

TEST_F(AchievementsNodeTest, EachPlayerKeepsAFileOfTheirOwnWhichReadsBackIntoEqualAchievements)
{
    Activate("Ann");
    m_Node->Update();
    EXPECT_EQ(m_Node->GetOwner(), "Ann");
    EXPECT_EQ(AchFiles(), Strings{}) << "a new player starts from the authored map and writes nothing yet";
    m_Node->PostEvent(Event(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_LEVEL));
    m_Node->Update();
    EXPECT_EQ(AchFiles(), Strings{"416E6E.ach"}) << "a changed achievement is written at once";
    EXPECT_NE(ReadProfileFile("416E6E.ach").find("Explorer"), std::string::npos) << "a source map document";

    Activate("ann");
    m_Node->Update();
    EXPECT_EQ(m_Node->GetOwner(), "ann");
    EXPECT_EQ(Progress("Explorer"), 0.0f) << "the authored map for a player without a file";
    std::shared_ptr<CAchievementStandIn> handyman = Achievement("Handyman");
    ASSERT_TRUE(handyman);
    handyman->m_Progress = 0.5f;

    Activate("Ann");
    m_Node->Update();
    EXPECT_EQ(AchFiles(), (Strings{"416E6E.ach", "616E6E.ach"})) << "the player left is written";
    EXPECT_EQ(Progress("Explorer"), 1.0f);
    EXPECT_EQ(Progress("Handyman"), 0.0f);
    std::shared_ptr<CAchievementStandIn> explorer = Achievement("Explorer");
    ASSERT_TRUE(explorer);
    EXPECT_EQ(explorer->m_CompletingAction, GAME_EVENT_ENTER);

    Activate("ann");
    m_Node->Update();
    EXPECT_EQ(Progress("Handyman"), 0.5f);
    EXPECT_EQ(Progress("Explorer"), 0.0f);
    EXPECT_EQ(m_Container->TakeCalls(), (Strings{"push", "push", "push", "push"})) << "once per owner change";
}

TEST_F(AchievementsNodeTest, ADeletedPlayersFileGoesAndStaysGone)
{
    Activate("Ann");
    m_Node->Update();
    m_Node->PostEvent(Event(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_LEVEL));
    m_Node->Update();
    std::shared_ptr<IProfile> bob = Activate("Bob");
    m_Node->Update();
    ASSERT_EQ(AchFiles(), Strings{"416E6E.ach"});
    EXPECT_TRUE(m_Manager->DeleteProfile(m_Manager->FindProfileByName("Ann")));
    EXPECT_EQ(AchFiles(), Strings{"426F62.ach"}) << "deleted while another player is active, who is written "
                                                   "with the profile list";
    EXPECT_EQ(m_Node->GetOwner(), "Bob");

    EXPECT_TRUE(m_Manager->DeleteProfile(bob));
    EXPECT_EQ(AchFiles(), Strings{}) << "the active player, whose list is saved on the way";
    EXPECT_EQ(m_Node->GetOwner(), "{D806BBBF-0272-46A4-AC0D-28B70379B9F4}");
    m_Node->Update();
    m_Manager->SaveProfiles();
    EXPECT_EQ(AchFiles(), Strings{}) << "nothing writes the deleted player's file again";
    EXPECT_EQ(Progress("Explorer"), 0.0f);
}

TEST_F(AchievementsNodeTest, ThePlayersFileIsWrittenWithTheProfilesAndTheGameButNotWhileSavingIsDisabled)
{
    Activate("Ann");
    m_Node->Update();
    Achievement("Handyman")->m_Progress = 0.25f;
    m_Manager->SaveProfiles();
    EXPECT_EQ(AchFiles(), Strings{"416E6E.ach"}) << "with the profile list";
    std::filesystem::remove(ProfileFile("416E6E.ach"));
    EXPECT_TRUE(m_Project->SaveGame(true, false));
    EXPECT_EQ(AchFiles(), Strings{"416E6E.ach"}) << "with the game";

    std::filesystem::remove(ProfileFile("416E6E.ach"));
    DropProject();
    m_Host->m_Config->m_Values.erase("USE_SAVE");
    MakeProject();
    ASSERT_TRUE(m_Project->IsSavingDisabled());
    m_Node->Update();
    m_Node->PostEvent(Event(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_LEVEL));
    m_Node->Update();
    EXPECT_EQ(Progress("Explorer"), 1.0f);
    m_Project->SaveGame(true, false);
    Activate("Bob");
    m_Node->Update();
    EXPECT_EQ(AchFiles(), Strings{});
}

TEST_F(AchievementsNodeTest, WithoutAContainerNothingIsWrittenAndEventsAreDropped)
{
    Activate("Ann");
    m_Project->SetContainer(nullptr);
    m_Node->Update();
    m_Node->PostEvent(Event(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_LEVEL));
    m_Node->Update();
    m_Manager->SaveProfiles();
    m_Project->SetContainer(m_Container);
    m_Node->Update();
    EXPECT_EQ(m_Container->TakeEvents(), Strings{});
    EXPECT_EQ(AchFiles(), Strings{});
}

TEST_F(AchievementsNodeTest, ChangingThePrimaryTypeWritesTheOwnersFileThenReadsItAgain)
{
    Activate("Ann");
    m_Node->Update();
    std::shared_ptr<CAchievementStandIn> before = Achievement("Handyman");
    ASSERT_TRUE(before);
    before->m_Progress = 0.75f;
    m_Container->TakeCalls();
    m_Node->FindProperty("Primary Type", "")->SetInt(3);
    EXPECT_EQ(m_Node->GetPrimaryType(), 3);
    EXPECT_EQ(AchFiles(), Strings{"416E6E.ach"});
    EXPECT_EQ(m_Node->GetOwner(), "Ann");
    std::shared_ptr<CAchievementStandIn> after = Achievement("Handyman");
    ASSERT_TRUE(after);
    EXPECT_NE(after, before) << "read again";
    EXPECT_EQ(after->m_Progress, 0.75f);
    EXPECT_EQ(m_Container->TakeCalls(), Strings{"push"});
}

TEST_F(AchievementsNodeTest, OneDifficultyChangePostsOneEventHoweverOftenTheNodeWasRegistered)
{
    std::shared_ptr<IProfile> ann = Activate("Ann");
    m_Node->PreloadResources(false);
    m_Node->OnLoad();
    m_Node->PreloadResources(true);
    Content(0, 1500);
    ann->SetDifficulty(2);
    m_Node->Update();
    EXPECT_EQ(m_Container->TakeEvents(), Strings{"16/10/-/1.5"});
    m_Node->Destroy();
    ann->SetDifficulty(1);
    m_Node->Update();
    EXPECT_EQ(m_Container->TakeEvents(), Strings{}) << "withdrawn at teardown";
}

TEST_F(AchievementsNodeTest, ANewGameOfTheActivePlayerResetsWhatIsNotCompletedBeforeItsEvents)
{
    std::shared_ptr<IProfile> ann = Activate("Ann");
    std::shared_ptr<IProfile> bob = m_Manager->CreateProfile("Bob");
    m_Node->Update();
    m_Container->TakeCalls();
    bob->SetGameStarted(0);
    m_Node->Update();
    EXPECT_EQ(m_Container->TakeCalls(), Strings{}) << "another player's game";
    ann->SetGameStarted(0);
    m_Node->Update();
    EXPECT_EQ(m_Container->TakeCalls(), Strings{"reset"});
}

// Calls the hold, when one is set, from its own load step: the objects
// before it in the map have had theirs, the map's load has not ended.
class CLoadHold : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CLoadHold, CHierarchyObject)

public:
    void OnLoad() override
    {
        CHierarchyObject::OnLoad();
        if (s_Hold)
            s_Hold();
    }

    static inline std::function<void()> s_Hold;
};

KELVO_REGISTER_CLASS(CLoadHold, 0)

bool CLoadHold::DeclareClass(CClassDeclaration<CLoadHold>&)
{
    return true;
}

// The start-up job on a thread of its own while the frames run: the cases
// hold the job at a point of its work and look at what the frames reach.
class StartupJobAchievements : public AchievementsNodeTest
{
protected:
    // The achievements map: a container with one achievement, then the hold.
    // The player Ann's file holds the same map with the achievement won.
    StartupJobAchievements()
    {
        std::shared_ptr<CHierarchy> authored = CHierarchy::Create(false);
        const std::shared_ptr<CHierarchyObject> root = authored->GetRoot();
        std::shared_ptr<CHierarchyObject> container = authored->CreateObjectEx("Trophies", "CAchievementContainer", root);
        auto explorer = std::dynamic_pointer_cast<CAchievement>(
            authored->CreateObjectEx("Explorer", "CBasicAchievement", container));
        EXPECT_TRUE(authored->CreateObjectEx("Hold", "CLoadHold", root));
        EXPECT_TRUE(container && explorer);
        if (!container || !explorer)
            return;
        m_ContainerId = container->GetGUID();
        m_ExplorerId = explorer->GetGUID();
        const std::vector<uint8_t> authoredBytes = WriteMapForm(*authored, EMapForm::Source);
        Data("achievements.meskmap", std::string(authoredBytes.begin(), authoredBytes.end()));
        explorer->SetProgress(1.0f);
        const std::vector<uint8_t> wonBytes = WriteMapForm(*authored, EMapForm::Source);
        m_AnnsFile.assign(wonBytes.begin(), wonBytes.end());
        authored->Clear();
    }
    void SetUp() override
    {
        ProfilesTest::SetUp();
        MakeProjectAndNode();
    }
    void TearDown() override
    {
        CLoadHold::s_Hold = nullptr;
        SetAchievementsHandOverHook({});
        if (m_Node)
            m_Map = m_Node->GetMap();
        AchievementsNodeTest::TearDown();
    }

    std::thread StartJob()
    {
        return std::thread([project = m_Project] { project->RunStartupJob(); });
    }

    MESK_GUID m_ContainerId;
    MESK_GUID m_ExplorerId;
    std::string m_AnnsFile;
};

// The menu reaches the achievements by id while the job loads their map:
// until the map is loaded it finds nothing, neither by id nor through the
// container's instance; then it finds them with their load step done.
TEST_F(StartupJobAchievements, WhatTheJobLoadsIsFoundFromOtherThreadsOnlyOnceItsMapIsLoaded)
{
    CGate held;
    CGate release;
    CLoadHold::s_Hold = [&] {
        held.Open();
        release.Pass();
    };
    std::thread job = StartJob();
    held.Pass();
    EXPECT_FALSE(FindRegisteredObject(m_ExplorerId)) << "an achievement whose map is still loading";
    EXPECT_FALSE(FindRegisteredObject(m_ContainerId)) << "its container";
    EXPECT_FALSE(CAchievementContainer::GetInstance()) << "the container through its instance";
    EXPECT_TRUE(GetObjectRegistry().Contains(m_ExplorerId)) << "the id is taken all the same";
    release.Open();
    // As the menu's panels do, on this thread while the job goes on.
    std::shared_ptr<CAchievement> explorer;
    while (!(explorer = std::dynamic_pointer_cast<CAchievement>(FindRegisteredObject(m_ExplorerId))))
        std::this_thread::yield();
    EXPECT_FALSE(explorer->IsCompleted());
    EXPECT_EQ(explorer->GetProgress(), 0.0f);
    std::shared_ptr<CAchievementContainer> container = CAchievementContainer::GetInstance();
    EXPECT_TRUE(container);
    EXPECT_EQ(container, FindRegisteredObject(m_ContainerId));
    job.join();
}

// A frame while the job hands the achievements node over: the node is not
// seen before it has its map, so the first frame after reads the active
// player's file and the container in it registers with the node.
TEST_F(StartupJobAchievements, AFrameDuringTheAchievementsHandOverLeavesThePlayersAchievementsLoaded)
{
    std::shared_ptr<IProfile> ann = m_Manager->CreateProfile("Ann");
    ASSERT_TRUE(ann);
    m_Manager->SetActiveProfile(ann);
    WriteProfileFile("416E6E.ach", m_AnnsFile);
    CGate held;
    CGate release;
    SetAchievementsHandOverHook([&] {
        held.Open();
        release.Pass();
    });
    std::thread job = StartJob();
    held.Pass();
    m_Project->Update(0.0);
    m_Project->Update(0.0);
    release.Open();
    job.join();
    SetAchievementsHandOverHook({});
    m_Project->Update(0.0);
    m_Project->Update(0.0);
    EXPECT_EQ(m_Node->GetOwner(), "Ann");
    std::shared_ptr<CAchievementContainer> container = CAchievementContainer::GetInstance();
    ASSERT_TRUE(container) << "the map holds a container";
    EXPECT_EQ(m_Node->GetContainer(), container) << "registered with the node";
    auto explorer = std::dynamic_pointer_cast<CAchievement>(FindRegisteredObject(m_ExplorerId));
    ASSERT_TRUE(explorer);
    EXPECT_EQ(explorer->GetProgress(), 1.0f) << "Ann's file, not the authored map";
    EXPECT_TRUE(explorer->IsCompleted());
}

} // namespace Kelvo::Test
