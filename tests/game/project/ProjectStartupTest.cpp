// Start-up and shutdown of the game flow: the user folder, the maps made up
// front, the start node inside and outside a game content, the start by
// cheat text, the forced-save interval, and the final save.
#include "game/project/SettingsNodes.h"
#include "game/project/ZoomNode.h"
#include "platform/sys/window/MessageBox.h"
#include "tests/game/project/ProjectFlowTestSupport.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/TableLocale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace Kelvo::Test {
namespace {

class ProjectStartup : public ProjectFlowTest
{
};

TEST_F(ProjectStartup, TheUserFolderIsTheGameNameWithTheEditionFolder)
{
    struct SCase
    {
        bool survey;
        bool ce;
        const char* folder;
    };
    SetStringProperty(m_Project, "Game name", "Quest");
    for (const SCase& c : {SCase{true, true, "Quest/Survey"}, SCase{true, false, "Quest/Survey"},
                           SCase{false, true, "Quest/CE"}, SCase{false, false, "Quest/SE"}}) {
        SetBool(m_Project, "Survey", c.survey);
        SetBool(m_Project, "is_ce", c.ce);
        EXPECT_EQ(m_Project->GetUserFolderName(), c.folder) << c.survey << c.ce;
    }
}

TEST_F(ProjectStartup, MapsOutsideTheContentsAreMadeAtStartAndOnlyTheFlaggedNodeIsTheMainMenu)
{
    auto start = Node<CProject_Hierarchy>("Intro", "CProject_StartupMap", m_Project, "menu.meskmap");
    auto named = Node<CProject_Hierarchy>("OldMainMenu", "CProject_Hierarchy", m_Project, "kitchen.meskmap");
    auto flagged = Node<CProject_Hierarchy>("Menu", "CProject_Hierarchy", m_Project, "hall.meskmap");
    SetBool(flagged, "Is Main Menu", true);
    auto later = Node<CProject_Hierarchy>("Menu2", "CProject_Hierarchy", m_Project, "diary.meskmap");
    auto templates = Node<CProject_Hierarchy>("Templates", "CProject_Templates", m_Project, "inventory.meskmap");
    auto closeUp = Node<CProject_Hierarchy>("Zoom", "CProject_Zoom", m_Project, "kitchen.meskmap");
    auto inside = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "kitchen.meskmap");
    SetStart(start);
    Start();

    EXPECT_EQ(m_Project->GetMainMenuNode(), flagged) << "a name with \"MainMenu\" loads, but is no main menu";
    CMapTable& maps = m_Project->GetLoadedMaps();
    EXPECT_EQ(maps.GetSize(), 5u);
    for (const auto& node : {start, named, flagged, later, templates}) {
        const SMapTableRecord* record = maps.Find(node);
        ASSERT_NE(record, nullptr) << node->GetName();
        ASSERT_TRUE(record->m_Map);
        EXPECT_EQ(record->m_FileName, node->GetFileName());
        EXPECT_FALSE(record->m_NotLoadedYet) << node->GetName();
    }
    EXPECT_EQ(RootChildren(maps.GetMap(named)), std::vector<std::string>{"Table"});
    EXPECT_EQ(m_Project->GetTemplatesHierarchy(), maps.GetMap(templates));
    EXPECT_EQ(maps.Find(closeUp), nullptr);
    EXPECT_EQ(maps.Find(inside), nullptr);
    // The start node's map is on screen, started and active.
    EXPECT_EQ(m_Project->GetCurrentNode(), start);
    std::shared_ptr<IHierarchy> current = m_Project->GetCurrentHierarchy();
    ASSERT_EQ(current, maps.GetMap(start));
    EXPECT_TRUE(current->AreObjectsStarted());
    EXPECT_TRUE(current->IsActive());
    EXPECT_FALSE(m_Project->IsStartNodeInGameContent());
    EXPECT_FLOAT_EQ(m_Project->GetCaptureCountdown(), 2.0f);
}

TEST_F(ProjectStartup, WithoutAStartNodeOrItsFileNothingIsShown)
{
    EXPECT_EQ(Start(), nullptr);
    EXPECT_EQ(m_Project->GetCurrentNode(), nullptr);

    auto empty = Node<CProject_Hierarchy>("Empty", "CProject_StartupMap", m_Project);
    SetStart(empty);
    EXPECT_EQ(m_Project->LoadStartupHierarchy(), nullptr);
    EXPECT_EQ(m_Project->GetCurrentNode(), empty);
    EXPECT_EQ(m_Project->GetCurrentHierarchy(), nullptr);
}

