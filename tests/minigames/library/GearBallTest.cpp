// The gear-and-ball puzzle: the ball steered along the path points, held at
// a point a turning gear blocks, the junction choice, dead ends, edges
// without length, the win and the skip; and the gear's turns.
#include "minigames/library/gear_ball/Gear.h"
#include "minigames/library/gear_ball/GearsMinigame.h"

#include "core/reflection/ReflectedCall.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/framework/Pathpoint.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// The points as one line walked both ways, from the first to the last.
void MakeTwoWayLine(const std::vector<std::shared_ptr<CPathpoint>>& points)
{
    SetLibraryField(points.front(), "Start pathpoint", "true");
    SetLibraryField(points.back(), "End pathpoint", "true");
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        AppendLibraryReference(points[i], "Next pathpoints", points[i + 1]);
        AppendLibraryReference(points[i + 1], "Next pathpoints", points[i]);
    }
}

constexpr float kBallFrame = 1.0f / 60.0f;
constexpr float kGearQuarter = 1.5707964f;

class GearBall : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        ASSERT_TRUE(m_Library);
        m_Puzzle = Make<CGearsMinigame>("GearBall", m_Scene);
        m_Ball = Make<CPanel>("Ball", m_Scene);
        ASSERT_TRUE(m_Puzzle && m_Ball);
        Refer(m_Puzzle, "Ball", m_Ball);
        ListActions(m_Puzzle, {"OnFinished"});
    }
    void TearDown() override
    {
        MinigameTest::TearDown();
        m_Library.reset();
    }
    void Restart()
    {
        m_Points.clear();
        StartOver();
    }
    // The log entries of the path points, gears and the minigame's lists,
    // emptied.
    static Log TakeBallLog()
    {
        Log ours;
        for (const std::string& entry : TakeMinigameLog())
            if (entry.rfind("On", 0) == 0 || entry.rfind("P", 0) == 0)
                ours.push_back(entry);
        return ours;
    }

    // A path point whose passed events log "<name> forward", "<name>
    // backward" and "<name> passed".
    std::shared_ptr<CPathpoint> Point(const std::string& name, float x, float y, float progress)
    {
        auto point = Make<CPathpoint>(name, m_Scene);
        point->SetGlobalPosition(vec2(x, y));
        SetLibraryField(point, "Progress", std::to_string(progress));
        for (const auto& [event, text] : {std::pair<const char*, const char*>{"OnPathpointPassedForward", " forward"},
                                          {"OnPathpointPassedBackward", " backward"},
                                          {"OnPathpointPassed", " passed"}}) {
            auto list = Make<CHierarchyObject>(event, point);
            Make<CLoggingAction>(name + text, list);
        }
        m_Points.push_back(point);
        return point;
    }
    static void Link(const std::shared_ptr<CPathpoint>& from, const std::shared_ptr<CPathpoint>& to)
    {
        AppendLibraryReference(from, "Next pathpoints", to);
    }
    static void LinkBoth(const std::shared_ptr<CPathpoint>& a, const std::shared_ptr<CPathpoint>& b)
    {
        Link(a, b);
        Link(b, a);
    }
    void LoadAndStart()
    {
        for (const auto& point : m_Points)
            point->OnLoad();
        m_Puzzle->StartMinigame();
        ASSERT_TRUE(m_Puzzle->IsActive());
    }
    // P0 (start) at 0, P1 at 100, P2 (end) at 200 on the x axis, linked both ways.
    void MakeRow()
    {
        auto p0 = Point("P0", 0, 0, 0);
        auto p1 = Point("P1", 100, 0, 1);
        auto p2 = Point("P2", 200, 0, 2);
        SetLibraryField(p0, "Start pathpoint", "true");
        SetLibraryField(p2, "End pathpoint", "true");
        LinkBoth(p0, p1);
        LinkBoth(p1, p2);
    }
    std::shared_ptr<CGear> MakeGear(const std::string& name)
    {
        auto gear = Make<CGear>(name, m_Puzzle);
        ListActions(gear, {"On solved", "On not solved"});
        return gear;
    }
    int LogCount(const std::string& entry) const
    {
        return static_cast<int>(std::count(MinigameLog().begin(), MinigameLog().end(), entry));
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CGearsMinigame> m_Puzzle;
    std::shared_ptr<CPanel> m_Ball;
    std::vector<std::shared_ptr<CPathpoint>> m_Points;
};

