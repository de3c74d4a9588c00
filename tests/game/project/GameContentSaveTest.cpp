// The save package of a game content: what it holds, its backup, loading it
// back (and its backup when it does not mount), what is never written, and a
// failed write that keeps the previous save.
#include "tests/game/project/GameContentTestSupport.h"

#include "core/base/Log.h"
#include "core/filesystem/PackageFormat.h"
#include "game/items2/ItemV2Def.h"
#include "game/items2/ItemV2Instance.h"
#include "game/items2/ItemV2Owner.h"
#include "game/items2/ItemV2Widget.h"
#include "tests/support/ProfileDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace Kelvo::Test {
namespace {

class ContentSaving : public GameContentTest
{
protected:
    void SetUp() override
    {
        GameContentTest::SetUp();
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "kitchen.meskmap");
        m_Hall = Node<CProject_Hierarchy>("Hall", "CProject_Location", m_Main, "hall.meskmap");
        m_Main->BuildMapTable();
    }

    // The player changes the kitchen: a new object in its map.
    void ChangeKitchen()
    {
        std::shared_ptr<IHierarchy> map = m_Main->GetMapFor(m_Kitchen);
        ASSERT_TRUE(map);
        map->CreateObjectEx("Cake", "CHierarchyObject", map->GetRoot());
    }
    std::string SaveFile(const std::string& name) const { return ProfileFile(name + kPackageExtension); }
    int PackagesInProfileFolder() const
    {
        int count = 0;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(ProfileFolder(), ignored))
            count += entry.path().extension() == kPackageExtension ? 1 : 0;
        return count;
    }
    // Loads the content again, as entering it does.
    std::vector<std::string> ReloadedKitchen(bool restore)
    {
        m_Main->Unload();
        m_Main->Load(restore);
        return RootChildren(m_Main->GetMapFor(m_Kitchen));
    }

    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
    std::shared_ptr<CProject_Hierarchy> m_Hall;
};

TEST_F(ContentSaving, TheSaveHoldsEveryLoadedMapAndIsCopiedToTheBackup)
{
    Player();
    m_Main->Load(false);
    ChangeKitchen();
    m_Main->SetPlayTime(7000);
    EXPECT_TRUE(m_Main->Save(false));

    EXPECT_EQ(m_Manager->GetActiveProfile()->GetPlayedTime(0), 7000);
    ASSERT_TRUE(std::filesystem::exists(SaveFile("Save_01")));
    ASSERT_TRUE(std::filesystem::exists(SaveFile("Save_01_bak")));
    EXPECT_EQ(TempFolder::Read(SaveFile("Save_01")), TempFolder::Read(SaveFile("Save_01_bak")));
    EXPECT_FALSE(std::filesystem::exists(SaveFile("Save_01_tmp")));
    EXPECT_FALSE(std::filesystem::exists(SaveFile("Save_01_bak_tmp")));

    // The entries carry the compiled names under the save's name.
    ASSERT_TRUE(m_FileSystem->MountPackage(m_Manager->GetProfileFolder() + "Save_01_bak", true));
    EXPECT_TRUE(m_FileSystem->FileExists("Save_01_kitchen.meskbin"));
    EXPECT_TRUE(m_FileSystem->FileExists("Save_01_hall.meskbin"));
    EXPECT_FALSE(m_FileSystem->FileExists("Save_01_kitchen.meskmap"));
    m_FileSystem->UnmountPackage(m_Manager->GetProfileFolder() + "Save_01_bak");

    // Read back from the save; the resume node still comes from its maps.
    EXPECT_EQ(ReloadedKitchen(true), (std::vector<std::string>{"Table", "Cake"}));
    EXPECT_EQ(m_Main->GetResumeNode(), m_Hall);
}

TEST_F(ContentSaving, ASaveThatDoesNotMountGivesWayToItsBackupAndWithNeitherTheProjectFilesLoad)
{
    Player();
    m_Main->Load(false);
    ChangeKitchen();
    ASSERT_TRUE(m_Main->Save(false));
    m_Main->Unload();

    // A save cut short no longer mounts; the backup's entries still read
    // under the save's name.
    std::filesystem::resize_file(SaveFile("Save_01"), std::filesystem::file_size(SaveFile("Save_01")) - 1);
    m_Main->Load(true);
    EXPECT_EQ(RootChildren(m_Main->GetMapFor(m_Kitchen)), (std::vector<std::string>{"Table", "Cake"}));

    std::filesystem::remove(SaveFile("Save_01_bak"));
    m_FileSystem->UnmountPackage(m_Manager->GetProfileFolder() + "Save_01_bak");
    EXPECT_EQ(ReloadedKitchen(true), std::vector<std::string>{"Table"});
}

