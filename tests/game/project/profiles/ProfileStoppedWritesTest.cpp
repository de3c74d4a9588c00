// Profile files written by a run that stopped: a write that failed or a run
// killed between two writes never costs a player. Creating and deleting a
// profile renumber the profile files; every stop leaves files that load to
// the players before or after the change, each with its own saves.
#include "ProfileTestSupport.h"
#include "tests/support/ImmutableFile.h"

#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

class ProfileStoppedWrites : public ProfilesTest
{
protected:
    void TearDown() override
    {
        SetLogSink({});
        ProfilesTest::TearDown();
    }

    // Profiles P1, P2, ... made one after the other, each with a save and its
    // backup in its slot.
    void MakePlayers(int32_t count)
    {
        for (int32_t i = 1; i <= count; ++i) {
            std::shared_ptr<IProfile> player = m_Manager->CreateProfile("P" + std::to_string(i));
            ASSERT_TRUE(player);
            PutSave(player->GetSaveName(0), ESave::Intact);
            PutSave(player->GetBackupSaveName(0), ESave::Intact);
        }
    }
    // The bytes of every file in the profile folder by name.
    std::map<std::string, std::string> FolderFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(ProfileFolder()))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = TempFolder::Read(entry.path().string());
        return files;
    }
    void CatchLog()
    {
        SetLogSink([this](const std::string& line) { m_Log.push_back(line); });
    }
    int LogLinesWith(const std::string& text) const
    {
        return static_cast<int>(std::count_if(m_Log.begin(), m_Log.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    std::vector<std::string> m_Log;
};

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Each change is run once whole, then once for every file it may write with
// that one write blocked (a folder stands at its temporary name), which stops
// it there as a kill after the writes before would; and once with the files
// it deleted put back, as a kill before the deletions would leave them.
TEST_F(ProfileStoppedWrites, ChangesStoppedAtAnyWriteLoadToTheOldOrTheNewPlayers)
{
    const struct
    {
        const char* change;
        int32_t players;
        std::function<bool(CProfileManager&)> run;
    } cases[] = {
        {"a new profile before three", 3, [](CProfileManager& m) { return m.CreateProfile("New") != nullptr; }},
        {"a new profile before ten", 10, [](CProfileManager& m) { return m.CreateProfile("New") != nullptr; }},
        {"deleting the second of three", 3, [](CProfileManager& m) { return m.DeleteProfile(m.GetProfile(1)); }},
        {"deleting the first of three", 3, [](CProfileManager& m) { return m.DeleteProfile(m.GetProfile(0)); }},
        {"deleting the first of eleven", 11, [](CProfileManager& m) { return m.DeleteProfile(m.GetProfile(0)); }},
    };
    for (const auto& c : cases) {
        std::vector<std::string> stops = {"", "deletions"};
        stops.push_back(kProfileListFileName);
        for (int32_t number = 1; number <= c.players + 1; ++number)
            stops.push_back(ProfileFileName(number));
        std::vector<std::string> after;
        for (const std::string& stop : stops) {
            const std::string round = std::string(c.change) + ", stopped at " + (stop.empty() ? "none" : stop);
            std::filesystem::remove_all(ProfileFolder());
            NewManager(true);
            ASSERT_NO_FATAL_FAILURE(MakePlayers(c.players)) << round;
            const std::vector<std::string> before = Sorted(Names());
            const std::map<std::string, std::string> files = FolderFiles();
            const bool blocked = !stop.empty() && stop != "deletions";
            if (blocked)
                std::filesystem::create_directories(ProfileFile(stop + ".tmp"));

            const bool done = c.run(*m_Manager);
            const std::vector<std::string> answered = Sorted(Names());
            if (stop.empty()) {
                ASSERT_TRUE(done) << round;
                after = answered;
            }
            // A failed create is taken back; a failed delete stays done in memory.
            EXPECT_TRUE(done ? answered == after : (answered == before || answered == after)) << round;
            if (blocked)
                std::filesystem::remove_all(ProfileFile(stop + ".tmp"));
            if (stop == "deletions")
                for (const auto& [name, bytes] : files)
                    if (!ProfileFileExists(name) && name.starts_with("Profile_"))
                        WriteProfileFile(name, bytes);

            Restart();
            const std::vector<std::string> loaded = Names();
            EXPECT_EQ(std::set<std::string>(loaded.begin(), loaded.end()).size(), loaded.size()) << round;
            EXPECT_TRUE(Sorted(loaded) == before || Sorted(loaded) == after) << round;
            // A delete asked for is seen through, at the next start if not before.
            if (std::string(c.change).starts_with("deleting")) {
                EXPECT_EQ(Sorted(loaded), after) << round;
            }
            for (int32_t i = 0; i < m_Manager->GetProfileCount(); ++i) {
                std::shared_ptr<IProfile> player = m_Manager->GetProfile(i);
                EXPECT_FALSE(player->IsCorrupted()) << round << ": " << player->GetName();
                for (const std::string& save : {player->GetSaveName(0), player->GetBackupSaveName(0)}) {
                    const std::string file = save + ".mes";
                    const auto previous = files.find(file);
                    // Only the new profile has none: a player whose delete
                    // was stopped after its saves went is deleted at the
                    // start, not brought back without them.
                    if (!ProfileFileExists(file)) {
                        EXPECT_TRUE(previous == files.end()) << round << ": " << player->GetName()
                                                             << " came back without " << file;
                        continue;
                    }
                    ASSERT_NE(previous, files.end()) << round << ": " << file;
                    EXPECT_TRUE(ReadProfileFile(file) == previous->second) << round << ": " << file;
                    EXPECT_TRUE(m_FileSystem->MountPackage(m_Manager->GetProfileFolder() + save, true)) << round;
                    m_FileSystem->UnmountPackage(m_Manager->GetProfileFolder() + save);
                }
            }

            // The next run's save leaves the files as a whole save does.
            ASSERT_TRUE(m_Manager->SaveProfiles()) << round;
            Restart();
            EXPECT_EQ(Names(), loaded) << round;
            EXPECT_FALSE(ProfileFileExists(ProfileFileName(m_Manager->GetProfileCount() + 1))) << round;
        }
    }
}

TEST_F(ProfileStoppedWrites, AChangeThatCannotBeStoredIsAnsweredAsFailed)
{
    MakePlayers(2);
    m_Monitor->Take();
    std::filesystem::create_directories(ProfileFile("Profile_01.prf.tmp"));
    CatchLog();

    EXPECT_EQ(m_Manager->CreateProfile("New"), nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"P2", "P1"}));
    EXPECT_TRUE(m_Manager->IsNameAvailable("New"));
    EXPECT_EQ(LogLinesWith("\"New\" could not be stored"), 1);

    EXPECT_FALSE(m_Manager->DeleteProfile(m_Manager->GetProfile(0)));
    EXPECT_EQ(LogLinesWith("without \"P2\""), 1);
    EXPECT_EQ(m_Monitor->Take(), (std::vector<std::string>{"deleted:P2", "save-deleted:P2:0", "save-deleted:P2:1",
                                                           "save-deleted:P2:2"}));

    // Once the files can be written again, so can the profiles.
    std::filesystem::remove_all(ProfileFile("Profile_01.prf.tmp"));
    ASSERT_TRUE(m_Manager->CreateProfile("New"));
    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"New", "P1"}));
}

