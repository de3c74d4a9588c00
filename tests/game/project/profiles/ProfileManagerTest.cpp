// The profile manager: creating, finding, selecting and deleting profiles,
// the profile list and profile files between runs, the folder, observers,
// cheat mode and the platform services.
#include "ProfileTestSupport.h"

#include "core/base/Log.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/IPlatformService.h"
#include "game/project/ProjectHooks.h"
#include "platform/input/LowLevelInput.h"
#include "sound/music/MusicManager.h"
#include "tests/support/InstalledSlots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace Kelvo::Test {
namespace {

std::shared_ptr<CProfile> AsProfile(const std::shared_ptr<IProfile>& profile)
{
    return std::dynamic_pointer_cast<CProfile>(profile);
}

TEST_F(ProfilesTest, NamesOfOnlyBlanksOrInUseAreRefused)
{
    ASSERT_TRUE(m_Manager->CreateProfile("Anna"));
    const struct
    {
        const char* name;
        bool available;
    } cases[] = {
        {"", false},      {" \t\n ", false}, {"Anna", false}, {"anna", true},
        {" Anna", true},  {"\r", true},      {"A n", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_Manager->IsNameAvailable(c.name), c.available) << "'" << c.name << "'";

    EXPECT_FALSE(m_Manager->CreateProfile("\t \n"));
    EXPECT_FALSE(m_Manager->CreateProfile("Anna"));
    EXPECT_TRUE(m_Manager->CreateProfile(" Anna"));
    EXPECT_EQ(Names(), (std::vector<std::string>{" Anna", "Anna"}));
    EXPECT_EQ(m_Manager->FindProfileByName("anna"), nullptr);
    EXPECT_EQ(m_Manager->FindProfileByName("Anna"), m_Manager->GetProfile(1));
}

TEST_F(ProfilesTest, NewProfilesTakeTheLowestFreeSlotAndGoFirst)
{
    std::shared_ptr<CProfile> anna = AsProfile(m_Manager->CreateProfile("Anna"));
    std::shared_ptr<CProfile> bert = AsProfile(m_Manager->CreateProfile("Bert"));
    ASSERT_TRUE(anna && bert);
    EXPECT_EQ(anna->GetSaveDataIndex(), 1);
    EXPECT_EQ(bert->GetSaveDataIndex(), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bert", "Anna"}));
    // The first profile made becomes active; the second does not take over.
    EXPECT_EQ(ActiveName(), "Anna");
    EXPECT_NE(ReadProfileFile("Profile_01.prf").find("<Player_name>Bert</Player_name>"), std::string::npos);
    EXPECT_NE(ReadProfileFile("Profile_02.prf").find("<Player_name>Anna</Player_name>"), std::string::npos);

    ASSERT_TRUE(m_Manager->DeleteProfile(anna));
    EXPECT_FALSE(ProfileFileExists("Profile_02.prf"));
    // The freed slot is given out again.
    std::shared_ptr<CProfile> cora = AsProfile(m_Manager->CreateProfile("Cora"));
    ASSERT_TRUE(cora);
    EXPECT_EQ(cora->GetSaveDataIndex(), 1);
    ASSERT_TRUE(m_Manager->DeleteProfile(cora));

    // Not while a save file of it is left, which may still be a player's:
    // the next free slot is taken and the file stays. The last one stays on.
    for (const char* name : {"SaveCE_01.mes", "SaveExtras_01_bak.mes", "Save_01.mes"}) {
        WriteProfileFile(name, "old save");
        std::shared_ptr<CProfile> dora = AsProfile(m_Manager->CreateProfile("Dora"));
        ASSERT_TRUE(dora);
        EXPECT_EQ(dora->GetSaveDataIndex(), 3) << name;
        EXPECT_EQ(ReadProfileFile(name), "old save") << name;
        ASSERT_TRUE(m_Manager->DeleteProfile(dora));
        EXPECT_EQ(ReadProfileFile(name), "old save") << name;
        if (name != std::string("Save_01.mes"))
            std::filesystem::remove(ProfileFile(name));
    }
    ASSERT_TRUE(m_Manager->CreateProfile("Cora"));

    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cora", "Bert"}));
    EXPECT_EQ(AsProfile(m_Manager->GetProfile(0))->GetSaveDataIndex(), 3);
    EXPECT_EQ(AsProfile(m_Manager->GetProfile(1))->GetSaveDataIndex(), 2);
}

TEST_F(ProfilesTest, DeletingTheActiveProfileLeavesTheLastHealthyOneActiveQuietly)
{
    std::shared_ptr<IProfile> anna = m_Manager->CreateProfile("Anna");
    m_Manager->CreateProfile("Bert");
    m_Manager->CreateProfile("Cora");
    ASSERT_EQ(ActiveName(), "Anna");
    m_Manager->GetProfile(1)->SetSoundVolume(0.1f);
    m_Sound->m_Sound = -1.0f;
    m_Monitor->Take();

    EXPECT_TRUE(m_Manager->DeleteProfile(anna));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cora", "Bert"}));
    EXPECT_EQ(ActiveName(), "Bert");
    EXPECT_EQ(m_Manager->GetActiveProfileIndex(), 1);
    EXPECT_EQ(m_Monitor->Take(), (std::vector<std::string>{"deleted:Anna", "save-deleted:Anna:0", "save-deleted:Anna:1",
                                                           "save-deleted:Anna:2", "saved"}));
    EXPECT_EQ(m_Sound->m_Sound, -1.0f);

    // One that is not in the list: the notices, then false.
    std::shared_ptr<CProfile> stranger = CProfile::Create();
    stranger->SetName("Dora");
    EXPECT_FALSE(m_Manager->DeleteProfile(stranger));
    EXPECT_EQ(m_Monitor->Take().size(), 4u);
    EXPECT_FALSE(m_Manager->DeleteProfile(nullptr));
}

TEST_F(ProfilesTest, DeletingTheLastProfileLeavesNoneActive)
{
    std::shared_ptr<IProfile> anna = m_Manager->CreateProfile("Anna");
    EXPECT_TRUE(m_Manager->DeleteProfile(anna));
    EXPECT_EQ(m_Manager->GetActiveProfile(), nullptr);
    EXPECT_EQ(m_Manager->GetActiveProfileIndex(), -1);
    EXPECT_FALSE(ProfileFileExists("Profile_01.prf"));
    EXPECT_NE(ReadProfileFile(kProfileListFileName).find("<Profiles_count>0</Profiles_count>"), std::string::npos);
}

TEST_F(ProfilesTest, SelectingAProfileAppliesItsSettings)
{
    CMusicManager::Create();
    std::shared_ptr<IProfile> anna = m_Manager->CreateProfile("Anna");
    std::shared_ptr<IProfile> bert = m_Manager->CreateProfile("Bert");
    bert->SetSoundVolume(0.2f);
    bert->SetVoiceoversVolume(0.3f);
    bert->SetMusicVolume(0.4f);
    bert->SetCustomCursor(false);
    bert->SetVoiceoversEnabled(false);
    test::CutsceneJournal().clear();
    m_Monitor->Take();

    m_Manager->SetActiveProfile(bert);
    EXPECT_EQ(ActiveName(), "Bert");
    EXPECT_FLOAT_EQ(m_Sound->m_Sound, 0.2f);
    EXPECT_FLOAT_EQ(m_Sound->m_Ambient, 0.3f);
    EXPECT_FLOAT_EQ(CMusicManager::GetInstance()->GetMusicVolume(), 0.4f);
    EXPECT_EQ(m_Cursor->m_Custom, 0);
    EXPECT_EQ(test::CutsceneJournal(), (std::vector<std::string>{"comments:off"}));
    EXPECT_EQ(m_Monitor->Take(), (std::vector<std::string>{"active:Bert"}));

    // Selecting the active one again runs every step again.
    m_Sound->m_Sound = -1.0f;
    m_Manager->SetActiveProfile(bert);
    EXPECT_FLOAT_EQ(m_Sound->m_Sound, 0.2f);
    EXPECT_EQ(m_Monitor->Take(), (std::vector<std::string>{"active:Bert"}));

    // Without the services only the selection and the notice remain.
    MeskServices().m_SoundManager.reset();
    MeskServices().m_Cursor.reset();
    CMusicManager::Shutdown();
    m_Manager->SetActiveProfile(anna);
    EXPECT_EQ(ActiveName(), "Anna");
    EXPECT_EQ(m_Monitor->Take(), (std::vector<std::string>{"active:Anna"}));
    m_Manager->SetActiveProfile(nullptr);
    EXPECT_EQ(ActiveName(), "Anna");
}

TEST_F(ProfilesTest, ACorruptedProfileIsNeverSelected)
{
    m_Manager->CreateProfile("Anna");
    WriteProfileFile("Profile_07.prf", "<root><Player_name>Eve</Player_name></root>");
    std::shared_ptr<CProfile> eve = CProfile::Create();
    ASSERT_TRUE(eve->Load("Profile_07.prf", m_Manager->GetProfileFolder()));
    ASSERT_TRUE(eve->IsCorrupted());
    m_Monitor->Take();

    m_Manager->SetActiveProfile(eve);
    EXPECT_EQ(ActiveName(), "Anna");
    EXPECT_TRUE(m_Monitor->Take().empty());
}

TEST_F(ProfilesTest, CheatModeFollowsTheSelectedProfilesName)
{
    CLowLevelInput input;
    EXPECT_FALSE(input.IsCheatModeOn());
    const struct
    {
        const char* name;
        bool cheat;
    } cases[] = {
        {"WUMPSAX", true}, {"Anna", false}, {"wumpsax", true},  {"K8NOLV", true},
        {"wumpsax ", false}, {"k8nolv", true}, {"wumpsa", false},
    };
    for (const auto& c : cases) {
        std::shared_ptr<IProfile> profile = m_Manager->CreateProfile(c.name);
        ASSERT_TRUE(profile) << c.name;
        m_Manager->SetActiveProfile(profile);
        EXPECT_EQ(m_Manager->IsCheatModeOn(), c.cheat) << c.name;
        EXPECT_EQ(input.IsCheatModeOn(), c.cheat) << c.name;
    }

    // A deleted developer profile does not leave cheats on for the next one.
    m_Manager->SetActiveProfile(m_Manager->FindProfileByName("WUMPSAX"));
    ASSERT_TRUE(input.IsCheatModeOn());
    m_Manager->DeleteProfile(m_Manager->FindProfileByName("WUMPSAX"));
    EXPECT_EQ(ActiveName(), "Anna");
    EXPECT_FALSE(input.IsCheatModeOn());

    // Without a profile manager the input service answers no.
    m_Manager->SetActiveProfile(m_Manager->FindProfileByName("k8nolv"));
    MeskServices().m_ProfileManager.reset();
    EXPECT_FALSE(input.IsCheatModeOn());
}

// Profile files 1, 10, 11 and 100 exist; the list's count decides how many
// numbers are tried.
TEST_F(ProfilesTest, TheListsCountTriesTenToAHundredFiles)
{
    for (const int32_t number : {1, 10, 11, 100})
        WriteProfile(number, "P" + std::to_string(number));
    const struct
    {
        int32_t count;
        int32_t activeIndex;
        std::vector<std::string> names;
        const char* active;
    } cases[] = {
        {3, 9, {"P1", "P10"}, "P10"},
        {-4, 0, {"P1", "P10"}, "P1"},
        {12, 10, {"P1", "P10", "P11"}, "P11"},
        {500, 99, {"P1", "P10", "P11", "P100"}, "P100"},
        // An index of a missing file: the first healthy profile.
        {500, 4, {"P1", "P10", "P11", "P100"}, "P1"},
    };
    for (const auto& c : cases) {
        WriteList(c.count, c.activeIndex);
        Restart();
        EXPECT_EQ(Names(), c.names) << c.count;
        EXPECT_EQ(ActiveName(), c.active) << c.count;
    }
}

TEST_F(ProfilesTest, WithoutAListNoProfileLoadsAndTheSettingsKeepTheirDefaults)
{
    WriteProfile(1, "Anna");
    EXPECT_FALSE(m_Manager->LoadProfiles());
    EXPECT_EQ(m_Manager->GetProfileCount(), 0);
    EXPECT_TRUE(m_Manager->IsFullscreen());
    EXPECT_FALSE(m_Manager->IsAspectCorrection());
    EXPECT_TRUE(m_Manager->IsFirstRun());
}

TEST_F(ProfilesTest, TheListCarriesTheProjectsDisplayAndTheActiveProfile)
{
    m_Listener->m_FullScreen = false;
    m_Listener->m_AspectCorrection = true;
    m_Manager->CreateProfile("Anna");
    m_Manager->SetActiveProfile(m_Manager->CreateProfile("Bert"));
    EXPECT_EQ(m_Monitor->Take().back(), "active:Bert");
    ASSERT_TRUE(m_Manager->SaveProfiles());
    EXPECT_EQ(m_Monitor->Take(), (std::vector<std::string>{"saved"}));
    EXPECT_EQ(ReadProfileFile(kProfileListFileName), "<root>\n"
                                                     "\t<Fullscreen>0</Fullscreen>\n"
                                                     "\t<Aspect_correction>1</Aspect_correction>\n"
                                                     "\t<First_Run>0</First_Run>\n"
                                                     "\t<Active_profile_index>0</Active_profile_index>\n"
                                                     "\t<Profiles_count>2</Profiles_count>\n"
                                                     "</root>\n");

    Restart();
    EXPECT_FALSE(m_Manager->IsFullscreen());
    EXPECT_TRUE(m_Manager->IsAspectCorrection());
    EXPECT_FALSE(m_Manager->IsFirstRun());
    EXPECT_EQ(ActiveName(), "Bert");
}

// The file's text before and after a hand edit, and whether the profile
// reads back corrupted.
TEST_F(ProfilesTest, HandEditsOfGuardedValuesCorruptTheProfile)
{
    const struct
    {
        const char* before;
        const char* after;
        bool corrupted;
    } cases[] = {
        {"<Progress_SE>0</Progress_SE>", "<Progress_SE>3</Progress_SE>", true},
        {"<Sound_volume>0.7</Sound_volume>", "<Sound_volume>0.25</Sound_volume>", false},
        {"<Player_name>Anna</Player_name>", "<Player_name>Anne</Player_name>", true},
        {"<Save_data_index>1</Save_data_index>", "<Save_data_index>2</Save_data_index>", true},
        {"<CE_Contetnt_Enabled>0</CE_Contetnt_Enabled>", "<CE_Contetnt_Enabled>1</CE_Contetnt_Enabled>", true},
        {"<PlayedTime_CE>0</PlayedTime_CE>", "<PlayedTime_CE>99</PlayedTime_CE>", true},
        {"<Difficulty>0</Difficulty>", "<Difficulty>3</Difficulty>", false},
        {"<LastObjectives/>", "<LastObjectives>x|</LastObjectives>", false},
        {"<Corrupted>0</Corrupted>", "", true},
        {"<Hash>", "<Hash>1", true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(ProfileFolder());
        NewManager(true);
        ASSERT_TRUE(m_Manager->CreateProfile("Anna"));
        std::string text = ReadProfileFile("Profile_01.prf");
        const size_t at = text.find(c.before);
        ASSERT_NE(at, std::string::npos) << c.before;
        text.replace(at, std::strlen(c.before), c.after);
        WriteProfileFile("Profile_01.prf", text);

        Restart();
        ASSERT_EQ(m_Manager->GetProfileCount(), 1) << c.after;
        EXPECT_EQ(m_Manager->GetProfile(0)->IsCorrupted(), c.corrupted) << c.after;
        EXPECT_EQ(ActiveName(), c.corrupted ? "-" : "Anna") << c.after;
    }
}

TEST_F(ProfilesTest, ACorruptedProfileStaysCorruptedWhenSavedAgain)
{
    WriteProfileFile("Profile_01.prf", "<root><Player_name>Anna</Player_name><Corrupted>0</Corrupted></root>");
    WriteList(1, 0);
    Restart();
    ASSERT_TRUE(m_Manager->GetProfile(0)->IsCorrupted());
    ASSERT_TRUE(m_Manager->SaveProfiles());
    Restart();
    EXPECT_TRUE(m_Manager->GetProfile(0)->IsCorrupted());
    EXPECT_NE(ReadProfileFile("Profile_01.prf").find("<Corrupted>1</Corrupted>"), std::string::npos);
}

TEST_F(ProfilesTest, AFailedWriteKeepsThePreviousFileAndLogs)
{
    std::shared_ptr<IProfile> anna = m_Manager->CreateProfile("Anna");
    const std::string before = ReadProfileFile("Profile_01.prf");
    m_Listener->m_FullScreen = !m_Listener->m_FullScreen;
    const std::string list = ReadProfileFile(kProfileListFileName);
    // The temporary file cannot be made where a folder of its name stands.
    std::filesystem::create_directories(ProfileFile("Profile_01.prf.tmp"));
    anna->SetDifficulty(2);
    m_Monitor->Take();
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });

    EXPECT_FALSE(m_Manager->SaveProfiles());
    SetLogSink({});
    EXPECT_EQ(ReadProfileFile("Profile_01.prf"), before);
    EXPECT_TRUE(m_Monitor->Take().empty());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Profile_01.prf could not be written") != std::string::npos;
    }));
    // The writes stop there: the list keeps what it held.
    EXPECT_EQ(ReadProfileFile(kProfileListFileName), list);
}