// A save cut at every length: the maps come whole from the backup, or with
// the backup gone from the project files, never from the cut save; the play
// time still comes from the player.
TEST_F(ContentSaving, ASaveCutAtAnyLengthLoadsFromItsBackupOrTheProjectFiles)
{
    Player();
    m_Main->Load(false);
    ChangeKitchen();
    m_Main->SetPlayTime(7000);
    ASSERT_TRUE(m_Main->Save(false));
    m_Main->Unload();
    const std::string whole = TempFolder::Read(SaveFile("Save_01"));
    const std::string backup = TempFolder::Read(SaveFile("Save_01_bak"));
    ASSERT_EQ(whole, backup);
    for (const bool withBackup : {true, false}) {
        for (size_t length = 0; length < whole.size(); ++length) {
            SCOPED_TRACE(::testing::Message() << (withBackup ? "backup, " : "no backup, ") << "cut at " << length
                                              << " of " << whole.size());
            m_FileSystem->UnmountPackage(m_Manager->GetProfileFolder() + "Save_01");
            m_FileSystem->UnmountPackage(m_Manager->GetProfileFolder() + "Save_01_bak");
            std::ofstream(SaveFile("Save_01"), std::ios::binary | std::ios::trunc) << whole.substr(0, length);
            if (withBackup)
                std::ofstream(SaveFile("Save_01_bak"), std::ios::binary | std::ios::trunc) << backup;
            else
                std::filesystem::remove(SaveFile("Save_01_bak"));
            m_Main->Load(true);
            ASSERT_EQ(RootChildren(m_Main->GetMapFor(m_Kitchen)),
                      withBackup ? (std::vector<std::string>{"Table", "Cake"}) : std::vector<std::string>{"Table"});
            EXPECT_EQ(m_Main->GetPlayTime(), 7000u);
            m_Main->Unload();
        }
    }
}

TEST_F(ContentSaving, ALoadWithoutRestoreReadsTheProjectFiles)
{
    Player();
    m_Main->Load(false);
    ChangeKitchen();
    ASSERT_TRUE(m_Main->Save(false));
    EXPECT_EQ(ReloadedKitchen(false), std::vector<std::string>{"Table"});
}

TEST_F(ContentSaving, TheHUDMapIsSavedCompiledAndReadBackAsItWas)
{
    auto hud = Node<CProject_HUD>("HUD", "CProject_HUD", m_Main, "hud.meskmap");
    m_Hall->FindProperty("Filename", "")->SetString("menu.meskmap");
    m_Main->BuildMapTable();
    Player();
    m_Main->Load(false);
    std::shared_ptr<IHierarchy> hudMap = m_Main->GetHUDMap();
    ASSERT_TRUE(hudMap);
    hudMap->CreateObjectEx("Badge", "CHierarchyObject", hudMap->GetRoot());
    ASSERT_TRUE(m_Main->Save(false));
    m_Main->Unload();

    m_Main->Load(true);
    EXPECT_EQ(m_Main->GetHUDPath(), "Save_01_hud.meskmap");
    EXPECT_EQ(RootChildren(m_Main->GetHUDMap()),
              (std::vector<std::string>{"HUDScene", "Bar", "Badge", "TopScene2D"}));
    // The saved copy's HUD scene is the content's, so the HUD reaches the
    // map on screen again.
    ASSERT_TRUE(m_Main->GetHUDScene());
    EXPECT_EQ(m_Main->GetHUDScene()->GetHierarchy(), m_Main->GetHUDMap());
    (void)hud;
}

TEST_F(ContentSaving, AFinishedOrSaveDisabledContentWritesNothingButStoresItsPlayTime)
{
    std::shared_ptr<IProfile> player = Player();
    m_Main->Load(false);
    for (const bool finished : {true, false}) {
        if (finished)
            m_Main->MarkFinished();
        else
            SetBool(m_Main, "Save Disabled", true);
        m_Main->SetPlayTime(finished ? 1234 : 5678);
        EXPECT_TRUE(m_Main->Save(false));
        EXPECT_EQ(player->GetPlayedTime(0), finished ? 1234 : 5678);
        EXPECT_FALSE(std::filesystem::exists(SaveFile("Save_01"))) << finished;
        m_Main->Unload();
        m_Main->Load(false);
    }
}