// ---- the ball ----

TEST_F(GearBall, TheBallWaitsAtThePointAGearBlocksWhileItTurnsThenFinishesAtTheEnd)
{
    MakeRow();
    auto gear = MakeGear("Gear");
    Refer(gear, "Pathpoint to block", m_Points[1]);
    m_Input->pointer = vec2(300, 0);
    LoadAndStart();
    TakeMinigameLog();

    bool turned = false;
    bool waitedAtP1 = false;
    float before = m_Ball->GetGlobalPosition().x;
    for (int frame = 0; frame < 600 && !m_Puzzle->IsFinished(); ++frame) {
        if (!turned && m_Ball->GetGlobalPosition().x >= 80.0f) {
            ASSERT_TRUE(CallReflectedFunction(*gear, "RotateLeft90", nullptr));
            turned = true;
        }
        m_Puzzle->Update(kBallFrame);
        gear->Update(kBallFrame);
        const float at = m_Ball->GetGlobalPosition().x;
        EXPECT_LE((at - before) / kBallFrame, 150.0f + 0.01f) << "frame " << frame;
        before = at;
        if (gear->IsTurning()) {
            EXPECT_LE(at, 100.0f + 1e-3f) << "held at the blocked point";
            waitedAtP1 = waitedAtP1 || at >= 100.0f - 1e-3f;
            EXPECT_EQ(LogCount("P1 passed"), 0);
        }
    }
    EXPECT_TRUE(turned);
    EXPECT_TRUE(waitedAtP1);
    EXPECT_TRUE(m_Puzzle->IsFinished());
    EXPECT_GT(m_Ball->GetGlobalPosition().x, 195.0f - 1e-3f) << "within 5% of P2";
    const Log passed = {"On not solved", "On not solved", "P1 forward", "P1 passed", "OnFinished"};
    EXPECT_EQ(TakeBallLog(), passed) << "the gear's turn start and end, the pass and the win";
    const vec2 finishedAt = m_Ball->GetGlobalPosition();
    for (int frame = 0; frame < 10; ++frame)
        m_Puzzle->Update(kBallFrame);
    EXPECT_TRUE(TakeBallLog().empty()) << "finished once";
    EXPECT_EQ(m_Ball->GetGlobalPosition(), finishedAt);
}

TEST_F(GearBall, AtAJunctionTheLargestDotProductWinsAndTheEarlierOnATie)
{
    struct SCase
    {
        bool upFirst;
        float rightX;
        bool expectUp;
    };
    // The pointer lies up and right of the junction, at 45 degrees to both
    // ways; only the scores (not normalised) and the order decide.
    const SCase cases[] = {{true, 100.0f, true}, {false, 100.0f, false}, {true, 200.0f, false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "up first " << c.upFirst << ", right at " << c.rightX);
        Restart();
        auto start = Point("S", -100, 0, 0);
        auto junction = Point("J", 0, 0, 1);
        auto up = Point("U", 0, -100, 2);
        auto right = Point("R", c.rightX, 0, 2);
        SetLibraryField(start, "Start pathpoint", "true");
        Link(start, junction);
        Link(junction, c.upFirst ? up : right);
        Link(junction, c.upFirst ? right : up);
        m_Input->pointer = vec2(100, -100);
        LoadAndStart();
        for (int frame = 0; frame < 120; ++frame)
            m_Puzzle->Update(kBallFrame);
        const vec2 at = m_Ball->GetGlobalPosition();
        if (c.expectUp) {
            EXPECT_LT(at.y, -1.0f);
            EXPECT_FLOAT_EQ(at.x, 0.0f);
        } else {
            EXPECT_GT(at.x, 1.0f);
            EXPECT_FLOAT_EQ(at.y, 0.0f);
        }
        EXPECT_EQ(LogCount("J forward"), 1);
        EXPECT_EQ(LogCount("J passed"), 1);
    }
}

