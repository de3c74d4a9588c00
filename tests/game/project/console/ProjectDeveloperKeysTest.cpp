// The project's developer side: the console's keys and characters, the map
// it browses and its refresh, the developer keys with the access-code
// profile, the frame chart and the developer commands of submitted lines.
#include "core/base/MatrixMath.h"
#include "core/engine/interface/IPlatformService.h"
#include "game/project/AchievementsNode.h"
#include "game/project/interface/IAchievements.h"
#include "platform/input/InputDebug.h"
#include "platform/input/InputEvent.h"
#include "sound/interface/IAudioDevice.h"
#include "tests/game/project/ProjectFlowTestSupport.h"
#include "tests/game/project/console/ConsoleTestSupport.h"

#include <set>

namespace Kelvo::Test {
namespace {

constexpr uint32_t kF6 = KEY_F1 + 5;
constexpr uint32_t kB = KEY_A + 1;
constexpr uint32_t kD = KEY_A + 3;
constexpr uint32_t kI = KEY_A + 8;
constexpr uint32_t kM = KEY_A + 12;

// Keys held and released in the frame a test sets up.
class CDeveloperKeyInput : public test::FakeInput
{
public:
    bool IsKeyDown(uint32_t key) override { return m_Down.count(key) != 0; }
    bool WasReleased(uint32_t key) override
    {
        m_Asked.push_back(key);
        return m_Released.count(key) != 0;
    }

    std::set<uint32_t> m_Down;
    std::set<uint32_t> m_Released;
    std::vector<uint32_t> m_Asked;
};

class CReloadCountingSound : public CVolumeSoundDouble
{
public:
    void ReloadAllScripts() override { ++m_Reloads; }

    int m_Reloads = 0;
};

class CFadeJournalDevice : public IAudioDevice
{
public:
    bool Initialize(std::shared_ptr<IFileSystem>) override { return true; }
    bool Shutdown() override { return true; }
    std::shared_ptr<ISoundLow> CreateSound() override { return {}; }
    std::shared_ptr<IMusicLow> CreateMusic() override { return {}; }
    void SetVolume(float) override {}
    float GetVolume() override { return 1.0f; }
    void FadeOut(float seconds) override { m_Fades.push_back("out " + std::to_string(seconds)); }
    void FadeIn(float seconds) override { m_Fades.push_back("in " + std::to_string(seconds)); }
    bool CanSyncVideo() override { return false; }

    std::vector<std::string> m_Fades;
};

// Networks 0 and 2 have achievement stores, network 1 none; each store
// notes its network in the journal when told to clear.
class CNetworkService : public IOutsideService
{
public:
    explicit CNetworkService(int32_t network) : m_Network(network) {}
    int32_t m_Network;
};

class CClearingStore : public IAchievementManager
{
public:
    CClearingStore(int32_t network, std::vector<int32_t>& journal) : m_Network(network), m_Journal(journal) {}
    std::shared_ptr<IAchievement> CreateAchievement(const std::string&) override { return {}; }
    void ReleaseAchievement(const std::shared_ptr<IAchievement>&) override {}
    void ClearAll() override { m_Journal.push_back(m_Network); }

private:
    int32_t m_Network;
    std::vector<int32_t>& m_Journal;
};

class CNetworksPlatform : public IPlatformService
{
public:
    std::shared_ptr<IOutsideService> GetService(int32_t network) override
    {
        m_Asked.push_back(network);
        return std::make_shared<CNetworkService>(network);
    }
    std::shared_ptr<IAchievementManager> GetAchievementManager(const std::shared_ptr<IOutsideService>& service) override
    {
        auto network = std::dynamic_pointer_cast<CNetworkService>(service);
        if (!network || network->m_Network == 1)
            return {};
        return std::make_shared<CClearingStore>(network->m_Network, m_Cleared);
    }

    std::vector<int32_t> m_Asked;
    std::vector<int32_t> m_Cleared;
};

class CCompletionCounter : public IAchievementContainer
{
public:
    bool HandleEvent(const SGameEvent&) override { return false; }
    void PushAllProgress() override {}
    void ResetUncompletedForNewGame() override {}
    void CompleteAll() override { ++m_Completions; }