TEST_F(ProfilesTest, TheFolderIsTheUsersUnlessProfilesStayInTheGame)
{
    EXPECT_EQ(m_Manager->GetProfileFolder(), "program_data:Maker/Game/SE/profile/");

    NewManager(false);
    EXPECT_EQ(m_Manager->GetProfileFolder(), "profile/");
    // Before the project registers nothing is written.
    EXPECT_NE(m_Manager->CreateProfile("Anna"), nullptr);
    EXPECT_FALSE(m_Manager->SaveProfiles());
    EXPECT_FALSE(std::filesystem::exists(ProfileFolder()));

    m_Host->m_Config->m_Values["PROFILES_IN_GAME_DIR"] = "1";
    NewManager(true);
    EXPECT_EQ(m_Manager->GetProfileFolder(), "profile/");
}

TEST_F(ProfilesTest, TheProjectsNamesCannotLeadOutOfTheUsersFolder)
{
    const struct
    {
        const char* userFolder;
        const char* company;
        const char* folder;
    } cases[] = {
        {"Game/SE", "Maker", "program_data:Maker/Game/SE/profile/"},
        {"../../etc/SE", "..", "program_data:_/____etc/SE/profile/"},
        {"My\\Game/CE", "A/B", "program_data:A_B/My_Game/CE/profile/"},
        {"Survey", "Maker\\..", "program_data:Maker__/Survey/profile/"},
    };
    for (const auto& c : cases) {
        m_Manager->SetUserFolder(c.userFolder);
        m_Manager->SetGameFolder(c.company);
        EXPECT_EQ(m_Manager->GetProfileFolder(), c.folder) << c.userFolder;
    }
}