TEST_F(ProjectStartup, AStartLocationInsideAContentEntersItsMapWithTheHUD)
{
    auto kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "kitchen.meskmap");
    Node<CProject_HUD>("HUD", "CProject_HUD", m_Main, "hud.meskmap");
    SetStart(kitchen);
    std::shared_ptr<IHierarchy> map = Start();

    ASSERT_TRUE(map);
    EXPECT_TRUE(m_Project->IsStartNodeInGameContent());
    EXPECT_EQ(m_Project->GetCurrentGameContent(), m_Main);
    EXPECT_TRUE(m_Main->IsLoaded());
    EXPECT_EQ(map, m_Main->GetMapFor(kitchen));
    // The HUD moved in from its own map, which is gone.
    ASSERT_TRUE(m_Main->GetHUDScene());
    EXPECT_EQ(m_Main->GetHUDScene()->GetHierarchy(), map);
    EXPECT_EQ(m_Main->GetHUDMap(), nullptr);
}

TEST_F(ProjectStartup, AStartSwitcherDueAlreadyIsClearedWhenTheSwitchersAreCollected)
{
    auto hall = Node<CProject_Hierarchy>("Hall", "CProject_Hierarchy", m_Project, "hall.meskmap");
    auto start = Node<CProject_Hierarchy>("Intro", "CProject_StartupMap", m_Project, "intro.meskmap");
    WriteFlowMap("intro.meskmap", {{"ToHall", hall}});
    SetStart(start);
    m_Project->Initialize();
    std::shared_ptr<CHierarchyObject> switcher = m_Project->GetLoadedMaps().GetMap(start)->FindObjectByPath("ToHall");
    ASSERT_TRUE(switcher);
    switcher->FindProperty("Active", "")->SetBool(true);
    m_Project->LoadStartupHierarchy();
    EXPECT_FALSE(switcher->FindProperty("Active", "")->GetBoolValue());
    ASSERT_EQ(m_Project->GetSwitchers().size(), 1u);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_EQ(CurrentName(), "Intro");
}

TEST_F(ProjectStartup, ForceSaveSetsTheIntervalAndTheCountdown)
{
    struct SCase
    {
        const char* value;
        float seconds;
    };
    // Until the start the project holds the interval it was made with.
    EXPECT_FLOAT_EQ(m_Project->GetForceSaveInterval(), 300.0f);
    EXPECT_FLOAT_EQ(m_Project->GetForceSaveCountdown(), 300.0f);
    for (const SCase& c : {SCase{"120", 120.0f}, SCase{"", 600.0f}}) {
        m_Host->m_Config->m_Values["FORCE_SAVE"] = c.value;
        m_Project->Initialize();
        EXPECT_FLOAT_EQ(m_Project->GetForceSaveInterval(), c.seconds) << c.value;
        EXPECT_FLOAT_EQ(m_Project->GetForceSaveCountdown(), c.seconds) << c.value;
    }
}

TEST_F(ProjectStartup, TheCheatTextPicksTheFirstNodeInTreeOrderByCheatNameOrPath)
{
    auto group = Node<CHierarchyObject>("Act1", "CProject_Group", m_Project);
    auto byName = Node<CProject_Hierarchy>("Cellar", "CProject_Location", group);
    auto byCheat = Node<CProject_Hierarchy>("Attic", "CProject_Location", group);
    SetStringProperty(byCheat, "Cheat", "Cellar");
    auto other = Node<CProject_Hierarchy>("Garden", "CProject_Location", group);
    SetStringProperty(other, "Cheat", "g");

    EXPECT_TRUE(m_Project->SwitchByCheat("Cellar"));
    EXPECT_EQ(m_Project->GetStartupHierarchy(), byName);
    EXPECT_TRUE(m_Project->SwitchByCheat("g"));
    EXPECT_EQ(m_Project->GetStartupHierarchy(), other);
    EXPECT_TRUE(m_Project->SwitchByCheat(byCheat->GetFullName()));
    EXPECT_EQ(m_Project->GetStartupHierarchy(), byCheat);
    // Exact and case-sensitive: nothing matches, nothing changes.
    EXPECT_FALSE(m_Project->SwitchByCheat("cellar"));
    EXPECT_EQ(m_Project->GetStartupHierarchy(), byCheat);
}