    int m_Completions = 0;
};

// A main menu outside the contents and the main content's kitchen and hall;
// the menu and kitchen answer the cheat names "menu" and "kit".
class ProjectDeveloperKeys : public ProjectFlowTest
{
protected:
    void SetUp() override
    {
        ProjectFlowTest::SetUp();
        m_Keys->source = std::make_shared<test::FakeSource>();
        MeskServices().m_Input = m_Keys;
        MeskServices().m_Renderer = m_Screen;
        MeskServices().m_SoundManager = m_Sounds;
        MeskServices().m_AudioDevice = m_Audio;
        m_Menu = Node<CProject_Hierarchy>("Menu", "CProject_Hierarchy", m_Project, "devmenu.meskmap");
        SetBool(m_Menu, "Is Main Menu", true);
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "devkitchen.meskmap");
        m_Hall = Node<CProject_Hierarchy>("Hall", "CProject_Location", m_Main, "devhall.meskmap");
        Node<CProject_HUD>("HUD", "CProject_HUD", m_Main, "hud.meskmap");
        SetStringProperty(m_Menu, "Cheat", "menu");
        SetStringProperty(m_Kitchen, "Cheat", "kit");
        WriteFlowMap("devmenu.meskmap", {}, {"Title"});
        WriteFlowMap("devkitchen.meskmap", {}, {"Table"});
        WriteFlowMap("devhall.meskmap", {}, {"Door"});
    }
    void TearDown() override
    {
        CConsole::ReleaseInstance();
        SetInputDebugOn(false);
        ProjectFlowTest::TearDown();
    }

    // One frame in which the key is released while the others are held.
    void Release(uint32_t key, std::initializer_list<uint32_t> held = {})
    {
        m_Keys->m_Down = held;
        m_Keys->m_Released = {key};
        Frame();
        m_Keys->m_Down.clear();
        m_Keys->m_Released.clear();
    }
    // The console opens only in cheat mode.
    void OpenInCheatMode()
    {
        UpdateCheatMode("k8nolv");
        m_Project->OnKeyUp(KEY_GRAVE, 0);
    }
    // Types the line into the open console and presses Return.
    void Type(const std::string& line)
    {
        std::shared_ptr<CConsole> console = CConsole::GetInstance();
        if (!console->IsOpen())
            OpenInCheatMode();
        for (char character : line)
            m_Project->OnCharacter(static_cast<unsigned char>(character));
        m_Project->OnKeyDown(KEY_ENTER, 0);
    }
    void Submit(const std::string& line)
    {
        Type(line);
        Frame();
    }
    std::vector<std::string> Echoes() const
    {
        std::vector<std::string> echoes;
        for (const SConsoleLine& line : CConsole::GetInstance()->GetLines())
            if (line.m_Color == CConsole::kEchoColor)
                echoes.push_back(line.m_Text);
        return echoes;
    }

