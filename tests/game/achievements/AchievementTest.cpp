#include "game/achievements/BasicAchievement.h"
#include "game/achievements/UnifiedAchievement.h"
#include "tests/game/achievements/AchievementTestSupport.h"

#include <cmath>
#include <limits>

namespace Kelvo::test {
namespace {

using AchievementProgress = AchievementsFixture;

TEST_F(AchievementProgress, SetProgressClampsAndOnlyRises)
{
    struct SCase
    {
        float start;
        float value;
        float expected;
    };
    const SCase cases[] = {
        {0.0f, -0.5f, 0.0f},
        {0.0f, 2.0f, 1.0f},
        {0.6f, 0.3f, 0.6f},
        {0.2f, 0.7f, 0.7f},
        {0.4f, std::numeric_limits<float>::quiet_NaN(), 0.4f},
    };
    for (const SCase& c : cases) {
        auto achievement = Add<CAchievement>("Medal");
        achievement->SetProgress(c.start);
        achievement->SetProgress(c.value);
        EXPECT_EQ(achievement->GetProgress(), c.expected) << c.start << " then " << c.value;
        m_Map->RemoveObject(achievement);
    }
}

TEST_F(AchievementProgress, OnlyExactlyOneIsCompleted)
{
    auto achievement = Add<CAchievement>("Medal");
    achievement->SetProgress(0.99999f);
    EXPECT_FALSE(achievement->IsCompleted());
    achievement->SetProgress(2.0f);
    EXPECT_TRUE(achievement->IsCompleted());
}

TEST_F(AchievementProgress, ANewGameResetsAllButPersistentOnes)
{
    auto kept = Add<CBasicAchievement>("Kept");
    auto lost = Add<CBasicAchievement>("Lost");
    Edit(kept, "Persistent", "1", "Description");
    Edit(kept, "Count", "3", "Repetition");
    Edit(lost, "Count", "3", "Repetition");
    for (const auto& achievement : {kept, lost}) {
        Edit(achievement, "Type", "5", "Event");
        Edit(achievement, "Category", "7", "Context");
    }
    Deliver(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT);

    kept->ResetForNewGame();
    lost->ResetForNewGame();
    EXPECT_FLOAT_EQ(kept->GetProgress(), 1.0f / 3.0f);
    EXPECT_EQ(kept->GetRepetitionCount(), 1);
    EXPECT_EQ(lost->GetProgress(), 0.0f);
    EXPECT_EQ(lost->GetRepetitionCount(), 0);
}

TEST_F(AchievementProgress, MarkPostedAddsBits)
{
    auto achievement = Add<CAchievement>("Medal");
    achievement->MarkPosted(2);
    achievement->MarkPosted(1);
    EXPECT_EQ(achievement->GetWasPosted(), 3);
}

using AchievementBackEnd = AchievementsFixture;

TEST_F(AchievementBackEnd, PrimaryTypeChoosesTheIdentifier)
{
    struct SCase
    {
        const char* primary;
        const char* gameCenter;
        const char* facebook;
        const char* expected;
    };
    const SCase cases[] = {
        {"0", "", "fb", "fb"},
        {"0", "gc", "fb", "gc"},
        {"1", "", "fb", ""},
        {"2", "gc", "fb", "fb"},
        {"1", "gc", "fb", "gc"},
    };
    for (const SCase& c : cases) {
        auto achievement = Add<CAchievement>("Medal");
        Edit(achievement, "GameCenter ID", c.gameCenter, "Identifiers");
        Edit(achievement, "Facebook ID", c.facebook, "Identifiers");
        Edit(achievement, "Primary Type", c.primary, "Identifiers");
        EXPECT_EQ(achievement->GetId(), c.expected) << c.primary << " " << c.gameCenter << " " << c.facebook;
        EXPECT_FALSE(achievement->HasBackEnd());
        m_Map->RemoveObject(achievement);
    }
}

TEST_F(AchievementBackEnd, EveryServiceGetsTheSameIdentifierPrimaryFirst)
{
    auto platform = std::make_shared<CAchvPlatform>();
    m_Core.SetPlatformService(platform);
    auto achievement = Add<CAchievement>("Medal");
    platform->m_Asked.clear();
    Edit(achievement, "Facebook ID", "fb", "Identifiers");
    Edit(achievement, "Primary Type", "2", "Identifiers");
    platform->m_Asked.clear();
    achievement->RebuildBackEnd();
    EXPECT_EQ(platform->m_Asked, (std::vector<int32_t>{2, 1, 0}));
    ASSERT_TRUE(achievement->HasBackEnd());
    for (int32_t kind : {0, 1, 2})
        EXPECT_EQ(platform->Manager(kind)->m_Made.back()->m_Id, "fb") << kind;

    achievement->SetProgress(0.5f);
    for (int32_t kind : {0, 1, 2})
        EXPECT_EQ(platform->Manager(kind)->m_Made.back()->m_Pushed, (std::vector<float>{0.5f})) << kind;
    // Completion and progress are the first service's answer.
    platform->Manager(2)->m_Made.back()->m_Progress = 1.0f;
    EXPECT_TRUE(achievement->IsCompleted());
    achievement->PullProgress();
    EXPECT_EQ(achievement->GetProgress(), 1.0f);
}

TEST_F(AchievementBackEnd, AServiceWithoutTheAchievementAddsNothing)
{
    auto platform = std::make_shared<CAchvPlatform>();
    platform->m_Services.erase(1);
    m_Core.SetPlatformService(platform);
    auto achievement = Add<CAchievement>("Medal");
    Edit(achievement, "GameCenter ID", "unknown", "Identifiers");
    EXPECT_FALSE(achievement->HasBackEnd());
    EXPECT_EQ(achievement->GetId(), "unknown");
    Edit(achievement, "GameCenter ID", "gc", "Identifiers");
    EXPECT_TRUE(achievement->HasBackEnd());
    EXPECT_TRUE(platform->Manager(1) == nullptr);
    EXPECT_EQ(platform->Manager(0)->m_Made.size(), 1u);
    EXPECT_EQ(platform->Manager(2)->m_Made.size(), 1u);
}

TEST_F(AchievementBackEnd, ANewGamePushesZeroAndRebuildingReleases)
{
    auto platform = std::make_shared<CAchvPlatform>();
    m_Core.SetPlatformService(platform);
    auto achievement = Add<CAchievement>("Medal");
    Edit(achievement, "GameCenter ID", "gc", "Identifiers");
    achievement->SetProgress(0.25f);
    achievement->ResetForNewGame();
    EXPECT_EQ(platform->Manager(1)->m_Made.back()->m_Pushed, (std::vector<float>{0.25f, 0.0f}));

    Edit(achievement, "GameCenter ID", "other", "Identifiers");
    EXPECT_EQ(platform->Manager(1)->m_Log, (std::vector<std::string>{"create gc", "release gc", "create other"}));
}

TEST(UnifiedAchievementAlone, AnEmptyListIsRefused)
{
    UnifiedAchievement unified;
    EXPECT_FALSE(unified.Init({}));
}

using AchievementRegistration = AchievementsFixture;

TEST_F(AchievementRegistration, AnAchievementJoinsItsNearestContainer)
{
    auto group = Make<CHierarchyObject>("Group", m_Container);
    auto inner = Make<CAchievement>("Inner", group);
    auto loose = Make<CAchievement>("Loose");
    EXPECT_EQ(m_Container->GetAchievements(), (std::vector<std::shared_ptr<CAchievement>>{inner}));
    EXPECT_EQ(m_Container->GetEventList(), (std::vector<std::shared_ptr<CAchievement>>{inner}));
    EXPECT_FALSE(loose->GetRegisteredContainer());
}

TEST_F(AchievementRegistration, MovingTakesTheRegistrationAlong)
{
    auto other = Make<CAchievementContainer>("Other");
    auto group = Make<CHierarchyObject>("Group", m_Container);
    auto direct = Add<CAchievement>("Direct");
    auto inner = Make<CAchievement>("Inner", group);

    ASSERT_TRUE(direct->CHierarchyObject::SetParent(other, false));
    ASSERT_TRUE(group->CHierarchyObject::SetParent(other, false));
    EXPECT_TRUE(m_Container->GetAchievements().empty());
    EXPECT_EQ(other->GetAchievements(), (std::vector<std::shared_ptr<CAchievement>>{direct, inner}));
    EXPECT_EQ(inner->GetRegisteredContainer(), other);

    // Editing an identifier leaves the registration alone.
    Edit(direct, "GameCenter ID", "gc", "Identifiers");
    EXPECT_EQ(other->GetAchievements().size(), 2u);

    m_Map->RemoveObject(direct);
    EXPECT_EQ(other->GetAchievements(), (std::vector<std::shared_ptr<CAchievement>>{inner}));
}

} // namespace
} // namespace Kelvo::test