TEST_F(ProjectStartup, ShutdownInsideAContentSavesUnloadsWritesTheProfilesAndClearsEveryMap)
{
    auto kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "kitchen.meskmap");
    auto menu = Node<CProject_Hierarchy>("Menu", "CProject_Hierarchy", m_Project, "menu.meskmap");
    SetStart(kitchen);
    Start();
    Player();
    std::shared_ptr<IHierarchy> menuMap = m_Project->GetLoadedMaps().GetMap(menu);
    ASSERT_TRUE(menuMap);
    std::filesystem::remove(ProfileFile("GlobalProfile.prf"));
    m_Journal->Take();

    m_Project->Shutdown(false);
    EXPECT_TRUE(std::filesystem::exists(SaveFile("Save_01")));
    EXPECT_TRUE(ProfileFileExists("GlobalProfile.prf"));
    EXPECT_FALSE(m_Main->IsLoaded());
    EXPECT_EQ(m_Main->GetMapFor(kitchen), nullptr);
    EXPECT_EQ(m_Project->GetCurrentNode(), nullptr);
    EXPECT_EQ(m_Project->GetCurrentHierarchy(), nullptr);
    EXPECT_TRUE(m_Project->GetLoadedMaps().IsEmpty());
    EXPECT_FALSE(menuMap->HasRoot());
    const std::vector<std::string> events = m_Journal->Take();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "2/8/Kitchen/none") << "the level is left first";
}

// The save made as the program ends: one that fails is told in the
// system's message box before the program ends, and the program still ends;
// one written is not told.
enum class EShutdownBlock
{
    None,
    FolderInTheWay,
    ImmutableSave,
    ImmutableProfileFolder,
};

struct SShutdownSaveCase
{
    const char* name;
    EShutdownBlock block;
    bool told;
};

void PrintTo(const SShutdownSaveCase& row, std::ostream* out)
{
    *out << row.name;
}

class ShutdownSave : public ProjectFlowTest, public ::testing::WithParamInterface<SShutdownSaveCase>
{
protected:
    void SetUp() override
    {
        ProjectFlowTest::SetUp();
        MeskServices().m_LocaleSystem = std::make_shared<CTableLocale>(std::map<std::string, std::string>{
            {"SAVE_FAILED", "The game could not be saved."}, {"GAME_TITLE_SE", "Vorlenta"}});
        SetMessageBoxDisplay([this](HWND, const char* text, const char* caption, UINT) {
            m_Boxes.push_back(std::string(caption) + ": " + text);
            return true;
        });
    }
    void TearDown() override
    {
        SetMessageBoxDisplay({});
        ProjectFlowTest::TearDown();
    }

    std::vector<std::string> m_Boxes;
};

TEST_P(ShutdownSave, AFailedSaveIsToldInABoxAndTheProgramStillEnds)
{
    const SShutdownSaveCase& row = GetParam();
    auto kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "kitchen.meskmap");
    SetStart(kitchen);
    Start();
    Player();
    // The game saved once before: the block stands in the way of the next save.
    ASSERT_TRUE(m_Project->SaveGame(false, false));
    const std::string older = TempFolder::Read(SaveFile("Save_01"));
    std::optional<CImmutableFile> held;
    switch (row.block) {
    case EShutdownBlock::None:
        break;
    case EShutdownBlock::FolderInTheWay:
        std::filesystem::create_directories(SaveFile("Save_01_tmp"));
        break;
    case EShutdownBlock::ImmutableSave:
        held.emplace(SaveFile("Save_01"));
        break;
    case EShutdownBlock::ImmutableProfileFolder:
        held.emplace(ProfileFolder());
        break;
    }
    if (held && !held->Held())
        GTEST_SKIP() << held->Why();
    m_Boxes.clear();

    m_Project->Shutdown(false);
    held.reset();
    // Under the game's title, as the window has it: the window is gone by then.
    const std::vector<std::string> told = {"Vorlenta: The game could not be saved."};
    EXPECT_EQ(m_Boxes, row.told ? told : std::vector<std::string>{});
    if (row.told) {
        EXPECT_EQ(TempFolder::Read(SaveFile("Save_01")), older) << "the older save is kept";
    }
    EXPECT_FALSE(m_Project->HasSaveFailureToTell()) << "told once";
    // Ended all the same.
    EXPECT_FALSE(m_Main->IsLoaded());
    EXPECT_EQ(m_Project->GetCurrentNode(), nullptr);
    EXPECT_TRUE(m_Project->GetLoadedMaps().IsEmpty());
}

const SShutdownSaveCase kShutdownSaveCases[] = {
    {"Written", EShutdownBlock::None, false},
    {"FolderInTheWay", EShutdownBlock::FolderInTheWay, true},
    {"ImmutableSave", EShutdownBlock::ImmutableSave, true},
    {"ImmutableProfileFolder", EShutdownBlock::ImmutableProfileFolder, true},
};

INSTANTIATE_TEST_SUITE_P(Blocks, ShutdownSave, ::testing::ValuesIn(kShutdownSaveCases),
                         [](const ::testing::TestParamInfo<SShutdownSaveCase>& info) { return info.param.name; });

} // namespace
} // namespace Kelvo::Test
