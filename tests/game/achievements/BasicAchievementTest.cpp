#include "game/achievements/BasicAchievement.h"
#include "game/achievements/EventAchievement.h"
#include "tests/game/achievements/AchievementTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MapForms.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class BasicAchievementRules : public AchievementsFixture
{
protected:
    // Counts events of the pattern; "Count" matches complete it.
    std::shared_ptr<CBasicAchievement> Counting(int32_t kind, int32_t action, int32_t count)
    {
        auto achievement = Add<CBasicAchievement>("Counter");
        Edit(achievement, "Type", std::to_string(action), "Event");
        Edit(achievement, "Category", std::to_string(kind), "Context");
        Edit(achievement, "Count", std::to_string(count), "Repetition");
        return achievement;
    }
};

TEST_F(BasicAchievementRules, TheCountedMatchesRaiseProgressUntilComplete)
{
    auto achievement = Counting(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, 3);
    auto key = Make<CHierarchyObject>("Key");
    const float expected[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (float progress : expected) {
        // Other kinds, actions and outcomes do not count.
        Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_COLLECT);
        Deliver(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_USE, key);
        Deliver(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, key, GAME_EVENT_OUTCOME_GOOD);
        Deliver(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, key);
        EXPECT_FLOAT_EQ(achievement->GetProgress(), progress);
    }
    EXPECT_TRUE(achievement->IsCompleted());
    EXPECT_EQ(achievement->GetLastState(), ACHIEVEMENT_STATUS_COMPLETED);
}

TEST_F(BasicAchievementRules, StrictWithoutContextObjectsTakesOnlyEventsWithoutObject)
{
    auto items = Counting(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, 1);
    Edit(items, "Strict", "1", "Context");
    auto hints = Counting(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE, 1);
    Edit(hints, "Strict", "1", "Context");
    Deliver(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, Make<CHierarchyObject>("Key"));
    Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE);
    EXPECT_FALSE(items->IsCompleted());
    EXPECT_TRUE(hints->IsCompleted());
}

TEST_F(BasicAchievementRules, ContextObjectsFilterTheEventsObject)
{
    auto key = Make<CHierarchyObject>("Key");
    auto coin = Make<CHierarchyObject>("Coin");
    auto room = Make<CHierarchyObject>("Room");
    auto loose = Counting(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, 2);
    Append(loose, "Objects", "Context", key);
    auto strict = Counting(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, 1);
    Append(strict, "Objects", "Context", key);
    Edit(strict, "Strict", "1", "Context");

    Deliver(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, coin);
    Deliver(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, key);
    EXPECT_FLOAT_EQ(loose->GetProgress(), 0.5f);
    EXPECT_FALSE(strict->IsCompleted()) << "strict wants the object in the current context";

    Deliver(GAME_EVENT_OBJECT_LEVEL, GAME_EVENT_ENTER, room);
    Deliver(GAME_EVENT_OBJECT_LEVEL, GAME_EVENT_ENTER, key);
    Deliver(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, key);
    EXPECT_TRUE(strict->IsCompleted());
    EXPECT_TRUE(loose->IsCompleted());
}

TEST_F(BasicAchievementRules, InOrderFollowsTheEventObjects)
{
    auto a = Make<CHierarchyObject>("A");
    auto b = Make<CHierarchyObject>("B");
    auto c = Make<CHierarchyObject>("C");
    struct SCase
    {
        std::vector<std::shared_ptr<CHierarchyObject>> sequence;
        int32_t count;
        bool completed;
    };
    const SCase cases[] = {
        {{a, b, c}, 3, true},
        {{a, c}, 0, false},
        {{a, a}, 0, false},
        {{a, c, a, b, c}, 3, true},
    };
    for (const SCase& s : cases) {
        auto achievement = Counting(GAME_EVENT_OBJECT_LEVEL, GAME_EVENT_ENTER, 3);
        Edit(achievement, "In Order", "1", "Repetition");
        for (const auto& object : {a, b, c})
            Append(achievement, "Objects", "Event", object);
        for (const auto& object : s.sequence)
            Deliver(GAME_EVENT_OBJECT_LEVEL, GAME_EVENT_ENTER, object);
        EXPECT_EQ(achievement->GetRepetitionCount(), s.count) << s.sequence.size();
        EXPECT_EQ(achievement->IsCompleted(), s.completed) << s.sequence.size();
        m_Map->RemoveObject(achievement);
    }
}

