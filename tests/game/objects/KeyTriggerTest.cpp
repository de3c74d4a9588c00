#include "game/objects/KeyTrigger.h"
#include "platform/input/InputEvent.h"
#include "tests/game/objects/GameObjectsTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Names = std::vector<std::string>;

constexpr int32_t kKeyA = 65;
constexpr int32_t kKeyB = 66;

class KeyTriggerTest : public test::GameObjectsFixture
{
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        m_Trigger = Make<CKeyTrigger>("Cheat", "CKeyTrigger");
        ASSERT_NE(m_Trigger, nullptr);
        m_Trigger->FindProperty("Character", "")->SetInt(kKeyA);
        AddAction(m_Trigger, "OnKeyPressed", "Pressed");
    }
    void SetDebugModeOnly(bool on) { m_Trigger->FindProperty("Debug mode only", "")->SetBool(on); }

    std::shared_ptr<CKeyTrigger> m_Trigger;
};

TEST_F(KeyTriggerTest, StartsDebugOnlyAndMatchingNoKey)
{
    auto fresh = std::make_shared<CKeyTrigger>();
    EXPECT_TRUE(fresh->IsDebugModeOnly());
    EXPECT_EQ(fresh->GetCharacter(), static_cast<int32_t>(KEY_NONE));
}

TEST_F(KeyTriggerTest, ADebugOnlyTriggerRunsNothing)
{
    m_Map->DispatchKey(kKeyA, true);
    m_Map->DispatchKey(kKeyA, false);
    EXPECT_TRUE(TakeJournal().empty());
    // Only the debugging switch, which nothing in the game sets, lets it run.
    m_Trigger->SetDebugEnabled(true);
    m_Map->DispatchKey(kKeyA, false);
    EXPECT_EQ(TakeJournal(), (Names{"Pressed"}));
}

TEST_F(KeyTriggerTest, ClearedItRunsOnceForEachReleaseOfItsKeyOnly)
{
    SetDebugModeOnly(false);
    struct Case
    {
        int32_t key;
        bool down;
        Names expected;
    };
    for (const Case& c : {Case{kKeyA, true, {}}, Case{kKeyA, false, {"Pressed"}}, Case{kKeyB, false, {}},
                          Case{kKeyA, false, {"Pressed"}}}) {
        m_Map->DispatchKey(c.key, c.down);
        EXPECT_EQ(TakeJournal(), c.expected) << c.key << " " << c.down;
    }
    m_Map->DispatchCharacter(kKeyA);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(KeyTriggerTest, AnEmptyListDoesNothing)
{
    auto bare = Make<CKeyTrigger>("Bare", "CKeyTrigger");
    bare->FindProperty("Character", "")->SetInt(kKeyB);
    bare->FindProperty("Debug mode only", "")->SetBool(false);
    m_Map->DispatchKey(kKeyB, false);
    EXPECT_TRUE(TakeJournal().empty());
}

} // namespace
} // namespace Kelvo
