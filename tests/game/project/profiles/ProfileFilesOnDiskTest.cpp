// Profile files, the profile list and save packages cut at every length or
// with a folder in the way of their name, read at the next start: no player
// is lost, a damaged one stays in the list as damaged and is never selected,
// and a damaged save falls back to its backup.
#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

// Whether the text holds nothing but end tags (the first perhaps cut into)
// and blanks: a file cut there has every value in it.
bool OnlyEndTags(const std::string& text)
{
    return std::regex_match(text, std::regex(R"((<?/?[^<>\s]*>)?(\s|</[^<>]*>?)*)"));
}

class ProfileFilesOnDisk : public ProfilesTest
{
protected:
    // Anna (file 1, active, slot 1) and Bert (file 2, slot 2), each with a
    // save and its backup; answers the bytes of the file named.
    std::string MakeAnnaAndBert(const std::string& name)
    {
        std::filesystem::remove_all(ProfileFolder());
        WriteProfile(1, "Anna", 1);
        WriteProfile(2, "Bert", 2);
        WriteList(2, 0);
        for (const char* save : {"Save_01", "Save_01_bak", "Save_02", "Save_02_bak"})
            PutSave(save, ESave::Intact);
        return ReadProfileFile(name);
    }
    // After a start: Anna is healthy and active, Bert is still in the list;
    // a damaged Bert cannot be selected.
    void ExpectAnnaActiveAndBertKept()
    {
        ASSERT_EQ(m_Manager->GetProfileCount(), 2);
        EXPECT_EQ(ActiveName(), "Anna");
        EXPECT_FALSE(m_Manager->GetProfile(0)->IsCorrupted());
        std::shared_ptr<IProfile> bert = m_Manager->GetProfile(1);
        if (!bert->IsCorrupted()) {
            EXPECT_EQ(bert->GetName(), "Bert");
            return;
        }
        m_Manager->SetActiveProfile(bert);
        EXPECT_EQ(ActiveName(), "Anna") << "a damaged player was selected";
    }
};

// Bert's profile file cut at every length: Bert loads healthy only when every
// value was read (a cut among the closing end tags) and otherwise stays as a
// damaged player; Anna is untouched.
TEST_F(ProfileFilesOnDisk, AProfileFileCutAtAnyLengthStaysAsADamagedPlayer)
{
    const std::string whole = MakeAnnaAndBert("Profile_02.prf");
    ASSERT_FALSE(whole.empty());
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(::testing::Message() << "cut at " << length << " of " << whole.size());
        WriteProfileFile("Profile_02.prf", whole.substr(0, length));
        Restart();
        ExpectAnnaActiveAndBertKept();
        ASSERT_TRUE(m_Manager->GetProfile(1)->IsCorrupted() || OnlyEndTags(whole.substr(length)))
            << "a cut file read as healthy";
    }
}

// The profile list cut at every length loses no player.
TEST_F(ProfileFilesOnDisk, AListCutAtAnyLengthLosesNoPlayer)
{
    const std::string whole = MakeAnnaAndBert(kProfileListFileName);
    ASSERT_FALSE(whole.empty());
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(::testing::Message() << "cut at " << length << " of " << whole.size());
        WriteProfileFile(kProfileListFileName, whole.substr(0, length));
        Restart();
        ASSERT_EQ(Names(), (std::vector<std::string>{"Anna", "Bert"}));
        EXPECT_FALSE(m_Manager->GetProfile(0)->IsCorrupted());
        EXPECT_FALSE(m_Manager->GetProfile(1)->IsCorrupted());
    }
}

// Bert's save cut at every length: with its backup intact Bert stays
// healthy; with the backup gone the damaged save makes him a damaged player,
// and the damaged file stays.
TEST_F(ProfileFilesOnDisk, ASaveCutAtAnyLengthFallsBackToItsBackupOrDamagesItsPlayer)
{
    const std::string whole = MakeAnnaAndBert("Save_02.mes");
    ASSERT_FALSE(whole.empty());
    const std::string backup = ReadProfileFile("Save_02_bak.mes");
    for (const bool withBackup : {true, false}) {
        for (size_t length = 0; length < whole.size(); ++length) {
            SCOPED_TRACE(::testing::Message() << (withBackup ? "backup, " : "no backup, ") << "cut at " << length
                                              << " of " << whole.size());
            WriteProfileFile("Save_02.mes", whole.substr(0, length));
            if (withBackup)
                WriteProfileFile("Save_02_bak.mes", backup);
            else
                std::filesystem::remove(ProfileFile("Save_02_bak.mes"));
            Restart();
            ExpectAnnaActiveAndBertKept();
            ASSERT_EQ(m_Manager->GetProfile(1)->IsCorrupted(), !withBackup);
            ASSERT_EQ(ReadProfileFile("Save_02.mes"), whole.substr(0, length)) << "the damaged save stays";
        }
    }
}

// A folder where Bert's profile file, his save or the list should be: the
// start loses no other player and leaves the folder where it is.
TEST_F(ProfileFilesOnDisk, AFolderInTheWayOfAFileLosesNoOtherPlayer)
{
    for (const char* name : {"Profile_02.prf", "Save_02.mes", kProfileListFileName}) {
        SCOPED_TRACE(name);
        MakeAnnaAndBert(name);
        std::filesystem::remove(ProfileFile(name));
        std::filesystem::create_directories(ProfileFile(name) + "/inside");
        Restart();
        EXPECT_EQ(ActiveName(), "Anna");
        ASSERT_GE(m_Manager->GetProfileCount(), 1);
        EXPECT_EQ(m_Manager->GetProfile(0)->GetName(), "Anna");
        EXPECT_FALSE(m_Manager->GetProfile(0)->IsCorrupted());
        if (std::string(name) != "Profile_02.prf") {
            ExpectAnnaActiveAndBertKept();
        }
        EXPECT_TRUE(std::filesystem::is_directory(ProfileFile(name) + "/inside"));
    }
}

} // namespace
} // namespace Kelvo::Test