// The save job writes the content later and gives the profile its time then
// (tests/game/project/GameContentJobsTest.cpp).
TEST_F(ContentSaving, ADeferredSaveWritesNothingAndLeavesThePlayTimeToItsJob)
{
    std::shared_ptr<IProfile> player = Player();
    m_Main->Load(false);
    player->SetPlayedTime(0, 100);
    m_Main->SetPlayTime(321);
    EXPECT_TRUE(m_Main->Save(true));
    EXPECT_EQ(player->GetPlayedTime(0), 100);
    EXPECT_FALSE(std::filesystem::exists(SaveFile("Save_01")));
}

TEST_F(ContentSaving, AFailedWriteKeepsTheSaveAndTheBackup)
{
    Player();
    m_Main->Load(false);
    ASSERT_TRUE(m_Main->Save(false));
    const std::string save = TempFolder::Read(SaveFile("Save_01"));
    const std::string backup = TempFolder::Read(SaveFile("Save_01_bak"));

    // The temporary package cannot be made: a folder holds its name.
    std::filesystem::create_directories(SaveFile("Save_01_tmp"));
    ChangeKitchen();
    EXPECT_FALSE(m_Main->Save(false));
    EXPECT_EQ(TempFolder::Read(SaveFile("Save_01")), save);
    EXPECT_EQ(TempFolder::Read(SaveFile("Save_01_bak")), backup);
}

// A save whose backup copy fails is still a save: the save job answers so,
// the log says the backup was not written, and the next save writes it.
TEST_F(ContentSaving, ASaveWhoseBackupCannotBeWrittenIsSavedAndTheNextSaveWritesTheBackup)
{
    Player();
    m_Main->Load(false);
    ASSERT_TRUE(m_Main->Save(false));
    const std::string backup = TempFolder::Read(SaveFile("Save_01_bak"));

    // The backup's temporary copy cannot be made: a folder holds its name.
    std::filesystem::create_directories(SaveFile("Save_01_bak_tmp"));
    ChangeKitchen();
    std::vector<std::string> log;
    SetLogSink([&](const std::string& line) { log.push_back(line); });
    EXPECT_TRUE(m_Main->Save(false));
    SetLogSink({});
    const std::string folder = m_Manager->GetProfileFolder();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [&](const std::string& line) {
                                return line.find(folder + "Save_01 was written") != std::string::npos &&
                                       line.find(folder + "Save_01_bak could not be") != std::string::npos;
                            }),
              1)
        << ::testing::PrintToString(log);
    EXPECT_EQ(TempFolder::Read(SaveFile("Save_01_bak")), backup) << "the previous backup stays";
    EXPECT_EQ(ReloadedKitchen(true), (std::vector<std::string>{"Table", "Cake"})) << "the save holds the change";

    std::filesystem::remove(SaveFile("Save_01_bak_tmp"));
    EXPECT_TRUE(m_Main->Save(false));
    EXPECT_EQ(TempFolder::Read(SaveFile("Save_01_bak")), TempFolder::Read(SaveFile("Save_01")));
}

TEST_F(ContentSaving, WithoutAnActiveProfileTheSaveMakesTheDeveloperProfile)
{
    m_Main->Load(false);
    EXPECT_TRUE(m_Main->Save(false));
    std::shared_ptr<IProfile> active = m_Manager->GetActiveProfile();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->GetName(), "developer");
    EXPECT_TRUE(std::filesystem::exists(SaveFile(active->GetSaveName(0))));
}

TEST_F(ContentSaving, ASaveNameIsTakenForTheContentsType)
{
    SetInt(m_Main, "Content Type", 1);
    Player();
    m_Main->Load(false);
    ASSERT_TRUE(m_Main->Save(false));
    EXPECT_TRUE(std::filesystem::exists(SaveFile("SaveCE_01")));
    EXPECT_TRUE(std::filesystem::exists(SaveFile("SaveCE_01_bak")));
    EXPECT_FALSE(std::filesystem::exists(SaveFile("Save_01")));
}

TEST_F(ContentSaving, TheProjectsSaveWritesTheProfilesAndTheCurrentContent)
{
    Player();
    m_Main->Load(false);
    m_Project->SetCurrentGameContent(m_Main, true);
    m_Monitor->Take();
    EXPECT_TRUE(m_Project->SaveGame(false, false));
    EXPECT_EQ(m_Monitor->Take(), std::vector<std::string>{"saved"});
    EXPECT_TRUE(std::filesystem::exists(SaveFile("Save_01")));
}

