// The finished-game action: edition unlocks on the active profile, the
// finished mark of the current content and the deletion of its save.
#include "tests/game/project/GameContentTestSupport.h"

#include "core/filesystem/PackageFormat.h"
#include "game/project/PlayerFinishedGameAction.h"
#include "tests/support/ProfileDoubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

namespace Kelvo::Test {
namespace {

class FinishedGame : public GameContentTest
{
protected:
    void SetUp() override
    {
        GameContentTest::SetUp();
        // The collector's-edition content, saved and loaded back from its
        // save, which stays mounted.
        SetInt(m_Main, "Content Type", 1);
        Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "kitchen.meskmap");
        m_Main->BuildMapTable();
        m_Player = Player();
        m_Main->Load(false);
        ASSERT_TRUE(m_Main->Save(false));
        m_Main->Unload();
        m_Main->Load(true);
        m_Project->SetCurrentGameContent(m_Main, true);
        for (const char* other : {"Save_01", "Save_01_bak", "SaveExtras_01", "SaveExtras_01_bak"})
            WriteProfileFile(std::string(other) + kPackageExtension, "other save");
        m_ActionMap->SetProject(m_Project);
    }
    void TearDown() override
    {
        m_ActionMap->Clear();
        GameContentTest::TearDown();
    }
    std::shared_ptr<CPlayerFinishedGameAction> Action(bool enableCE, bool enableExtras)
    {
        auto action = std::dynamic_pointer_cast<CPlayerFinishedGameAction>(
            m_ActionMap->CreateObjectEx("Finished", "CPlayerFinishedGameAction", nullptr));
        EXPECT_TRUE(action);
        SetBool(action, "Enable CE Content", enableCE);
        SetBool(action, "Enable Extras", enableExtras);
        return action;
    }
    std::vector<std::string> SaveFiles() const
    {
        std::vector<std::string> names;
        for (const char* name : {"Save_01", "Save_01_bak", "SaveCE_01", "SaveCE_01_bak", "SaveExtras_01",
                                 "SaveExtras_01_bak"})
            if (ProfileFileExists(std::string(name) + kPackageExtension))
                names.push_back(name);
        return names;
    }

    std::shared_ptr<IProfile> m_Player;
    std::shared_ptr<CHierarchy> m_ActionMap = CHierarchy::Create(false);
};

const std::vector<std::string> kEverySave = {"Save_01",       "Save_01_bak",      "SaveCE_01",
                                             "SaveCE_01_bak", "SaveExtras_01",    "SaveExtras_01_bak"};
const std::vector<std::string> kWithoutCE = {"Save_01", "Save_01_bak", "SaveExtras_01", "SaveExtras_01_bak"};

// "Enable CE Content" and "Enable Extras".
class FinishedGameUnlocks : public FinishedGame, public ::testing::WithParamInterface<std::pair<bool, bool>>
{
};

TEST_P(FinishedGameUnlocks, TheActionUnlocksWhatItNamesMarksTheContentAndDeletesItsSave)
{
    const auto [ce, extras] = GetParam();
    EXPECT_EQ(SaveFiles(), kEverySave);
    EXPECT_TRUE(Action(ce, extras)->Execute());
    EXPECT_EQ(m_Player->IsCEContentEnabled(), ce);
    EXPECT_EQ(m_Player->IsExtrasEnabled(), extras);
    EXPECT_TRUE(m_Main->IsFinished());
    // Only the finished content's files go.
    EXPECT_EQ(SaveFiles(), kWithoutCE);
}

INSTANTIATE_TEST_SUITE_P(EveryChoice, FinishedGameUnlocks,
                         ::testing::Values(std::pair{false, false}, std::pair{true, false}, std::pair{false, true},
                                           std::pair{true, true}));

TEST_F(FinishedGame, ASecondRunDeletesNothingAndAnswersFalseWhileTheUnlocksStay)
{
    std::shared_ptr<CPlayerFinishedGameAction> action = Action(true, false);
    EXPECT_TRUE(action->Execute());
    EXPECT_FALSE(action->Execute());
    EXPECT_TRUE(m_Player->IsCEContentEnabled());
    EXPECT_EQ(SaveFiles(), kWithoutCE);
    // The finished content is never saved again.
    EXPECT_TRUE(m_Main->Save(false));
    EXPECT_EQ(SaveFiles(), kWithoutCE);
}

TEST_F(FinishedGame, WithoutAnActiveProfileNothingChanges)
{
    MeskServices().m_ProfileManager = std::make_shared<test::CFakeProfiles>();
    EXPECT_FALSE(Action(true, true)->Execute());
    MeskServices().m_ProfileManager = m_Manager;
    EXPECT_FALSE(m_Player->IsCEContentEnabled());
    EXPECT_FALSE(m_Player->IsExtrasEnabled());
    EXPECT_FALSE(m_Main->IsFinished());
    EXPECT_EQ(SaveFiles(), kEverySave);
}

TEST_F(FinishedGame, WithoutACurrentContentTheUnlocksStayAndNothingIsDeleted)
{
    m_Project->SetCurrentGameContent(nullptr, false);
    EXPECT_FALSE(Action(false, true)->Execute());
    EXPECT_TRUE(m_Player->IsExtrasEnabled());
    EXPECT_FALSE(m_Main->IsFinished());
    EXPECT_EQ(SaveFiles(), kEverySave);
}

} // namespace
} // namespace Kelvo::Test