// The profile folder immutable (where even root may not write): the new
// player is refused and logged, and every file stays as it was.
TEST_F(ProfileStoppedWrites, AChangeRefusedByAnImmutableFolderLeavesEveryFile)
{
    MakePlayers(2);
    const std::map<std::string, std::string> before = FolderFiles();
    {
        CImmutableFile held(ProfileFolder());
        if (!held.Held())
            GTEST_SKIP() << held.Why();
        CatchLog();
        EXPECT_EQ(m_Manager->CreateProfile("New"), nullptr);
        EXPECT_EQ(LogLinesWith("\"New\" could not be stored"), 1);
    }
    EXPECT_EQ(FolderFiles(), before);
    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"P2", "P1"}));
}

TEST_F(ProfileStoppedWrites, AProfileUnderTwoNumbersIsLoadedOnce)
{
    WriteProfile(1, "Anna", 1);
    WriteProfile(2, "Anna", 1);
    WriteProfile(3, "Bert", 2);
    WriteList(3, 1);
    CatchLog();
    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Bert"}));
    EXPECT_EQ(LogLinesWith("Profile_02.prf repeats the profile \"Anna\""), 1);

    ASSERT_TRUE(m_Manager->SaveProfiles());
    EXPECT_FALSE(ProfileFileExists("Profile_03.prf"));
    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Bert"}));
}