TEST_F(GearBall, ADeadEndRaisesItsEventsEveryFrameThePointerPushesThere)
{
    auto start = Point("S", 0, 0, 0);
    auto end = Point("E", 100, 0, 1);
    SetLibraryField(start, "Start pathpoint", "true");
    Link(start, end);
    m_Input->pointer = vec2(300, 0);
    LoadAndStart();
    int frame = 0;
    while (LogCount("E passed") == 0 && frame++ < 300)
        m_Puzzle->Update(kBallFrame);
    ASSERT_EQ(LogCount("E passed"), 1);
    TakeMinigameLog();
    for (int more = 0; more < 4; ++more)
        m_Puzzle->Update(kBallFrame);
    // Coming from a point of lower progress, the way back counts as backward.
    EXPECT_EQ(LogCount("E passed"), 4);
    EXPECT_EQ(LogCount("E backward"), 4);
    EXPECT_FLOAT_EQ(m_Ball->GetGlobalPosition().x, 100.0f);
    EXPECT_FALSE(m_Puzzle->IsFinished());
}

TEST_F(GearBall, AFrameThatRunsOntoTheEndWinsAndStillPassesTheEndPoint)
{
    auto start = Point("PS", 0, 0, 0);
    auto end = Point("PE", 20, 0, 1);
    SetLibraryField(start, "Start pathpoint", "true");
    SetLibraryField(end, "End pathpoint", "true");
    LinkBoth(start, end);
    m_Input->pointer = vec2(300, 0);
    LoadAndStart();
    TakeMinigameLog();
    m_Puzzle->Update(0.5f);
    EXPECT_TRUE(m_Puzzle->IsFinished());
    EXPECT_EQ(m_Ball->GetGlobalPosition(), vec2(20, 0));
    EXPECT_EQ(TakeBallLog(), (Log{"OnFinished", "PE backward", "PE passed"}));
}

TEST_F(GearBall, TwoLinkedPointsAtOnePlaceDoNotStopTheBall)
{
    auto start = Point("S", 0, 0, 0);
    auto a = Point("A", 100, 0, 1);
    auto b = Point("B", 100, 0, 2);
    auto end = Point("C", 200, 0, 3);
    SetLibraryField(start, "Start pathpoint", "true");
    SetLibraryField(end, "End pathpoint", "true");
    LinkBoth(start, a);
    LinkBoth(a, b);
    LinkBoth(b, end);
    m_Input->pointer = vec2(300, 0);
    LoadAndStart();
    for (int frame = 0; frame < 300 && !m_Puzzle->IsFinished(); ++frame) {
        m_Puzzle->Update(kBallFrame);
        const vec2 at = m_Ball->GetGlobalPosition();
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << "frame " << frame;
    }
    EXPECT_TRUE(m_Puzzle->IsFinished());
    EXPECT_EQ(LogCount("B passed"), 1) << "the far point of the empty edge is the one passed";
    EXPECT_EQ(LogCount("OnFinished"), 1);
}

TEST_F(GearBall, WithoutAStartPointTheBallNeverMovesAndOnlyASkipFinishes)
{
    auto a = Point("A", 0, 0, 0);
    auto b = Point("B", 100, 0, 1);
    SetLibraryField(b, "End pathpoint", "true");
    LinkBoth(a, b);
    m_Ball->SetGlobalPosition(vec2(40, 40));
    m_Input->pointer = vec2(300, 0);
    LoadAndStart();
    for (int frame = 0; frame < 60; ++frame)
        m_Puzzle->Update(kBallFrame);
    EXPECT_EQ(m_Ball->GetGlobalPosition(), vec2(40, 40));
    EXPECT_FALSE(m_Puzzle->IsFinished());
    m_Puzzle->SkipMinigame();
    EXPECT_TRUE(m_Puzzle->IsFinished());
    EXPECT_EQ(m_Ball->GetGlobalPosition(), vec2(100, 0));
}

