#include "core/engine/interface/MeskServices.h"
#include "game/achievements/FinishAchievements.h"
#include "game/achievements/FinishGameAchievement.h"
#include "game/achievements/HiddenObjectProgress.h"
#include "tests/game/achievements/AchievementTestSupport.h"

namespace Kelvo::test {
namespace {

// A hidden-object minigame that may have been played before.
class CAchvPlayedScene : public CHierarchyObject, public IHiddenObjectProgress
{
public:
    bool HasFoundItems() override { return m_Found; }
    bool m_Found = false;
};

class FinishRules : public AchievementsFixture
{
protected:
    void SetUp() override
    {
        AchievementsFixture::SetUp();
        m_Room = Make<CHierarchyObject>("Room");
        m_Puzzle = Make<CHierarchyObject>("Puzzle");
        Deliver(GAME_EVENT_OBJECT_LEVEL, GAME_EVENT_ENTER, m_Room);
    }
    void StartMinigame(const std::shared_ptr<CHierarchyObject>& game)
    {
        Deliver(GAME_EVENT_OBJECT_MINIGAME, GAME_EVENT_ENTER, game);
        Deliver(GAME_EVENT_OBJECT_MINIGAME, GAME_EVENT_START, game);
    }
    void EndMinigame(const std::shared_ptr<CHierarchyObject>& game, int32_t outcome = GAME_EVENT_OUTCOME_NONE)
    {
        Deliver(GAME_EVENT_OBJECT_MINIGAME, GAME_EVENT_FINISH, game, outcome);
        Deliver(GAME_EVENT_OBJECT_MINIGAME, GAME_EVENT_LEAVE, game);
    }
    void StartScene(const std::shared_ptr<CHierarchyObject>& scene)
    {
        Deliver(GAME_EVENT_OBJECT_HIDDEN_OBJECT, GAME_EVENT_ENTER, scene);
        Deliver(GAME_EVENT_OBJECT_HIDDEN_OBJECT, GAME_EVENT_START, scene);
    }
    void EndScene(const std::shared_ptr<CHierarchyObject>& scene, int32_t outcome = GAME_EVENT_OUTCOME_NONE)
    {
        Deliver(GAME_EVENT_OBJECT_HIDDEN_OBJECT, GAME_EVENT_FINISH, scene, outcome);
        Deliver(GAME_EVENT_OBJECT_HIDDEN_OBJECT, GAME_EVENT_LEAVE, scene);
    }
    void WrongClick() { Deliver(GAME_EVENT_OBJECT_ACTION, GAME_EVENT_MOVE, nullptr, GAME_EVENT_OUTCOME_WRONG); }

    std::shared_ptr<CHierarchyObject> m_Room;
    std::shared_ptr<CHierarchyObject> m_Puzzle;
};

TEST_F(FinishRules, AMinigamePlayedThroughCompletesTheDefaultAchievement)
{
    auto achievement = Add<CFinishMiniGameAchievement>("Solver");
    StartMinigame(m_Puzzle);
    EXPECT_EQ(achievement->GetLastState(), ACHIEVEMENT_STATUS_RUNNING);
    EXPECT_EQ(achievement->GetContextDepth(), 2);
    EndMinigame(m_Puzzle);
    EXPECT_TRUE(achievement->IsCompleted());
}

TEST_F(FinishRules, ForbiddenHelpEndsOrFailsTheMinigame)
{
    struct SCase
    {
        const char* field;
        bool continuous;
        int32_t finishOutcome;
        // The help given between start and finish: 0 none, 1 hint, 2 wrong move, 3 retry.
        int help;
        int32_t countAfter;
    };
    const SCase cases[] = {
        {"Allow Skip", false, GAME_EVENT_OUTCOME_SKIP, 0, 1},
        {"Allow Skip", true, GAME_EVENT_OUTCOME_SKIP, 0, 0},
        {"Allow Hints", false, GAME_EVENT_OUTCOME_NONE, 1, 1},
        {"Allow Hints", true, GAME_EVENT_OUTCOME_NONE, 1, 1},
        {"Allow Wrong Moves", false, GAME_EVENT_OUTCOME_NONE, 2, 0},
        {"Allow Retry", false, GAME_EVENT_OUTCOME_NONE, 3, 1},
        {"Allow Retry", true, GAME_EVENT_OUTCOME_NONE, 3, 0},
        {"Allow Skip", false, GAME_EVENT_OUTCOME_CANCEL, 0, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.continuous ? " continuous" : "") + " help " +
                     std::to_string(c.help) + " outcome " + std::to_string(c.finishOutcome));
        auto achievement = Add<CFinishMiniGameAchievement>("Solver");
        Edit(achievement, c.field, "0", "Condition");
        Edit(achievement, "Continuous", c.continuous ? "1" : "0", "Repetition");
        Edit(achievement, "Count", "2", "Repetition");
        // One clean run first, so failing shows as a lost count.
        StartMinigame(m_Puzzle);
        EndMinigame(m_Puzzle);
        ASSERT_EQ(achievement->GetRepetitionCount(), 1);

        StartMinigame(m_Puzzle);
        if (c.help == 1)
            Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE);
        if (c.help == 2)
            Deliver(GAME_EVENT_OBJECT_ACTION, GAME_EVENT_MOVE, nullptr, GAME_EVENT_OUTCOME_WRONG);
        if (c.help == 3)
            Deliver(GAME_EVENT_OBJECT_MINIGAME, GAME_EVENT_RETRY, m_Puzzle);
        EndMinigame(m_Puzzle, c.finishOutcome);
        EXPECT_FALSE(achievement->IsCompleted());
        EXPECT_EQ(achievement->GetRepetitionCount(), c.countAfter);
        EXPECT_EQ(achievement->GetLastState(), ACHIEVEMENT_STATUS_NOTHING);
        m_Map->RemoveObject(achievement);
    }
}

