// The save files of a profile's slot: their names, the damage check that
// corrupts a profile, and deleting saves.
#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace Kelvo::Test {
namespace {

TEST(ProfileSaveNames, TheSlotGivesTheNamesOfEveryKind)
{
    const struct
    {
        int32_t index;
        int32_t kind;
        const char* save;
    } cases[] = {
        {7, 0, "Save_07"},      {7, 1, "SaveCE_07"},     {7, 2, "SaveExtras_07"}, {10, 0, "Save_10"},
        {3, 1, "SaveCE_03"},    {12, 1, "SaveCE_12"},    {100, 2, "SaveExtras_100"},
        // Any other kind names the standard save.
        {7, 3, "Save_07"},      {7, -1, "Save_07"},      {0, 0, "Save_00"},       {-1, 1, ""},
    };
    for (const auto& c : cases) {
        std::shared_ptr<CProfile> profile = CProfile::Create();
        profile->SetSaveDataIndex(c.index);
        EXPECT_EQ(profile->GetSaveName(c.kind), c.save) << c.index << " " << c.kind;
        EXPECT_EQ(profile->GetBackupSaveName(c.kind), std::string(c.save) + "_bak") << c.index << " " << c.kind;
    }
}

class ProfileSavesTest : public ProfilesTest
{
};

// One saved kind in slot 3, its save and backup in each state; the profile
// reads back corrupted exactly when neither can be loaded but one exists.
TEST_F(ProfileSavesTest, ADamagedSaveWithoutAnIntactBackupCorruptsTheProfile)
{
    const struct
    {
        ESave save;
        ESave backup;
        bool corrupted;
    } cases[] = {
        {ESave::Missing, ESave::Missing, false}, {ESave::Intact, ESave::Missing, false},
        {ESave::Intact, ESave::Damaged, false},  {ESave::Damaged, ESave::Intact, false},
        {ESave::Missing, ESave::Intact, false},  {ESave::Damaged, ESave::Missing, true},
        {ESave::Damaged, ESave::Damaged, true},  {ESave::Missing, ESave::Damaged, true},
    };
    for (const int32_t kind : {0, 2}) {
        const std::string save = kind == 0 ? "Save_03" : "SaveExtras_03";
        for (const auto& c : cases) {
            std::filesystem::remove_all(ProfileFolder());
            WriteProfile(1, "Anna", 3);
            WriteList(1, 0);
            PutSave(save, c.save);
            PutSave(save + "_bak", c.backup);
            Restart();
            ASSERT_EQ(m_Manager->GetProfileCount(), 1);
            EXPECT_EQ(m_Manager->GetProfile(0)->IsCorrupted(), c.corrupted)
                << save << " " << static_cast<int>(c.save) << " " << static_cast<int>(c.backup);
        }
    }
}

// Anna's profile file is cut before her slot can be read: she loads
// corrupted and without a slot, but her saves keep slot 1 from a new profile.
TEST_F(ProfileSavesTest, SavesOfAProfileDamagedBeforeItsSlotKeepTheirSlot)
{
    for (const char* cutAt : {"<root>", "<Save_data_index>"}) {
        std::filesystem::remove_all(ProfileFolder());
        NewManager(true);
        ASSERT_TRUE(m_Manager->CreateProfile("Anna"));
        PutSave("Save_01", ESave::Intact);
        PutSave("Save_01_bak", ESave::Intact);
        const std::string save = ReadProfileFile("Save_01.mes");
        const std::string backup = ReadProfileFile("Save_01_bak.mes");
        const std::string text = ReadProfileFile("Profile_01.prf");
        ASSERT_NE(text.find(cutAt), std::string::npos);
        WriteProfileFile("Profile_01.prf", text.substr(0, text.find(cutAt)));

        Restart();
        ASSERT_EQ(m_Manager->GetProfileCount(), 1) << cutAt;
        EXPECT_TRUE(m_Manager->GetProfile(0)->IsCorrupted()) << cutAt;
        std::shared_ptr<IProfile> bert = m_Manager->CreateProfile("Bert");
        ASSERT_TRUE(bert);
        EXPECT_EQ(bert->GetSaveName(0), "Save_02") << cutAt;
        EXPECT_EQ(ReadProfileFile("Save_01.mes"), save) << cutAt;
        EXPECT_EQ(ReadProfileFile("Save_01_bak.mes"), backup) << cutAt;
    }
}

TEST_F(ProfileSavesTest, DeletingASaveRemovesBothFilesAndTellsWhetherOneWasMounted)
{
    std::shared_ptr<IProfile> anna = m_Manager->CreateProfile("Anna");
    ASSERT_EQ(anna->GetSaveName(1), "SaveCE_01");
    const std::string folder = m_Manager->GetProfileFolder();
    PutSave("SaveCE_01", ESave::Intact);
    PutSave("SaveCE_01_bak", ESave::Intact);
    m_Monitor->Take();

    EXPECT_FALSE(m_Manager->DeleteSave(anna, 1));
    EXPECT_FALSE(ProfileFileExists("SaveCE_01.mes"));
    EXPECT_FALSE(ProfileFileExists("SaveCE_01_bak.mes"));
    EXPECT_EQ(m_Monitor->Take(), (std::vector<std::string>{"save-deleted:Anna:1"}));

    PutSave("Save_01_bak", ESave::Intact);
    ASSERT_TRUE(m_FileSystem->MountPackage(folder + "Save_01_bak", true));
    EXPECT_TRUE(m_FileSystem->FileExists("Save_01_bak_room.meskbin"));
    EXPECT_TRUE(m_Manager->DeleteSave(anna, 0));
    EXPECT_FALSE(ProfileFileExists("Save_01_bak.mes"));
    EXPECT_FALSE(m_FileSystem->FileExists("Save_01_bak_room.meskbin"));

    EXPECT_FALSE(m_Manager->DeleteSave(nullptr, 0));
    EXPECT_TRUE(m_Monitor->Take().size() == 1u);
}

TEST_F(ProfileSavesTest, DeletingAProfileDeletesItsSavesAndKeepsTheOthers)
{
    std::shared_ptr<IProfile> anna = m_Manager->CreateProfile("Anna");
    m_Manager->CreateProfile("Bert");
    for (const char* name : {"Save_01", "SaveCE_01_bak", "SaveExtras_01", "Save_02", "SaveCE_02_bak"})
        PutSave(name, ESave::Intact);

    ASSERT_TRUE(m_Manager->DeleteProfile(anna));
    for (const char* name : {"Save_01.mes", "SaveCE_01_bak.mes", "SaveExtras_01.mes"})
        EXPECT_FALSE(ProfileFileExists(name)) << name;
    // Bert keeps his slot and his saves though his profile file is renumbered.
    for (const char* name : {"Save_02.mes", "SaveCE_02_bak.mes"})
        EXPECT_TRUE(ProfileFileExists(name)) << name;
    Restart();
    ASSERT_EQ(Names(), (std::vector<std::string>{"Bert"}));
    EXPECT_EQ(m_Manager->GetProfile(0)->GetSaveName(0), "Save_02");
    EXPECT_FALSE(m_Manager->GetProfile(0)->IsCorrupted());
}

} // namespace
} // namespace Kelvo::Test