TEST_F(GearBall, ASkipTurnsEveryGearToItsFirstSolutionAndPutsTheBallOnTheEnd)
{
    MakeRow();
    auto first = MakeGear("First");
    auto second = MakeGear("Second");
    SetLibraryField(first, "Solution 1", "90");
    SetLibraryField(second, "Solution 1", "270");
    SetLibraryField(second, "gear_current_setting", "180");
    m_Input->pointer = vec2(300, 0);
    LoadAndStart();
    TakeMinigameLog();
    m_Puzzle->SkipMinigame();
    EXPECT_TRUE(m_Puzzle->IsFinished());
    EXPECT_EQ(m_Ball->GetGlobalPosition(), vec2(200, 0));
    EXPECT_EQ(first->GetSetting(), 90);
    EXPECT_EQ(second->GetSetting(), 270);
    // The rotation the turns would reach: the setting grows as it falls.
    EXPECT_NEAR(first->GetRotation(), -kGearQuarter, 1e-5f);
    EXPECT_NEAR(second->GetRotation(), -kGearQuarter, 1e-5f);
    EXPECT_EQ(LogCount("On solved"), 2);
    EXPECT_EQ(LogCount("OnFinished"), 1);
}

TEST_F(GearBall, EachStartPutsTheBallBackOnTheStartPoint)
{
    MakeRow();
    m_Input->pointer = vec2(300, 0);
    LoadAndStart();
    for (int frame = 0; frame < 30; ++frame)
        m_Puzzle->Update(kBallFrame);
    ASSERT_GT(m_Ball->GetGlobalPosition().x, 1.0f);
    ASSERT_TRUE(m_Puzzle->IsStarted());
    ASSERT_TRUE(m_Puzzle->GetCurrentEdge());
    EXPECT_EQ(m_Puzzle->GetEdges().size(), 2u) << "one edge a pair, however often the points name each other";
    m_Puzzle->OnMinigameStart();
    EXPECT_EQ(m_Ball->GetGlobalPosition(), vec2(0, 0));
}

// ---- the gear ----

TEST_F(GearBall, TurnsChangeTheSettingAndWrapItOnceIntoAFullCircle)
{
    struct SCase
    {
        int from;
        const char* turn;
        int expected;
        float rotation;
    };
    const SCase cases[] = {
        {315, "RotateLeft90", 45, -kGearQuarter},      {0, "RotateRight45", 315, kGearQuarter / 2.0f},
        {400, "RotateLeft90", 130, -kGearQuarter},     {0, "RotateLeft45", 45, -kGearQuarter / 2.0f},
        {10, "RotateRight90", 280, kGearQuarter},      {-100, "RotateRight90", 170, kGearQuarter},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.turn);
        auto gear = MakeGear(std::string("Gear") + std::to_string(c.from) + c.turn);
        SetLibraryField(gear, "gear_current_setting", std::to_string(c.from));
        ASSERT_TRUE(CallReflectedFunction(*gear, c.turn, nullptr));
        EXPECT_EQ(gear->GetSetting(), c.expected);
        gear->Update(0.3f);
        gear->Update(0.3f);
        EXPECT_FALSE(gear->IsTurning());
        EXPECT_NEAR(gear->GetRotation(), c.rotation, 1e-5f) << "the last frame lands exactly on the end";
    }
}

TEST_F(GearBall, ATurnTakesHalfASecondBlockingItsPointAndEndsOnTheSolutionEvent)
{
    auto point = Point("P", 0, 0, 0);
    auto gear = MakeGear("Gear");
    Refer(gear, "Pathpoint to block", point);
    SetLibraryField(gear, "Solution 1", "90");
    TakeMinigameLog();
    gear->RotateLeft90();
    EXPECT_EQ(TakeMinigameLog(), Log{"On not solved"});
    EXPECT_TRUE(point->IsBlocked());
    float key = 0.0f;
    EXPECT_TRUE(gear->IsBusy(key));
    gear->Update(0.25f);
    EXPECT_NEAR(gear->GetRotation(), -kGearQuarter / 2.0f, 1e-5f);
    EXPECT_TRUE(point->IsBlocked());
    gear->Update(0.25f);
    EXPECT_TRUE(gear->IsTurning()) << "a turn ends only past its half second";
    gear->Update(0.01f);
    EXPECT_FALSE(gear->IsTurning());
    EXPECT_FALSE(point->IsBlocked());
    EXPECT_FALSE(gear->IsBusy(key));
    EXPECT_EQ(TakeMinigameLog(), Log{"On solved"});

    // From a solution, a turn first leaves it and then lands on another setting.
    gear->RotateRight45();
    gear->Update(0.6f);
    EXPECT_EQ(TakeMinigameLog(), (Log{"On not solved", "On not solved"}));
}