    std::shared_ptr<CDeveloperKeyInput> m_Keys = std::make_shared<CDeveloperKeyInput>();
    std::shared_ptr<CConsoleRenderer> m_Screen = std::make_shared<CConsoleRenderer>();
    std::shared_ptr<CReloadCountingSound> m_Sounds = std::make_shared<CReloadCountingSound>();
    std::shared_ptr<CFadeJournalDevice> m_Audio = std::make_shared<CFadeJournalDevice>();
    std::shared_ptr<CProject_Hierarchy> m_Menu;
    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
    std::shared_ptr<CProject_Hierarchy> m_Hall;
};

TEST_F(ProjectDeveloperKeys, TheGraveKeyOpensAnEmptyInputLineAndReturnSubmitsIt)
{
    SetStart(m_Kitchen);
    Start();
    std::shared_ptr<CConsole> console = CConsole::GetInstance();
    m_Project->OnCharacter('x');
    m_Project->OnCharacter('`');
    EXPECT_EQ(console->GetInput(), "x`") << "characters go to the input line, open or not";
    m_Project->OnKeyDown(KEY_ENTER, 0);
    EXPECT_FALSE(m_Project->IsConsoleSubmitRequested()) << "Return is the game's while the console is closed";

    m_Project->OnKeyUp(KEY_GRAVE, 0);
    EXPECT_FALSE(console->IsOpen()) << "a player's build opens no console";
    OpenInCheatMode();
    EXPECT_TRUE(console->IsOpen());
    EXPECT_TRUE(m_Project->IsConsoleOpen());
    EXPECT_EQ(console->GetInput(), "");
    for (char character : std::string("dirt\t"))
        m_Project->OnCharacter(character);
    m_Project->OnKeyDown(KEY_BACKSPACE, 0);
    EXPECT_EQ(console->GetInput(), "dir");
    for (int i = 0; i < 40; ++i)
        console->AddLine("filler", {1, 1, 1, 1}, false);
    m_Project->OnKeyDown(KEY_PAGE_UP, 0);
    m_Project->OnKeyDown(KEY_PAGE_UP, 0);
    m_Project->OnKeyDown(KEY_PAGE_DOWN, 0);
    EXPECT_EQ(console->GetScrollOffset(), 1);

    m_Project->OnKeyDown(KEY_ENTER, 0);
    EXPECT_TRUE(m_Project->IsConsoleSubmitRequested());
    Frame();
    EXPECT_FALSE(m_Project->IsConsoleSubmitRequested());
    EXPECT_EQ(console->GetInput(), "");
    EXPECT_EQ(Echoes(), std::vector<std::string>{"dir"});
    const std::vector<SConsoleLine>& lines = console->GetLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const SConsoleLine& line) { return line.m_Text == "Table"; }))
        << "the kitchen map's root holds the table";

    m_Project->OnKeyUp(KEY_GRAVE, 0);
    EXPECT_FALSE(console->IsOpen());
    console->SetInput("kept");
    m_Project->OnKeyUp(KEY_GRAVE, 0);
    EXPECT_EQ(console->GetInput(), "") << "opening empties the line";
    m_Project->OnKeyDown(KEY_ESCAPE, 0);
    EXPECT_FALSE(console->IsOpen()) << "Escape closes it";
}

TEST_F(ProjectDeveloperKeys, TheConsoleBrowsesEachMapThatBecomesCurrentAndRefreshesInTheRender)
{
    SetStart(m_Kitchen);
    Start();
    std::shared_ptr<CConsole> console = CConsole::GetInstance();
    ASSERT_TRUE(console->GetCursor());
    EXPECT_EQ(console->GetCursor(), m_Project->GetCurrentHierarchy()->GetRoot());
    ASSERT_TRUE(console->CreateScreen(m_Screen));
    Submit("");
    m_Project->Render();
    EXPECT_TRUE(console->GetPrompt()->IsVisible());
    EXPECT_EQ(console->GetPrompt()->GetText(), m_Project->GetCurrentHierarchy()->GetRoot()->GetFullName() + " > ");

    m_Project->SetPendingTarget(m_Hall);
    Frame();
    ASSERT_EQ(CurrentName(), "Hall");
    EXPECT_EQ(console->GetCursor(), m_Project->GetCurrentHierarchy()->GetRoot());
}

TEST_F(ProjectDeveloperKeys, ALineIsTriedAsACheatNameWhereverItsNodeLies)
{
    SetStart(m_Kitchen);
    Start();
    Submit("menu");
    EXPECT_EQ(CurrentName(), "Menu") << "the project's own maps first";
    Submit("kit");
    EXPECT_EQ(CurrentName(), "Kitchen") << "outside the contents, the contents in turn";
    Submit("Hall");
    EXPECT_EQ(CurrentName(), "Kitchen") << "the cheat name alone counts, not the node's name";
    Submit("kitchen");
    EXPECT_EQ(CurrentName(), "Kitchen");
}

TEST_F(ProjectDeveloperKeys, SaveAsksForASaveAndIsTriedAsACheatNameWhileRsOnlyReloadsTheSounds)
{
    SetStringProperty(m_Hall, "Cheat", "save");
    SetStringProperty(m_Menu, "Cheat", "rs");
    SetStart(m_Kitchen);
    Start();
    ASSERT_FALSE(m_Project->IsSaveRequested());
    Type("save");
    Frame();
    EXPECT_EQ(CurrentName(), "Hall");
    Submit("rs");
    Submit("reload_sounds");
    EXPECT_EQ(m_Sounds->m_Reloads, 2);
    EXPECT_EQ(CurrentName(), "Hall");

    SetStringProperty(m_Hall, "Cheat", "");
    Submit("save");
    EXPECT_TRUE(m_Project->IsSaveRequested());
}

