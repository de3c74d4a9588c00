// The picklock dialogue: a picklock taken in hand as the cursor, inserted
// into its own lock and tried, the map's actions answering through the
// reflected functions; wrong locks act only when the map answers them.
#include "minigames/library/collection_a/PicklockMinigame.h"

#include "game/project/Project.h"

#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"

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

// Played as the player meets it: the scene's button takes the picklock in
// hand through its script, clicks go through the input queue and the engine's
// own input filter, and a game saved with a picklock in its lock goes on.
class PicklockPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto pick = Make<CPicklockMinigame>("Picklocks", m_Scene);
        ASSERT_TRUE(pick);
        WatchTriggers(pick);
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            auto lock = Make<CMinigameObject>("Lock" + n, m_Scene);
            Place(lock, LockAt(i - 1));
            lock->SetTextureName("Lock" + n + ".png");
            auto picklock = Make<CMinigameObject>("Pick" + n, m_Scene);
            Place(picklock, LockAt(i - 1) + vec2(0.0f, 100.0f));
            picklock->SetTextureName("Pick" + n + ".png");
            auto mask = Make<CPanel>("Mask" + n, m_Scene);
            Refer(pick, "Lock " + n, lock);
            Refer(pick, "Picklock " + n, picklock);
            Refer(pick, "Lock Mask " + n, mask);
            auto open = MakeNamed("CCallFunctionAction", "OnTryOpenLock_" + n + "_Open", pick);
            Refer(open, "Object", pick);
            SetLibraryField(open, "Function", "LockWasOpened");
        }
        // The scene's "take" button calls the minigame through its script.
        auto take = Make<CPanel>("Take", m_Scene);
        Place(take, kTakeAt);
        auto call = MakeNamed("CCallFunctionAction", "OnClick_Take", take);
        Refer(call, "Object", pick);
        SetLibraryField(call, "Function", "TakePicklockInHand");
        ListActions(take, {"OnClick"});
        WireRoom(pick);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Pick = Find<CPicklockMinigame>("Scene.Picklocks");
        ASSERT_TRUE(m_Pick && m_Pick->IsActive());
    }
    static void Place(const std::shared_ptr<CHierarchyObject2D>& object, const vec2& centre)
    {
        object->SetPosition(centre - vec2(20.0f, 20.0f));
        object->SetWidth(40.0f);
        object->SetHeight(40.0f);
    }
    static vec2 LockAt(int index) { return {100.0f + 100.0f * static_cast<float>(index), 200.0f}; }
    static constexpr vec2 kTakeAt{500.0f, 500.0f};

    std::shared_ptr<CPicklockMinigame> m_Pick;
};

TEST_F(PicklockPlay, ThePicklockInHandGoesOnlyIntoALockAndAnInsertedOneIsTriedAfterASave)
{
    Click(kTakeAt);
    ASSERT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_IN_HAND);
    Click(kTakeAt);
    EXPECT_EQ(MinigameLogOf("OnClick"), Log{"OnClick"}) << "with the picklock in hand only the locks take input";
    Click(LockAt(0));
    ASSERT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_INSERTED);
    Frames(40);

    Leave();
    SaveAndLoad();
    Enter();
    m_Pick = Find<CPicklockMinigame>("Scene.Picklocks");
    ASSERT_TRUE(m_Pick->IsActive());
    EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_INSERTED);
    Click(LockAt(0));
    EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_IDLE) << "tried and opened";
    EXPECT_EQ(m_Pick->GetPicklockIndex(), 1);

    Click(kTakeAt);
    Click(LockAt(1));
    EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_INSERTED) << "the second picklock in the second lock";
}

// The take button's click that lands after a skip meets a finished board:
// nothing is taken in hand and input is not limited to the locks.
TEST_F(PicklockPlay, ATakeAfterASkipTakesNothingInHand)
{
    m_Pick->RequestSkip();
    ASSERT_TRUE(m_Pick->IsFinished());
    Click(kTakeAt);
    EXPECT_EQ(MinigameLogOf("OnClick"), Log{"OnClick"});
    EXPECT_EQ(m_Pick->GetPicklockState(), CPicklockMinigame::PICKLOCK_IDLE);
    EXPECT_FALSE(m_Pick->IsCustomCursorShown());
    TakeMinigameLog();
    Click(kTakeAt);
    EXPECT_EQ(MinigameLogOf("OnClick"), Log{"OnClick"}) << "input still reaches more than the locks";
}