TEST_F(BasicAchievementRules, AnInstanceLimitRestartsTheRunKeepingProgress)
{
    struct SCase
    {
        float second;
        int32_t count;
        bool completed;
    };
    const SCase cases[] = {{20.0f, 1, false}, {12.0f, 2, true}};
    for (const SCase& c : cases) {
        auto achievement = Counting(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE, 2);
        Edit(achievement, "Instance", "10", "Time Constrain");
        Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE, nullptr, GAME_EVENT_OUTCOME_NONE, 5.0f);
        Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE, nullptr, GAME_EVENT_OUTCOME_NONE, c.second);
        EXPECT_EQ(achievement->GetRepetitionCount(), c.count) << c.second;
        EXPECT_EQ(achievement->IsCompleted(), c.completed) << c.second;
        EXPECT_FLOAT_EQ(achievement->GetProgress(), c.completed ? 1.0f : 0.5f);
        EXPECT_EQ(achievement->GetStartTime(), c.completed ? 5.0f : c.second);
        m_Map->RemoveObject(achievement);
    }
}

TEST_F(BasicAchievementRules, AnOverallLimitCountsFromTheFirstMatch)
{
    auto single = Counting(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE, 1);
    Edit(single, "Overall", "1", "Time Constrain");
    auto pair = Counting(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE, 2);
    Edit(pair, "Overall", "10", "Time Constrain");
    Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE, nullptr, GAME_EVENT_OUTCOME_NONE, 30.0f);
    EXPECT_TRUE(single->IsCompleted()) << "a single match is its own start";
    Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE, nullptr, GAME_EVENT_OUTCOME_NONE, 45.0f);
    EXPECT_FALSE(pair->IsCompleted());
    EXPECT_EQ(pair->GetRepetitionCount(), 1);
    Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE, nullptr, GAME_EVENT_OUTCOME_NONE, 50.0f);
    EXPECT_TRUE(pair->IsCompleted());
}

TEST_F(BasicAchievementRules, ACountOfZeroNeverCompletes)
{
    auto achievement = Counting(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE, 0);
    for (int i = 0; i < 3; ++i)
        Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE);
    EXPECT_FALSE(achievement->IsCompleted());
    EXPECT_EQ(achievement->GetProgress(), 0.0f);

    // Editing the count of matches repairs the count and starts over.
    Edit(achievement, "Repetition Count", "2", "State");
    EXPECT_EQ(Field(achievement, "Count", "Repetition"), "1");
    EXPECT_EQ(achievement->GetRepetitionCount(), 0);
}

TEST_F(BasicAchievementRules, ACollectAboutAnotherEventAchievementChangesNothing)
{
    auto medal = Add<CEventAchievement>("Medal");
    auto cup = Add<CEventAchievement>("Cup");
    Deliver(GAME_EVENT_OBJECT_ACHIEVEMENT, GAME_EVENT_COLLECT, cup);
    EXPECT_FALSE(medal->IsCompleted());
    EXPECT_TRUE(cup->IsCompleted());
}

} // namespace
} // namespace Kelvo::test