TEST_F(ProjectDeveloperKeys, ServiceLinesGoToTheRendererAudioAndMusic)
{
    SetStart(m_Kitchen);
    Start();
    Submit("renderer switch dx9");
    Submit("rendererfpschart");
    EXPECT_EQ(m_Screen->m_Commands, (std::vector<std::string>{" switch dx9", "fpschart"}));
    Submit("mute");
    Submit("unmute");
    Submit("mute now");
    EXPECT_EQ(m_Audio->m_Fades, (std::vector<std::string>{"out 2.000000", "in 2.000000"}));
}

TEST_F(ProjectDeveloperKeys, ClearAchievementsAddressesTheNetworksItsArgumentNames)
{
    auto platform = std::make_shared<CNetworksPlatform>();
    m_Core.SetPlatformService(platform);
    SetStart(m_Kitchen);
    Start();
    struct SCase
    {
        const char* m_Line;
        std::vector<int32_t> m_Asked;
    };
    const SCase cases[] = {
        {"clear achievements", {0, 2, 1}},  {"clear achievements all", {0, 2, 1}},
        {"clear achievements none", {0}},   {"clear achievements facebook", {2}},
        {"clear achievements gamecenter", {1}}, {"clear achievements steam", {}},
    };
    for (const SCase& c : cases) {
        platform->m_Asked.clear();
        platform->m_Cleared.clear();
        Submit(c.m_Line);
        EXPECT_EQ(platform->m_Asked, c.m_Asked) << c.m_Line;
        std::vector<int32_t> stores = c.m_Asked;
        std::erase(stores, 1);
        EXPECT_EQ(platform->m_Cleared, stores) << c.m_Line;
    }
    m_Core.SetPlatformService(nullptr);
    Submit("clear achievements");
}

TEST_F(ProjectDeveloperKeys, GachCompletesTheAchievementsButNotALongerGainLine)
{
    Node<CProject_Achievements>("Achievements", "CProject_Achievements", m_Project, "devachievements.meskmap");
    WriteFlowMap("devachievements.meskmap", {}, {"List"});
    SetStart(m_Kitchen);
    Start();
    Submit("gach");
    ASSERT_TRUE(m_Project->GetAchievementsNode());
    auto container = std::make_shared<CCompletionCounter>();
    m_Project->SetContainer(container);
    for (const char* line : {"gach", "gachall", "gain achievements", "gain achievements ", "gac", "Gach"})
        Submit(line);
    EXPECT_EQ(container->m_Completions, 3);
}

TEST_F(ProjectDeveloperKeys, TheAccessCodeProfileKeepsOnlyTheFrameChart)
{
    SetStart(m_Kitchen);
    Start();
    m_Manager->CreateProfile("quintaroslew");
    ASSERT_EQ(m_Manager->GetActiveProfile()->GetName(), "quintaroslew");
    UpdateCheatMode("k8nolv");
    ASSERT_TRUE(m_Manager->IsCheatModeOn());

    Release(kM, {KEY_CTRL});
    EXPECT_EQ(CurrentName(), "Kitchen");
    Release(kD, {KEY_CTRL, KEY_ALT});
    EXPECT_FALSE(IsInputDebugOn());
    Submit("menu");
    EXPECT_EQ(CurrentName(), "Kitchen");
    EXPECT_TRUE(Echoes().empty());

    Release(kF6);
    std::shared_ptr<IGfxChart2D> chart = m_Project->GetFrameChart();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->GetTransform(), CreateTranslationMatrix(30, 30, 0));
    EXPECT_EQ(chart->GetLayer(), 15);
    EXPECT_EQ(chart->GetRenderOrder(), 168000);
    EXPECT_TRUE(chart->IsActive());
    EXPECT_EQ(chart->GetChartWidth(), 300.0f);
    EXPECT_EQ(chart->GetChartHeight(), 200.0f);
    EXPECT_EQ(m_Screen->m_Chart->m_SeriesCount, 5u);
    EXPECT_EQ(m_Screen->m_Chart->m_SampleCount, 301u);
    EXPECT_EQ(chart->GetSeriesColor(0), color(0, 139 / 255.0f, 139 / 255.0f, 0.6f));
    EXPECT_EQ(chart->GetSeriesColor(4), color(0.8f, 0.8f, 0, 0.6f));
    EXPECT_LT(chart->GetMinValue(), chart->GetMaxValue()) << "frame times rise above the base line";
    EXPECT_EQ(m_Screen->LiveObjects(), 1u);

    Frame();
    EXPECT_EQ(m_Screen->m_Chart->m_Advanced, 1u) << "one sample of the frame before, each frame";
    Release(kF6);
    EXPECT_FALSE(m_Project->GetFrameChart());
    EXPECT_EQ(m_Screen->LiveObjects(), 0u);
}