TEST_F(ContentSaving, TheProjectsSaveWritesThePlayTimeOfThisSaveToTheProfileFile)
{
    Player();
    m_Main->Load(false);
    m_Project->SetCurrentGameContent(m_Main, true);
    m_Main->SetPlayTime(134000);
    ASSERT_TRUE(m_Project->SaveGame(false, false));

    // The next start reads the time of this save, not of the one before.
    Restart();
    ASSERT_TRUE(m_Manager->GetActiveProfile());
    EXPECT_EQ(m_Manager->GetActiveProfile()->GetPlayedTime(0), 134000);
}

// A save whose content is not written leaves the profile as it was: the
// time played stays that of the game last saved, in the profile files and
// in the running profile, and the log says why the save was refused.
TEST_F(ContentSaving, AProjectsSaveThatFailsKeepsThePlayTimeOfTheLastSave)
{
    struct SCase
    {
        const char* name;
        // What stands in the way: a folder where the new save is first written,
        // or a folder (with a file in it) where it is renamed to.
        const char* folder;
        std::string reason;
    };
    const SCase cases[] = {
        {"temporary save in the way", "Save_01_tmp", ""},
        {"refused at its rename", "Save_01", std::strerror(EISDIR)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(ProfileFolder());
        Restart();
        Player();
        m_Main->Load(false);
        m_Project->SetCurrentGameContent(m_Main, true);
        m_Main->SetPlayTime(134000);
        ASSERT_TRUE(m_Project->SaveGame(false, false));
        std::filesystem::remove(SaveFile(c.folder));
        std::filesystem::create_directories(SaveFile(c.folder));
        std::ofstream(SaveFile(c.folder) + "/kept") << "kept";
        const std::map<std::string, std::string> profilesBefore = {
            {"list", ReadProfileFile("GlobalProfile.prf")}, {"player", ReadProfileFile("Profile_01.prf")}};

        m_Main->SetPlayTime(250000);
        std::vector<std::string> log;
        SetLogSink([&](const std::string& line) { log.push_back(line); });
        EXPECT_FALSE(m_Project->SaveGame(false, false));
        SetLogSink({});
        EXPECT_EQ(m_Manager->GetActiveProfile()->GetPlayedTime(0), 134000) << "the running profile";
        const std::map<std::string, std::string> profilesAfter = {
            {"list", ReadProfileFile("GlobalProfile.prf")}, {"player", ReadProfileFile("Profile_01.prf")}};
        EXPECT_EQ(profilesAfter, profilesBefore);
        if (!c.reason.empty()) {
            EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                    [&](const std::string& line) {
                                        return line.find("Save_01_tmp") != std::string::npos &&
                                               line.find(c.reason) != std::string::npos;
                                    }),
                      1)
                << ::testing::PrintToString(log);
        }

        // The next start reads the time of the save the player has.
        m_Main->Unload();
        std::filesystem::remove_all(SaveFile(c.folder));
        Restart();
        ASSERT_TRUE(m_Manager->GetActiveProfile());
        EXPECT_EQ(m_Manager->GetActiveProfile()->GetPlayedTime(0), 134000);
        m_Project->SetCurrentGameContent(nullptr, true);
    }
}

