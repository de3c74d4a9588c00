// The profile the game makes for a player who plays without one: the first
// save makes "developer" for the game already running.
#include "tests/game/project/GameContentTestSupport.h"

#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Kelvo::Test {
namespace {

class DeveloperProfile : public GameContentTest
{
protected:
    void SetUp() override
    {
        GameContentTest::SetUp();
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "kitchen.meskmap");
        m_Main->BuildMapTable();
    }
    void TearDown() override
    {
        SetLogSink({});
        GameContentTest::TearDown();
    }

    // The content is entered without a restore, played for the time and
    // saved through the project.
    void PlayAndSave(uint32_t playTime)
    {
        m_Main->Unload();
        m_Main->Load(false);
        m_Project->SetCurrentGameContent(m_Main, true);
        m_Main->SetPlayTime(playTime);
        m_Monitor->Take();
        m_Journal->Take();
        EXPECT_TRUE(m_Project->SaveGame(false, false));
    }

    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
    std::vector<std::string> m_Lines;
};

TEST_F(DeveloperProfile, TheFirstSaveMakesItForTheGameAlreadyRunning)
{
    PlayAndSave(134000);
    std::shared_ptr<IProfile> developer = m_Manager->GetActiveProfile();
    ASSERT_TRUE(developer);
    EXPECT_EQ(developer->GetName(), "developer");
    EXPECT_TRUE(developer->IsGameStarted(0));
    EXPECT_EQ(developer->GetPlayedTime(0), 134000);
    // Achievements keep their progress: no observer hears of a new game.
    for (const std::string& notice : m_Monitor->Take())
        EXPECT_FALSE(notice.starts_with("started")) << notice;

    // The next run resumes that game: its time goes on and no new game starts.
    Restart();
    m_Main->Unload();
    m_Journal->Take();
    m_Main->Load(true);
    EXPECT_EQ(m_Main->GetPlayTime(), 134000u);
    EXPECT_EQ(m_Journal->Take(), std::vector<std::string>{"1/4/Main/134.000000"});
    EXPECT_EQ(m_Manager->GetActiveProfile()->GetPlayedTime(0), 134000);
}

TEST_F(DeveloperProfile, ADamagedDeveloperProfileLeavesTheNextFreeName)
{
    PlayAndSave(1000);
    ASSERT_EQ(m_Manager->GetActiveProfile()->GetSaveName(0), "Save_01");
    // The save and its backup are both damaged: "developer" loads corrupted.
    for (const char* file : {"Save_01.mes", "Save_01_bak.mes"})
        std::filesystem::resize_file(ProfileFile(file), std::filesystem::file_size(ProfileFile(file)) / 2);
    const std::string damaged = ReadProfileFile("Save_01.mes");
    Restart();
    ASSERT_TRUE(m_Manager->FindProfileByName("developer"));
    ASSERT_TRUE(m_Manager->FindProfileByName("developer")->IsCorrupted());
    ASSERT_EQ(m_Manager->GetActiveProfile(), nullptr);
    SetLogSink([this](const std::string& line) { m_Lines.push_back(line); });

    PlayAndSave(2000);
    std::shared_ptr<IProfile> player = m_Manager->GetActiveProfile();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetName(), "developer 2");
    EXPECT_EQ(player->GetSaveName(0), "Save_02");
    EXPECT_TRUE(ProfileFileExists("Save_02.mes"));
    EXPECT_EQ(ReadProfileFile("Save_01.mes"), damaged);
    EXPECT_EQ(std::count_if(m_Lines.begin(), m_Lines.end(),
                            [](const std::string& line) { return line.find("\"developer 2\"") != std::string::npos; }),
              1);

    // The next run plays on as "developer 2".
    Restart();
    ASSERT_TRUE(m_Manager->GetActiveProfile());
    EXPECT_EQ(m_Manager->GetActiveProfile()->GetName(), "developer 2");
}

} // namespace
} // namespace Kelvo::Test