TEST_F(ProjectDeveloperKeys, F6NeedsCheatMode)
{
    SetStart(m_Kitchen);
    Start();
    Release(kF6);
    EXPECT_FALSE(m_Project->GetFrameChart());
}

TEST_F(ProjectDeveloperKeys, CtrlMEndsTheStepSoALineSubmittedThenRunsInTheNextFrame)
{
    SetStart(m_Kitchen);
    Start();
    Type("dir");
    Release(kM, {KEY_CTRL});
    EXPECT_EQ(CurrentName(), "Menu");
    EXPECT_TRUE(Echoes().empty());
    EXPECT_TRUE(m_Project->IsConsoleSubmitRequested());
    Frame();
    EXPECT_EQ(Echoes(), std::vector<std::string>{"dir"});
}

TEST_F(ProjectDeveloperKeys, CtrlAltKeysSwitchPhoneSimulationAndNotInputDebug)
{
    SetStart(m_Kitchen);
    Start();
    Release(kD, {KEY_CTRL, KEY_ALT});
    EXPECT_FALSE(IsInputDebugOn()) << "D is none of the family";

    Release(kI, {KEY_CTRL, KEY_ALT});
    EXPECT_EQ(m_Keys->GetInputMode(), 0x22u);
    Release(kI, {KEY_CTRL, KEY_ALT});
    EXPECT_EQ(m_Keys->GetInputMode(), 0u);

    // The background cycle leaves the player where they were.
    Release(kB, {KEY_CTRL, KEY_ALT});
    Release(KEY_EMULATED_HOME);
    EXPECT_EQ(CurrentName(), "Kitchen");
}

// Typed quickly, Ctrl and Alt are let go before the letter: the letter went
// down with them, and that makes the combination.
TEST_F(ProjectDeveloperKeys, ACtrlAltKeyCountsTheModifiersItWentDownWith)
{
    SetStart(m_Kitchen);
    Start();
    m_Project->OnKeyDown(static_cast<int32_t>(kI), MODIFIER_CTRL | MODIFIER_ALT);
    Release(kI);
    EXPECT_EQ(m_Keys->GetInputMode(), 0x22u);
    // Gone down alone, the letter is no combination.
    m_Project->OnKeyDown(static_cast<int32_t>(kI), 0);
    Release(kI);
    EXPECT_EQ(m_Keys->GetInputMode(), 0x22u);
}

// The cycle runs frames of its own; without a current map no input pass
// clears the released key there, and those frames must not cycle again.
TEST_F(ProjectDeveloperKeys, TheBackgroundCycleRunsOnceWithoutACurrentMap)
{
    std::shared_ptr<CProject_Hierarchy> blank = Node<CProject_Hierarchy>("Blank", "CProject_Hierarchy", m_Project);
    SetStart(blank);
    EXPECT_FALSE(Start());
    Release(KEY_EMULATED_HOME);
    EXPECT_EQ(std::count(m_Keys->m_Asked.begin(), m_Keys->m_Asked.end(), KEY_EMULATED_HOME), 1);
}

} // namespace
} // namespace Kelvo::Test