TEST_F(GearBall, ASecondRequestWithinTheTurnIsDroppedWithItsEventAndBlocking)
{
    auto point = Point("P", 0, 0, 0);
    auto gear = MakeGear("Gear");
    Refer(gear, "Pathpoint to block", point);
    gear->RotateLeft90();
    gear->Update(0.1f);
    point->Unblock();
    TakeMinigameLog();
    gear->RotateRight90();
    EXPECT_TRUE(TakeMinigameLog().empty());
    EXPECT_FALSE(point->IsBlocked());
    EXPECT_EQ(gear->GetSetting(), 90);
    gear->Update(0.5f);
    EXPECT_NEAR(gear->GetRotation(), -kGearQuarter, 1e-5f);
}

TEST_F(GearBall, FinishingAnimationsEndsATurnAtOnce)
{
    auto point = Point("P", 0, 0, 0);
    auto gear = MakeGear("Gear");
    Refer(gear, "Pathpoint to block", point);
    SetLibraryField(gear, "Solution 2", "45");
    gear->RotateLeft45();
    gear->Update(0.1f);
    TakeMinigameLog();
    gear->FinishAnimations();
    EXPECT_FALSE(gear->IsTurning());
    EXPECT_FALSE(point->IsBlocked());
    EXPECT_NEAR(gear->GetRotation(), -kGearQuarter / 2.0f, 1e-5f);
    EXPECT_EQ(TakeMinigameLog(), Log{"On solved"}) << "the second solution counts too";
    gear->FinishAnimations();
    EXPECT_TRUE(TakeMinigameLog().empty());
}

// A gear turned as a map turns it: a knob's click connected to the gear's
// reflected turn, the map stored and read back, the knob clicked through the
// input queue, and a save made in the middle of a turn as the project makes it.
class GearPlay : public MinigamePlayTest
{
};

TEST_F(GearPlay, AQueuedClickTurnsTheGearAndASaveEndsTheTurnUnblockingItsPoint)
{
    auto puzzle = Make<CGearsMinigame>("GearBall", m_Scene);
    auto gear = Make<CGear>("Gear", puzzle);
    auto knob = Make<CPanel>("Knob", m_Scene);
    auto point = Make<CPathpoint>("Point", puzzle);
    ASSERT_TRUE(puzzle && gear && knob && point);
    ListActions(gear, {"On solved", "On not solved"});
    SetLibraryField(gear, "Solution 1", "90");
    Refer(gear, "Pathpoint to block", point);
    knob->SetPosition({400.0f, 400.0f});
    knob->SetWidth(50.0f);
    knob->SetHeight(50.0f);
    ASSERT_TRUE(knob->ConnectTrigger("OnClick", gear, "RotateLeft90"));
    WireRoom(puzzle);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();

    Click({425.0f, 425.0f});
    gear = Find<CGear>("Scene.GearBall.Gear");
    point = Find<CPathpoint>("Scene.GearBall.Point");
    ASSERT_TRUE(gear && point);
    EXPECT_TRUE(gear->IsTurning());
    EXPECT_TRUE(point->IsBlocked());
    Frames(40);
    EXPECT_EQ(gear->GetSetting(), 90);
    EXPECT_NEAR(gear->GetRotation(), -kGearQuarter, 1e-5f);
    EXPECT_EQ(MinigameLogOf("On "), (Log{"On not solved", "On solved"}));

    Click({425.0f, 425.0f});
    Frames(5);
    LeaveToSave();
    SaveAndLoad();
    Enter();
    gear = Find<CGear>("Scene.GearBall.Gear");
    point = Find<CPathpoint>("Scene.GearBall.Point");
    ASSERT_TRUE(gear && point);
    EXPECT_FALSE(gear->IsTurning());
    EXPECT_FALSE(point->IsBlocked()) << "the ball can pass again";
    EXPECT_EQ(gear->GetSetting(), 180);
    EXPECT_NEAR(gear->GetRotation(), -2.0f * kGearQuarter, 1e-5f);
}