TEST_F(ProfilesTest, ObserversAreToldInOrderAndMayLeaveWhileTold)
{
    // Leaves the list when told; the monitor added after it is told all the same.
    class CLeaving : public CProfileMonitorBase
    {
    public:
        explicit CLeaving(CProfileManager& manager) : m_Manager(manager) {}
        void OnProfilesSaved() override
        {
            ++m_Calls;
            m_Manager.RemoveObserver(m_Self.lock());
        }
        CProfileManager& m_Manager;
        std::weak_ptr<IProfileMonitor> m_Self;
        int m_Calls = 0;
    };
    auto leaving = std::make_shared<CLeaving>(*m_Manager);
    leaving->m_Self = leaving;
    m_Manager->RemoveObserver(m_Monitor);
    m_Manager->AddObserver(leaving);
    m_Manager->AddObserver(m_Monitor);
    m_Manager->AddObserver(m_Monitor);

    ASSERT_TRUE(m_Manager->SaveProfiles());
    EXPECT_EQ(leaving->m_Calls, 1);
    EXPECT_EQ(m_Monitor->Take(), (std::vector<std::string>{"saved", "saved"}));
    ASSERT_TRUE(m_Manager->SaveProfiles());
    EXPECT_EQ(leaving->m_Calls, 1);

    // Every entry of an observer goes.
    m_Manager->RemoveObserver(m_Monitor);
    m_Monitor->Take();
    ASSERT_TRUE(m_Manager->SaveProfiles());
    EXPECT_TRUE(m_Monitor->Take().empty());
}