namespace Kelvo::test {
namespace {

using AchievementsMapFile = AchievementsFixture;

// The achievements file is a map in its source form: counting goes on where
// the last run left it, and the loaded achievements join the loaded container.
TEST_F(AchievementsMapFile, CountingGoesOnAfterTheMapIsReadBack)
{
    const Kelvo::Test::EMapForm form = Kelvo::Test::EMapForm::Source;
    auto key = Make<CHierarchyObject>("Key");
    auto counter = Add<CBasicAchievement>("Counter");
    Edit(counter, "Type", "5", "Event");
    Edit(counter, "Category", "7", "Context");
    Edit(counter, "Count", "3", "Repetition");
    Append(counter, "Objects", "Context", key);
    Add<CEventAchievement>("Medal");
    Deliver(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, key, GAME_EVENT_OUTCOME_NONE, 7.0f);

    const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, form);
    ASSERT_FALSE(bytes.empty());
    m_Map->Clear();
    std::shared_ptr<CHierarchy> loaded = Kelvo::Test::ReadMapForm(bytes, form);
    ASSERT_TRUE(loaded->HasRoot());
    auto root = loaded->GetRoot();
    auto container = std::dynamic_pointer_cast<CAchievementContainer>(root->FindChild("Achievements"));
    ASSERT_TRUE(container);
    auto again = std::dynamic_pointer_cast<CBasicAchievement>(container->FindChild("Counter"));
    ASSERT_TRUE(again);
    EXPECT_EQ(container->GetEventList().size(), 2u);
    EXPECT_EQ(again->GetRepetitionCount(), 1);
    EXPECT_EQ(again->GetStartTime(), 7.0f);
    EXPECT_NEAR(again->GetProgress(), 1.0f / 3.0f, 1e-5f);

    container->HandleEvent(AchvEvent(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, root->FindChild("Key")));
    EXPECT_EQ(again->GetRepetitionCount(), 2);
    loaded->Clear();
}

// A stored repetition count is bounded where a match counts it (logged): one
// past the goal completes at the next match, and the largest count no longer
// overflows when one is added.
TEST_F(AchievementsMapFile, AStoredRepetitionCountOutsideTheGoalIsHeldWithinIt)
{
    struct SCase
    {
        const char* stored;
        int32_t after;
        bool completed;
        bool logged;
    };
    const SCase cases[] = {
        {"1", 2, false, false},
        {"2", 3, true, false},
        {"7", 3, true, true},
        {"2147483647", 3, true, true},
        {"-5", 1, false, true},
    };
    const Kelvo::Test::EMapForm form = Kelvo::Test::EMapForm::Source;
    auto key = Make<CHierarchyObject>("Key");
    auto counter = Add<CBasicAchievement>("Counter");
    Edit(counter, "Type", "5", "Event");
    Edit(counter, "Category", "7", "Context");
    Edit(counter, "Count", "3", "Repetition");
    Append(counter, "Objects", "Context", key);
    Deliver(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, key, GAME_EVENT_OUTCOME_NONE, 7.0f);
    const std::vector<uint8_t> written = Kelvo::Test::WriteMapForm(*m_Map, form);
    m_Map->Clear();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.stored);
        // The count as a stored file gives it, past the editor.
        std::string text(written.begin(), written.end());
        const std::string field = "<PROPERTY NAME=\"State.Repetition Count\">1</PROPERTY>";
        const size_t at = text.find(field);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, field.size(),
                     std::string("<PROPERTY NAME=\"State.Repetition Count\">") + c.stored + "</PROPERTY>");
        std::shared_ptr<CHierarchy> loaded =
            Kelvo::Test::ReadMapForm(std::vector<uint8_t>(text.begin(), text.end()), form);
        ASSERT_TRUE(loaded->HasRoot());
        auto root = loaded->GetRoot();
        auto container = std::dynamic_pointer_cast<CAchievementContainer>(root->FindChild("Achievements"));
        ASSERT_TRUE(container);
        auto again = std::dynamic_pointer_cast<CBasicAchievement>(container->FindChild("Counter"));
        ASSERT_TRUE(again);
        Kelvo::Test::CLogCapture log;
        container->HandleEvent(AchvEvent(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, root->FindChild("Key")));
        EXPECT_EQ(again->GetRepetitionCount(), c.after);
        EXPECT_EQ(again->GetLastState() == ACHIEVEMENT_STATUS_COMPLETED, c.completed);
        const std::vector<std::string> lines = log.Lines();
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                              [](const std::string& line) {
                                  return line.find("Counter: ") != std::string::npos &&
                                         line.find("outside 0 to 2") != std::string::npos;
                              }),
                  c.logged);
        loaded->Clear();
    }
}

} // namespace
} // namespace Kelvo::test