// Played as a player meets it: the map written and read back, the room
// starting the puzzle, the pointer moved through the input queue.
class GearBallPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        Build();
    }
    void Build()
    {
        auto puzzle = Make<CGearsMinigame>("GearBall", m_Scene);
        auto ball = Make<CPanel>("Ball", m_Scene);
        ASSERT_TRUE(puzzle && ball);
        Refer(puzzle, "Ball", ball);
        ListActions(puzzle, {"OnFinished"});
        std::vector<std::shared_ptr<CPathpoint>> points;
        for (int i = 0; i < 3; ++i) {
            auto point = Make<CPathpoint>("P" + std::to_string(i), m_Scene);
            point->SetGlobalPosition(vec2(100.0f + 100.0f * static_cast<float>(i), 200.0f));
            points.push_back(point);
        }
        MakeTwoWayLine(points);
        WireRoom(puzzle);
        Reload(Kelvo::Test::EMapForm::Source);
        // The library reaches the core the minigame reads its pointer through.
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        ASSERT_TRUE(m_Library);
        Enter();
    }
    void TearDown() override
    {
        MinigamePlayTest::TearDown();
        m_Library.reset();
    }
    // The same map built anew and entered, the window's cursor back in its
    // corner as a fresh fixture has it.
    void Restart()
    {
        TearDown();
        m_PlaySource->cursor = vec2();
        m_Map = CHierarchy::Create(false);
        m_OtherMaps.clear();
        SetUp();
    }
    // Saved as the project saves and loaded into fresh services; the entry's
    // frame takes none of the play's time.
    void SaveAndResume()
    {
        LeaveToSave();
        m_Library.reset();
        SaveAndLoad();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        m_Map->Activate();
        Frame(0.0f);
    }
    // The ball's place after each frame with the pointer held beyond the end,
    // until the win; saved and loaded after the frame numbered, when one is.
    std::vector<vec2> RollToTheEnd(int saveAfter)
    {
        MouseMove(vec2(400.0f, 200.0f));
        std::vector<vec2> way;
        for (int frame = 0; frame < 240 && MinigameLogOf("OnFinished").empty(); ++frame) {
            Frame();
            way.push_back(Find<CPanel>("Scene.Ball")->GetGlobalPosition());
            if (frame == saveAfter)
                SaveAndResume();
        }
        return way;
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
};

TEST_F(GearBallPlay, ASaveMidRollLetsTheBallRollOnAsItWouldHave)
{
    const std::vector<vec2> straight = RollToTheEnd(-1);
    ASSERT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    // Mid-way along the first edge, at full speed on the second, and the
    // frame that leaves the ball on the junction, where two edges meet.
    const auto junction = std::find(straight.begin(), straight.end(), vec2(200.0f, 200.0f));
    ASSERT_NE(junction, straight.end());
    for (const int saveAfter : {10, static_cast<int>(junction - straight.begin()), 50}) {
        SCOPED_TRACE(testing::Message() << "saved after frame " << saveAfter);
        Restart();
        const std::vector<vec2> saved = RollToTheEnd(saveAfter);
        ASSERT_EQ(saved.size(), straight.size()) << "won in the same frame";
        for (size_t frame = 0; frame < saved.size(); ++frame) {
            ASSERT_NEAR(saved[frame].x, straight[frame].x, 1e-3f) << "frame " << frame;
            ASSERT_NEAR(saved[frame].y, straight[frame].y, 1e-3f) << "frame " << frame;
        }
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    }
}

