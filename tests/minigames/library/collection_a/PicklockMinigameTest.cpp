// The picklock dialogue: a picklock taken in hand as the cursor, inserted
// into its own lock and tried, the map's actions answering through the
// reflected functions; wrong locks act only when the map answers them.
#include "minigames/library/collection_a/PicklockMinigame.h"

#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class PicklockGame : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Pick = Make<CPicklockMinigame>("Picklocks", m_Scene);
        ASSERT_TRUE(m_Pick);
        auto board = Make<CPanel>("Board", m_Scene);
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            auto lock = Make<CMinigameObject>("Lock" + n, board);
            auto picklock = Make<CMinigameObject>("Pick" + n, m_Scene);
            picklock->SetTextureName("Pick" + n + ".png");
            picklock->SetWidth(40.0f);
            auto mask = Make<CPanel>("Mask" + n, m_Scene);
            mask->SetVisible(false);
            Refer(m_Pick, "Lock " + n, lock);
            Refer(m_Pick, "Picklock " + n, picklock);
            Refer(m_Pick, "Lock Mask " + n, mask);
            m_Locks.push_back(lock);
            m_Picklocks.push_back(picklock);
            m_Masks.push_back(mask);
            // The map opens each lock when it is tried.
            auto call = MakeNamed("CCallFunctionAction", "OnTryOpenLock_" + n + "_Open", m_Pick);
            Refer(call, "Object", m_Pick);
            SetLibraryField(call, "Function", "LockWasOpened");
        }
        auto finish = MakeNamed("CFinishMinigameAction", "OnTryOpenLock_3_Finish", m_Pick);
        Refer(finish, "Target", m_Pick);
        WatchTriggers(m_Pick);
    }
    void Start()
    {
        m_Pick->StartMinigame();
        ASSERT_TRUE(m_Pick->IsActive());
        TakeMinigameLog();
    }
    void ClickLock(size_t lock) { m_Locks[lock]->OnClick(CLICK_LEFT, vec2{}); }

    std::shared_ptr<CPicklockMinigame> m_Pick;
    std::vector<std::shared_ptr<CMinigameObject>> m_Locks;
    std::vector<std::shared_ptr<CMinigameObject>> m_Picklocks;
    std::vector<std::shared_ptr<CPanel>> m_Masks;
};

TEST_F(PicklockGame, TheSetUpHidesThePicklocksShowsTheMasksAndBringsTheFirstLockToFront)
{
    Start();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(m_Picklocks[i]->IsVisibleFlagSet()) << i;
        EXPECT_TRUE(m_Masks[i]->IsVisibleFlagSet()) << i;
    }
    auto board = m_Locks[0]->GetParent();
    EXPECT_EQ(board->GetChild(board->GetChildCount() - 1), m_Locks[0]);
}

TEST_F(PicklockGame, ThreeRoundsOfTakeInsertAndTryFinishOnce)
{
    Start();
    for (size_t k = 0; k < 3; ++k) {
        m_Pick->TakePicklockInHand();
        EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_IN_HAND) << k;
        ClickLock(k);
        EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_INSERTED) << k;
        EXPECT_TRUE(m_Picklocks[k]->IsVisibleFlagSet()) << k;
        ClickLock(k);
        EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_IDLE) << k;
    }
    EXPECT_EQ(m_Pick->GetPicklockIndex(), 2) << "the index stays at the last lock";
    EXPECT_TRUE(m_Pick->IsFinished());
    EXPECT_EQ(MinigameLogOf("Minigame finished"), Log{"Minigame finished"});
}

TEST_F(PicklockGame, TakingAPicklockMakesItTheCursorAndLimitsInputToTheLocks)
{
    Start();
    m_Pick->TakePicklockInHand();
    const Log log = TakeMinigameLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "clear 1"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "block CWidget 1"), log.end());
    bool picklockCursor = false;
    for (const std::string& entry : log)
        picklockCursor = picklockCursor || entry.rfind("cursor 8 Pick1.png", 0) == 0;
    EXPECT_TRUE(picklockCursor);

    ClickLock(0);
    EXPECT_EQ(MinigameLogOf("clear 1"), Log{"clear 1"}) << "the inserted picklock frees the input";
}

TEST_F(PicklockGame, APicklockIntoAnEarlierLockHasNoEventAndChangesNothing)
{
    Start();
    m_Pick->TakePicklockInHand();
    ClickLock(0);
    ClickLock(0);
    ASSERT_EQ(m_Pick->GetPicklockIndex(), 1);
    m_Pick->TakePicklockInHand();
    ClickLock(0);
    EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_IN_HAND) << "picklock 2 into lock 1";
}

TEST_F(PicklockGame, AWrongLockActsOnlyWhenTheMapAnswersItsEvent)
{
    Start();
    m_Pick->TakePicklockInHand();
    ClickLock(2);
    EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_IN_HAND) << "no action answers 1_3";
    Make<CLoggingAction>("OnInsertPicklockToLock_1_3_Logged", m_Pick);
    TakeMinigameLog();
    ClickLock(2);
    EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_WRONG_LOCK);
    EXPECT_EQ(MinigameLogOf("cursor 8 hidden"), Log{"cursor 8 hidden"});
    ClickLock(0);
    EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_WRONG_LOCK) << "state 3 ignores clicks";
}

TEST_F(PicklockGame, APicklockClickCountsAsItsLockAndAScriptCanInsert)
{
    Start();
    m_Pick->TakePicklockInHand();
    ClickLock(0);
    m_Picklocks[0]->OnClick(CLICK_LEFT, vec2{});
    EXPECT_EQ(m_Pick->GetPicklockIndex(), 1) << "the inserted picklock's click tried the lock";

    m_Pick->PL3Inserted();
    EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_INSERTED);
    EXPECT_TRUE(m_Picklocks[2]->IsVisibleFlagSet());
    EXPECT_EQ(m_Pick->GetPicklockIndex(), 1) << "a script's insertion keeps the index";
}

TEST_F(PicklockGame, DroppingTheHeldPicklockRestoresTheCursorButNotThePicklock)
{
    Start();
    m_Pick->TakePicklockInHand();
    TakeMinigameLog();
    m_Pick->DropHoldObject();
    EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_IDLE);
    EXPECT_EQ(MinigameLogOf("clear 1"), Log{"clear 1"});
    EXPECT_FALSE(m_Picklocks[0]->IsVisibleFlagSet());
    m_Pick->DropHoldObject();
    EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_IDLE);
}

// Left or skipped with the picklock in hand: the framework drops it after the
// minigame stops being active, and the hand, the cursor and the input limit
// to the locks must not outlive the minigame.
TEST_F(PicklockGame, APicklockHeldWhenTheMinigameStopsOrIsSkippedIsDropped)
{
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "stopped");
        Start();
        m_Pick->TakePicklockInHand();
        ASSERT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_IN_HAND);
        TakeMinigameLog();
        if (skip)
            m_Pick->SkipMinigame();
        else
            m_Pick->StopMinigame();
        ASSERT_FALSE(m_Pick->IsActive());
        EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_IDLE);
        EXPECT_FALSE(MinigameLogOf("clear 1").empty()) << "input reaches more than the locks again";
        EXPECT_EQ(MinigameLogOf("cursor 8  ").size(), 1u) << "the normal cursor";
    }
}

} // namespace
} // namespace Kelvo::test