TEST_F(ProfilesTest, ProfileChangesAreToldOnlyWhenTheyChangeSomething)
{
    std::shared_ptr<IProfile> anna = m_Manager->CreateProfile("Anna");
    m_Monitor->Take();
    anna->SetDifficulty(0);
    anna->SetDifficulty(2);
    anna->SetDifficulty(2);
    anna->SetGameStarted(1);
    anna->SetGameStarted(1);
    anna->SetGameStarted(2);
    anna->ClearGameStarted(0);
    anna->ClearGameStarted(1);
    anna->ClearGameStarted(-1);
    EXPECT_EQ(m_Monitor->Take(), (std::vector<std::string>{"difficulty:Anna:2", "started:Anna:1", "cleared:Anna:1"}));
}

class CCredentialsDouble : public IPlatformCredentialsHandler
{
public:
    void Authenticate(int32_t credentials, std::function<void()> done) override
    {
        m_Credentials.push_back(credentials);
        ASSERT_TRUE(done);
        done();
    }
    std::vector<int32_t> m_Credentials;
};

class CPlatformDouble : public IPlatformService
{
public:
    std::shared_ptr<IPlatformCredentialsHandler> GetCredentialsHandler(int32_t credentials) override
    {
        m_Asked.push_back(credentials);
        return m_Handler;
    }
    std::vector<int32_t> m_Asked;
    std::shared_ptr<CCredentialsDouble> m_Handler = std::make_shared<CCredentialsDouble>();
};