TEST_F(GearBallPlay, ThePointerHeldBeyondTheEndDrawsTheBallAlongThePathToTheWin)
{
    auto ball = Find<CPanel>("Scene.Ball");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->GetGlobalPosition(), vec2(100.0f, 200.0f)) << "on the start point";
    MouseMove(vec2(400.0f, 200.0f));
    Frames(60);
    EXPECT_GT(ball->GetGlobalPosition().x, 150.0f) << "drawn towards the pointer";
    Frames(180);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// Three path points in a row on a board, the middle one blocked by a gear
// while it turns: the gear turned by its knob to its solution, then the
// pointer held beyond the end draws the ball along the path to the win.
const bool kGearBallPlayed = AddBoardPlay(StartsAnewOnEntry(
    {
    "GearBall",
    [](BoardPlayTest& t) {
        auto puzzle = t.Make<CGearsMinigame>("GearBall", t.Scene());
        puzzle->SetPosition({50.0f, 50.0f});
        puzzle->SetWidth(600.0f);
        puzzle->SetHeight(400.0f);
        auto board = t.Make<CWidget>("Board", puzzle);
        board->SetPosition({50.0f, 100.0f});
        board->SetWidth(300.0f);
        board->SetHeight(100.0f);
        auto ball = t.Make<CPanel>("Ball", board);
        ball->SetNoInput(true);
        t.Refer(puzzle, "Ball", ball);
        std::vector<std::shared_ptr<CPathpoint>> points;
        for (int i = 0; i < 3; ++i) {
            auto point = t.Make<CPathpoint>("P" + std::to_string(i), board);
            point->SetPosition(vec2(50.0f + 100.0f * static_cast<float>(i), 50.0f));
            points.push_back(point);
        }
        MakeTwoWayLine(points);
        auto gear = t.Make<CGear>("Gear", puzzle);
        SetLibraryField(gear, "Solution 1", "90");
        t.Refer(gear, "Pathpoint to block", points[1]);
        auto knob = t.Make<CPanel>("Knob", puzzle);
        knob->SetPosition({450.0f, 300.0f});
        knob->SetWidth(50.0f);
        knob->SetHeight(50.0f);
        ASSERT_TRUE(knob->ConnectTrigger("OnClick", gear, "RotateLeft90"));
        t.ListActions(gear, {"On solved"});
        t.ListActions(puzzle, {"OnFinished"});
        t.WireRoom(puzzle);
    },
    {"Scene.GearBall", "Scene.GearBall.Board"},
    [](BoardPlayTest& t) {
        std::vector<Kelvo::Test::SPlayStep> steps = {
            BoardPlayTest::ClickStep(t, "Scene.GearBall.Knob"),
            Kelvo::Test::Wait(40, "the gear turns"),
            {"the gear on its solution",
             [&t] {
                 EXPECT_EQ(t.At<CGear>("Scene.GearBall.Gear")->GetSetting(), 90);
                 EXPECT_EQ(MinigameLogOf("On solved"), Log{"On solved"});
             }},
        };
        // The pointer held beyond the end, a little at a time.
        for (int hold = 0; hold < 20; ++hold)
            steps.push_back({"the pointer beyond the end",
                             [&t] {
                                 auto end = t.At<CPathpoint>("Scene.GearBall.Board.P2");
                                 t.MouseMove(end->GetGlobalPosition() + vec2(100.0f, 0.0f));
                             },
                             12});
        return steps;
    },
    [](BoardPlayTest& t) {
        auto ball = t.At<CPanel>("Scene.GearBall.Board.Ball");
        auto end = t.At<CPathpoint>("Scene.GearBall.Board.P2");
        EXPECT_GT(ball->GetGlobalPosition().x, end->GetGlobalPosition().x - 5.0f - 1e-3f) << "within 5% of the end";
        EXPECT_TRUE(t.At<CGearsMinigame>("Scene.GearBall")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
    1,
    4,
    },
    "every start puts the ball back on its start point"));

} // namespace
} // namespace Kelvo::test