TEST_F(FinishRules, ARetryIsAllowedByDefault)
{
    auto achievement = Add<CFinishMiniGameAchievement>("Solver");
    StartMinigame(m_Puzzle);
    Deliver(GAME_EVENT_OBJECT_MINIGAME, GAME_EVENT_RETRY, m_Puzzle);
    EndMinigame(m_Puzzle, GAME_EVENT_OUTCOME_SKIP);
    EXPECT_TRUE(achievement->IsCompleted());
}

TEST_F(FinishRules, MistakesFailTheSceneOnlyPastTheAllowance)
{
    auto scene = Make<CHierarchyObject>("Scene");
    auto careful = Add<CFinishHiddenObjectAchievement>("Careful");
    Edit(careful, "Allowed Mistakes", "2", "Condition");
    auto careless = Add<CFinishHiddenObjectAchievement>("Careless");
    auto twice = Add<CFinishHiddenObjectAchievement>("Twice");
    Edit(twice, "Allowed Mistakes", "2", "Condition");
    Edit(twice, "Count", "2", "Repetition");

    StartScene(scene);
    WrongClick();
    WrongClick();
    EXPECT_EQ(careful->GetMistakeCount(), 2);
    WrongClick();
    EXPECT_EQ(careful->GetLastState(), ACHIEVEMENT_STATUS_NOTHING) << "the third wrong click fails";
    EXPECT_EQ(careful->GetMistakeCount(), 0);
    EndScene(scene);
    EXPECT_FALSE(careful->IsCompleted());
    EXPECT_TRUE(careless->IsCompleted());

    // Mistakes of one scene are not carried into the next.
    StartScene(scene);
    WrongClick();
    WrongClick();
    EndScene(scene);
    StartScene(scene);
    WrongClick();
    EndScene(scene);
    EXPECT_TRUE(twice->IsCompleted());
}

TEST_F(FinishRules, AMinigameInsideASceneIsShieldedOnlyWhenStrict)
{
    auto scene = Make<CHierarchyObject>("Scene");
    auto shielded = Add<CFinishHiddenObjectAchievement>("Shielded");
    Edit(shielded, "Allowed Mistakes", "1", "Condition");
    Edit(shielded, "Strict", "1", "Context");
    Append(shielded, "Objects", "Context", scene);
    auto open = Add<CFinishHiddenObjectAchievement>("Open");
    Edit(open, "Allowed Mistakes", "1", "Condition");

    StartScene(scene);
    EXPECT_EQ(shielded->GetContextDepth(), 2);
    StartMinigame(m_Puzzle);
    WrongClick();
    WrongClick();
    EndMinigame(m_Puzzle);
    EXPECT_EQ(shielded->GetLastState(), ACHIEVEMENT_STATUS_RUNNING);
    EXPECT_EQ(open->GetLastState(), ACHIEVEMENT_STATUS_NOTHING);
    EndScene(scene);
    EXPECT_TRUE(shielded->IsCompleted());
    EXPECT_FALSE(open->IsCompleted());
}

TEST_F(FinishRules, HintsGoThroughTheEndRuleInScenes)
{
    auto scene = Make<CHierarchyObject>("Scene");
    auto achievement = Add<CFinishHiddenObjectAchievement>("NoHints");
    Edit(achievement, "Allow Hints", "0", "Condition");
    StartScene(scene);
    Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE);
    EndScene(scene);
    EXPECT_FALSE(achievement->IsCompleted());
    StartScene(scene);
    EndScene(scene, GAME_EVENT_OUTCOME_CANCEL);
    EXPECT_FALSE(achievement->IsCompleted());
    StartScene(scene);
    EndScene(scene, GAME_EVENT_OUTCOME_SKIP);
    EXPECT_TRUE(achievement->IsCompleted());
}