// A door with three locks, each opened in turn: the picklock taken by the
// scene's button and put into the next lock, then tried, which opens it;
// a take while a picklock is in hand is refused. Taking and putting in is
// one step: a save leaves the room, which drops a picklock in hand.
// The picklock in hand limits input to the locks. The map left for a save,
// or for another location through the project's map switch, drops it: entered
// again, no picklock is in hand and no limit is left behind.
class PicklockHeld : public MinigamePlayTest
{
protected:
    void Build()
    {
        auto pick = Make<CPicklockMinigame>("Picklocks", m_Scene);
        ASSERT_TRUE(pick);
        m_Locks = Kelvo::Test::LaidAt(Make<CWidget>("Locks", m_Scene), {50.0f, 50.0f}, {350.0f, 100.0f});
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            auto lock = Make<CMinigameObject>("Lock" + n, m_Locks);
            Kelvo::Test::LaidAt(lock, {30.0f + 100.0f * static_cast<float>(i - 1), 30.0f}, {40.0f, 40.0f});
            auto picklock = Make<CMinigameObject>("Pick" + n, m_Scene);
            Kelvo::Test::LaidAt(picklock, {80.0f + 100.0f * static_cast<float>(i - 1), 300.0f}, {40.0f, 40.0f});
            Refer(pick, "Lock " + n, lock);
            Refer(pick, "Picklock " + n, picklock);
            auto open = MakeNamed("CCallFunctionAction", "OnTryOpenLock_" + n + "_Open", pick);
            Refer(open, "Object", pick);
            SetLibraryField(open, "Function", "LockWasOpened");
        }
        auto take = Make<CPanel>("Take", m_Scene);
        Kelvo::Test::LaidAt(take, {500.0f, 300.0f}, {40.0f, 40.0f});
        auto call = MakeNamed("CCallFunctionAction", "OnClick_Take", take);
        Refer(call, "Object", pick);
        SetLibraryField(call, "Function", "TakePicklockInHand");
        ListActions(take, {"OnClick"});
        WireRoom(pick);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
    }
    std::shared_ptr<CPicklockMinigame> Pick() const { return Find<CPicklockMinigame>("Scene.Picklocks"); }
    void ClickOn(const std::string& path) { Click(Kelvo::Test::DrawnCentre(*Find<CHierarchyObject>(path))); }

    std::shared_ptr<CWidget> m_Locks;
};

TEST_F(PicklockHeld, APicklockInHandIsDroppedWhenTheMapIsLeft)
{
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved and loaded" : "left and entered");
        StartOver();
        Build();
        ClickOn("Scene.Take");
        ASSERT_EQ(Pick()->GetPicklockState(), CPicklockMinigame::PICKLOCK_IN_HAND);
        if (save) {
            LeaveToSave();
            SaveAndLoad();
        } else {
            CProject::LeaveMapForSwitch(*m_Map);
            m_Map->StartObjects();
        }
        Enter();
        EXPECT_EQ(Pick()->GetPicklockState(), CPicklockMinigame::PICKLOCK_IDLE);
        TakeMinigameLog();
        ClickOn("Scene.Take");
        EXPECT_EQ(MinigameLogOf("OnClick"), Log{"OnClick"}) << "the take button takes input again";
        ClickOn("Scene.Locks.Lock1");
        EXPECT_EQ(Pick()->GetPicklockState(), CPicklockMinigame::PICKLOCK_INSERTED);
    }
}