// The content's own save writes its maps as they stand, an item's flight
// halfway with them: read back, the item lands at once in the owner it flew
// to and takes input, with no flight left over.
TEST_F(ContentSaving, AnItemSavedInFlightIsReadBackLandedInItsOwner)
{
    Player();
    m_Main->Load(false);
    std::shared_ptr<IHierarchy> kitchen = m_Main->GetMapFor(m_Kitchen);
    ASSERT_TRUE(kitchen);
    auto make = [&](const char* name, const char* className) {
        return kitchen->CreateObjectEx(name, className, kitchen->GetRoot());
    };
    auto definition = std::dynamic_pointer_cast<CItemV2Def>(make("Key", "CItemV2Def"));
    auto shelf = std::dynamic_pointer_cast<CItemV2Owner>(make("Shelf", "CItemV2Slot"));
    auto hook = std::dynamic_pointer_cast<CItemV2Owner>(make("Hook", "CItemV2Slot"));
    ASSERT_TRUE(definition && shelf && hook);
    shelf->SetPosition({100.0f, 200.0f});
    hook->SetPosition({700.0f, 500.0f});
    for (const auto& owner : {shelf, hook}) {
        owner->SetWidth(80.0f);
        owner->SetHeight(60.0f);
    }
    std::shared_ptr<CItemV2Instance> instance = definition->CreateInstance();
    ASSERT_TRUE(instance && shelf->Take(instance, false));
    ASSERT_TRUE(shelf->TransferTo(instance, hook, true, false));
    for (int frame = 0; frame < 10; ++frame)
        kitchen->Update(1.0f / 60.0f);
    ASSERT_TRUE(instance->GetWidget(false)->IsItemFlying());
    instance.reset();
    kitchen.reset();

    ASSERT_TRUE(m_Main->Save(false));
    m_Main->Unload();
    m_Main->Load(true);
    kitchen = m_Main->GetMapFor(m_Kitchen);
    ASSERT_TRUE(kitchen);
    for (int frame = 0; frame < 180; ++frame)
        kitchen->Update(1.0f / 60.0f);
    auto widget = std::dynamic_pointer_cast<CItemV2Widget>(kitchen->FindObjectByPath("Hook.__ItemV2Widget"));
    ASSERT_TRUE(widget) << "the item is the hook's";
    char landed[160];
    std::snprintf(landed, sizeof landed, "%d flight child(ren), input enabled %d, at (%.1f, %.1f)",
                  widget->FindChild("__Flight") ? 1 : 0, widget->IsInputEnabled() ? 1 : 0, widget->GetPosition().x,
                  widget->GetPosition().y);
    EXPECT_STREQ(landed, "0 flight child(ren), input enabled 1, at (0.0, 0.0)") << "three seconds after the load";
}

// An object handed to the project for removal (a finished scene's slots,
// say) goes at the end of the frame; a save written before then, as the
// settle of the project's save finishes what runs, does not keep it.
TEST_F(ContentSaving, AnObjectHandedOverForRemovalIsNotWrittenIntoTheSave)
{
    Player();
    m_Main->Load(false);
    ChangeKitchen();
    std::shared_ptr<IHierarchy> kitchen = m_Main->GetMapFor(m_Kitchen);
    m_Project->AddPendingObject(kitchen->FindObjectByPath("Cake"));
    kitchen.reset();
    ASSERT_TRUE(m_Main->Save(false));
    EXPECT_EQ(ReloadedKitchen(true), std::vector<std::string>{"Table"});
}

TEST_F(ContentSaving, AMapTheSaveLacksLoadsFromTheProjectFileWithALogLine)
{
    Player();
    m_Main->Load(false);
    ChangeKitchen();
    ASSERT_TRUE(m_Main->Save(false));
    m_Main->Unload();

    // The game now lists a location the save was written without.
    WriteMap("cellar.meskmap", {"Barrel"});
    m_FileSystem->RebuildFileMap(nullptr);
    auto cellar = Node<CProject_Hierarchy>("Cellar", "CProject_Location", m_Main, "cellar.meskmap");
    m_Main->BuildMapTable();
    std::vector<std::string> log;
    SetLogSink([&](const std::string& line) { log.push_back(line); });
    m_Main->Load(true);
    SetLogSink({});

    EXPECT_EQ(RootChildren(m_Main->GetMapFor(cellar)), std::vector<std::string>{"Barrel"});
    EXPECT_EQ(RootChildren(m_Main->GetMapFor(m_Kitchen)), (std::vector<std::string>{"Table", "Cake"}));
    const auto named = std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find("Save_01") != std::string::npos && line.find("cellar.meskmap") != std::string::npos &&
               line.find("Save_01_cellar") == std::string::npos;
    });
    EXPECT_EQ(named, 1) << ::testing::PrintToString(log);
}

// A profile manager that makes no profile: the developer name is taken.
class CNoNewProfiles : public test::CFakeProfiles
{
public:
    std::string GetProfileFolder() override { return m_Folder; }
    std::string m_Folder;
};

TEST_F(ContentSaving, WithoutAProfileAndNoDeveloperProfileNothingIsWritten)
{
    auto profiles = std::make_shared<CNoNewProfiles>();
    profiles->m_Folder = m_Manager->GetProfileFolder();
    MeskServices().m_ProfileManager = profiles;
    m_Main->Load(false);
    std::string folder;
    std::string save;
    std::string backup;
    EXPECT_FALSE(m_Project->TakeSaveNames(0, true, folder, save, backup));
    EXPECT_FALSE(m_Main->Save(false));
    EXPECT_EQ(PackagesInProfileFolder(), 0) << "nothing written";
    MeskServices().m_ProfileManager = m_Manager;
}

} // namespace
} // namespace Kelvo::Test