TEST_F(FinishRules, OnlyFreshScenesRunWithoutAllowContinue)
{
    auto scene = std::make_shared<CAchvPlayedScene>();
    scene->m_Found = true;
    auto fresh = Add<CFinishHiddenObjectAchievement>("Fresh");
    auto any = Add<CFinishHiddenObjectAchievement>("Any");
    Edit(any, "Allow Continue", "1", "Condition");
    auto freshGame = Add<CFinishHOMiniGameAchievement>("FreshGame");
    Edit(freshGame, "Allow Continue", "0", "Condition");

    StartScene(scene);
    EXPECT_EQ(fresh->GetLastState(), ACHIEVEMENT_STATUS_NOTHING);
    EXPECT_EQ(any->GetLastState(), ACHIEVEMENT_STATUS_RUNNING);
    EndScene(scene);
    StartMinigame(scene);
    EXPECT_EQ(freshGame->GetLastState(), ACHIEVEMENT_STATUS_NOTHING);
    EndMinigame(scene);

    scene->m_Found = false;
    StartMinigame(scene);
    EndMinigame(scene);
    EXPECT_TRUE(freshGame->IsCompleted());
}

TEST_F(FinishRules, ThePatternFieldsStayAtFinish)
{
    auto game = Add<CFinishMiniGameAchievement>("Solver");
    auto scene = Add<CFinishHiddenObjectAchievement>("Finder");
    for (const auto& achievement : std::vector<std::shared_ptr<CHierarchyObject>>{game, scene}) {
        Edit(achievement, "Type", "6", "Event");
        Edit(achievement, "Attribute", "512", "Event");
        Edit(achievement, "Category", "2", "Context");
        EXPECT_EQ(Field(achievement, "Type", "Event"), "4");
        EXPECT_EQ(Field(achievement, "Attribute", "Event"), "0");
    }
    EXPECT_EQ(Field(game, "Category", "Context"), "9");
    EXPECT_EQ(Field(scene, "Category", "Context"), "5");
}

class FinishGameRules : public AchievementsFixture
{
protected:
    void SetUp() override
    {
        AchievementsFixture::SetUp();
        m_Profile->m_Difficulty = 1;
        m_Profiles->m_Active = m_Profile;
        MeskServices().m_ProfileManager = m_Profiles;
    }
    void TearDown() override
    {
        AchievementsFixture::TearDown();
        MeskServices().m_ProfileManager.reset();
    }
    std::shared_ptr<CFinishGameAchievement> Follower(int32_t mode)
    {
        auto achievement = Add<CFinishGameAchievement>("Finisher");
        Edit(achievement, "Game Mode", std::to_string(mode));
        return achievement;
    }
    // The profile manager's notices and the project's events as the game
    // runs them; the container's reset for the new game comes a frame later.
    void PlayGame(bool changeDifficulty)
    {
        m_Profiles->StartGame(0);
        m_Container->ResetUncompletedForNewGame();
        Deliver(GAME_EVENT_OBJECT_GAME, GAME_EVENT_ENTER);
        Deliver(GAME_EVENT_OBJECT_GAME, GAME_EVENT_START);
        if (changeDifficulty)
            Deliver(GAME_EVENT_OBJECT_DIFFICULTY, GAME_EVENT_CHANGE);
        m_Profiles->FinishGame(0);
        Deliver(GAME_EVENT_OBJECT_GAME, GAME_EVENT_FINISH);
    }

    std::shared_ptr<CDifficultyProfile> m_Profile = std::make_shared<CDifficultyProfile>();
    std::shared_ptr<CAchvProfiles> m_Profiles = std::make_shared<CAchvProfiles>();
};

TEST_F(FinishGameRules, TheRequiredModeCompletesWithoutADifficultyChange)
{
    auto achievement = Follower(2);
    EXPECT_EQ(m_Profiles->m_Observers.size(), 1u);
    PlayGame(true);
    EXPECT_FALSE(achievement->IsCompleted());
    PlayGame(false);
    EXPECT_TRUE(achievement->IsCompleted());
}

TEST_F(FinishGameRules, ModesFollowTheDifficulty)
{
    struct SCase
    {
        int32_t mode;
        int32_t difficulty;
        bool completed;
    };
    const SCase cases[] = {{2, 0, false}, {1, 0, true}, {3, 2, true}, {3, 3, true}, {0, 2, true}, {2, 3, false}};
    for (const SCase& c : cases) {
        m_Profile->m_Difficulty = c.difficulty;
        auto achievement = Follower(c.mode);
        PlayGame(false);
        EXPECT_EQ(achievement->IsCompleted(), c.completed) << c.mode << " at " << c.difficulty;
        m_Map->RemoveObject(achievement);
    }
    EXPECT_TRUE(m_Profiles->m_Observers.empty()) << "each monitor left with its achievement";
}

TEST_F(FinishGameRules, AnotherContentsEndIsNotTheFollowedGame)
{
    auto achievement = Follower(0);
    m_Profiles->StartGame(0);
    m_Profiles->StartGame(1);
    EXPECT_EQ(achievement->GetGameContentType(), 0);
    m_Profiles->FinishGame(1);
    Deliver(GAME_EVENT_OBJECT_GAME, GAME_EVENT_FINISH);
    EXPECT_FALSE(achievement->IsCompleted());
    m_Profiles->FinishGame(0);
    Deliver(GAME_EVENT_OBJECT_GAME, GAME_EVENT_FINISH);
    EXPECT_TRUE(achievement->IsCompleted());
}

} // namespace
} // namespace Kelvo::test