const bool kPicklockPlayed = AddBoardPlay({
    "Picklock",
    [](BoardPlayTest& t) {
        auto pick = t.Make<CPicklockMinigame>("Picklocks", t.Scene());
        t.ListActions(pick, {"OnFinished"});
        auto door = t.Placed<CWidget>("Door", t.Scene(), {80.0f, 80.0f}, {500.0f, 300.0f});
        auto locks = t.Placed<CWidget>("Locks", door, {50.0f, 50.0f}, {350.0f, 100.0f});
        auto place = [](const std::shared_ptr<CHierarchyObject2D>& object, const vec2& at) {
            object->SetPosition(at);
            object->SetWidth(40.0f);
            object->SetHeight(40.0f);
        };
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            auto lock = t.Make<CMinigameObject>("Lock" + n, locks);
            place(lock, {30.0f + 100.0f * static_cast<float>(i - 1), 30.0f});
            lock->SetTextureName("Lock" + n + ".png");
            auto picklock = t.Make<CMinigameObject>("Pick" + n, door);
            place(picklock, {80.0f + 100.0f * static_cast<float>(i - 1), 200.0f});
            picklock->SetTextureName("Pick" + n + ".png");
            auto mask = t.Make<CPanel>("Mask" + n, t.Scene());
            mask->SetNoInput(true);
            t.Refer(pick, "Lock " + n, lock);
            t.Refer(pick, "Picklock " + n, picklock);
            t.Refer(pick, "Lock Mask " + n, mask);
            auto open = t.MakeNamed("CCallFunctionAction", "OnTryOpenLock_" + n + "_Open", pick);
            t.Refer(open, "Object", pick);
            SetLibraryField(open, "Function", "LockWasOpened");
        }
        // The map finishes the minigame when the last lock is tried.
        auto finish = t.MakeNamed("CFinishMinigameAction", "OnTryOpenLock_3_Finish", pick);
        t.Refer(finish, "Target", pick);
        auto take = t.Make<CPanel>("Take", door);
        place(take, {420.0f, 220.0f});
        auto call = t.MakeNamed("CCallFunctionAction", "OnClick_Take", take);
        t.Refer(call, "Object", pick);
        SetLibraryField(call, "Function", "TakePicklockInHand");
        t.ListActions(take, {"OnClick"});
        t.WireRoom(pick);
    },
    {"Scene.Door", "Scene.Door.Locks"},
    [](BoardPlayTest& t) {
        auto state = [&t] { return t.At<CPicklockMinigame>("Scene.Picklocks")->GetPicklockState(); };
        auto insert = [&t, state](int lock, bool refusedTake) {
            return Kelvo::Test::SPlayStep{"a picklock into lock " + std::to_string(lock),
                                          [&t, state, lock, refusedTake] {
                                              t.ClickOn("Scene.Door.Take");
                                              ASSERT_EQ(state(), CPicklockMinigame::PICKLOCK_IN_HAND);
                                              if (refusedTake) {
                                                  const size_t takes = MinigameLogOf("OnClick").size();
                                                  t.ClickOn("Scene.Door.Take");
                                                  EXPECT_EQ(MinigameLogOf("OnClick").size(), takes)
                                                      << "with the picklock in hand only the locks take input";
                                              }
                                              t.ClickOn("Scene.Door.Locks.Lock" + std::to_string(lock));
                                              EXPECT_EQ(state(), CPicklockMinigame::PICKLOCK_INSERTED);
                                          }};
        };
        auto open = [&t, state](int lock) {
            return Kelvo::Test::SPlayStep{"lock " + std::to_string(lock) + " tried", [&t, state, lock] {
                                              t.ClickOn("Scene.Door.Locks.Lock" + std::to_string(lock));
                                              EXPECT_EQ(state(), CPicklockMinigame::PICKLOCK_IDLE);
                                              // The index stays at the last lock.
                                              EXPECT_EQ(t.At<CPicklockMinigame>("Scene.Picklocks")->GetPicklockIndex(),
                                                        std::min(lock, 2));
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            insert(1, true), Kelvo::Test::Wait(40, "the picklock goes in"), open(1),
            insert(2, false), Kelvo::Test::Wait(40, "the picklock goes in"), open(2),
            insert(3, false), Kelvo::Test::Wait(40, "the picklock goes in"), open(3),
            Kelvo::Test::Wait(10),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_TRUE(t.At<CPicklockMinigame>("Scene.Picklocks")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