// Two files that do not read both give the defaults' name and no slot; they
// are two damaged players, not one player under two numbers.
TEST_F(ProfileStoppedWrites, UnreadableProfileFilesEachStayAsADamagedPlayer)
{
    WriteProfile(1, "Anna", 1);
    WriteProfileFile("Profile_02.prf", "not a profile");
    WriteProfileFile("Profile_03.prf", "nor this");
    WriteList(3, 0);
    CatchLog();
    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "CORRUPTED_DATA", "CORRUPTED_DATA"}));
    EXPECT_EQ(LogLinesWith("repeats"), 0);
    EXPECT_TRUE(m_Manager->GetProfile(1)->IsCorrupted());
    EXPECT_TRUE(m_Manager->GetProfile(2)->IsCorrupted());

    ASSERT_TRUE(m_Manager->SaveProfiles());
    EXPECT_TRUE(ProfileFileExists("Profile_03.prf"));
    Restart();
    EXPECT_EQ(m_Manager->GetProfileCount(), 3);
    EXPECT_EQ(ActiveName(), "Anna");
}

// The list is empty or cut short; profile files 1, 12 and 100 exist.
TEST_F(ProfileStoppedWrites, AnUnreadableListMakesTheLoadTryEveryNumber)
{
    for (const char* list : {"", "<root>\n\t<Fullscreen>0</Fulls"}) {
        std::filesystem::remove_all(ProfileFolder());
        WriteProfile(1, "Anna", 1);
        WriteProfile(12, "Bert", 2);
        WriteProfile(100, "Cara", 3);
        WriteProfileFile(kProfileListFileName, list);
        m_Log.clear();
        CatchLog();
        Restart();
        EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Bert", "Cara"})) << list;
        EXPECT_EQ(LogLinesWith("cannot be read"), 1) << list;

        // Nothing past the count goes in this run.
        ASSERT_TRUE(m_Manager->SaveProfiles());
        EXPECT_TRUE(ProfileFileExists("Profile_12.prf")) << list;
        EXPECT_TRUE(ProfileFileExists("Profile_100.prf")) << list;
        Restart();
        EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Bert", "Cara"})) << list;
        ASSERT_TRUE(m_Manager->SaveProfiles());
        EXPECT_FALSE(ProfileFileExists("Profile_12.prf")) << list;
        EXPECT_FALSE(ProfileFileExists("Profile_100.prf")) << list;
    }
}

TEST_F(ProfileStoppedWrites, LoadingRemovesTheTemporaryFilesOfStoppedWrites)
{
    MakePlayers(1);
    const char* leftovers[] = {"Profile_07.prf.tmp", "GlobalProfile.prf.tmp", "Save_04_tmp.mes",
                               "SaveCE_01_bak_tmp.mes"};
    const char* kept[] = {"notes.tmp", "tmp.mes", "Save_01.mes", "Save_01_bak.mes", "Profile_01.prf"};
    for (const char* name : leftovers)
        WriteProfileFile(name, "cut sh");
    WriteProfileFile("notes.tmp", "mine");
    WriteProfileFile("tmp.mes", "mine");
    CatchLog();

    Restart();
    for (const char* name : leftovers)
        EXPECT_FALSE(ProfileFileExists(name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(ProfileFileExists(name)) << name;
    EXPECT_EQ(LogLinesWith("temporary files"), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"P1"}));
    EXPECT_FALSE(m_Manager->GetProfile(0)->IsCorrupted());

    m_Log.clear();
    Restart();
    EXPECT_EQ(LogLinesWith("temporary files"), 0);
}

} // namespace
} // namespace Kelvo::Test