TEST_F(ProfilesTest, ThePlatformServicesGetTheProjectsCredentials)
{
    // No platform services: nothing to do.
    m_Manager->NotifyPlatformService();

    auto platform = std::make_shared<CPlatformDouble>();
    m_Core.SetPlatformService(platform);
    m_Listener->m_Credentials = 42;
    m_Manager->NotifyPlatformService();
    EXPECT_EQ(platform->m_Asked, (std::vector<int32_t>{42}));
    EXPECT_EQ(platform->m_Handler->m_Credentials, (std::vector<int32_t>{42}));

    // Without a handler for them nothing is handed on; without the project nothing is asked.
    platform->m_Handler.reset();
    m_Manager->NotifyPlatformService();
    NewManager(false);
    m_Manager->NotifyPlatformService();
    EXPECT_EQ(platform->m_Asked, (std::vector<int32_t>{42, 42}));
    m_Core.SetPlatformService(nullptr);
}

TEST_F(ProfilesTest, TheEngineMakesAndReleasesTheManagerThroughItsHooks)
{
    ReleaseProfileManager();
    EXPECT_EQ(GetProfileManager(), nullptr);
    InstallProjectHooks();
    std::shared_ptr<IProfileManager> made = EngineHooks().m_CreateProfileManager();
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(made, GetProfileManager());
    UpdateCheatMode("wumpsax");
    EngineHooks().m_ReleaseProfileManager();
    EXPECT_EQ(GetProfileManager(), nullptr);
    EXPECT_FALSE(IsCheatModeOn());
    ClearInstalledSlots();
}

} // namespace
} // namespace Kelvo::Test
