// The gears labyrinth: handles steered through a graph of path points,
// the path points' links and the gears that turn when a handle crosses them.
#include "minigames/library/minigames2/GearsLabyrinthGear.h"
#include "minigames/library/minigames2/GearsLabyrinthMinigame.h"
#include "minigames/library/minigames2/GearsLabyrinthPathAndHandle.h"

#include "core/reflection/FunctionDef.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/reflection/Property.h"
#include "core/engine/interface/MeskServices.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "tests/support/MapForms.h"
#include "tests/support/ReflectedCalls.h"
#include "logic/actions/MinigameActions.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kLabyrinthFrame = 1.0f / 60.0f;
constexpr float kLabyrinthTopSpeed = 200.0f * (20.0f / 21.0f) * (20.0f / 21.0f);

class GearsLabyrinth : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Board = Make<CGearsLabyrinthMinigame>("Labyrinth", m_Scene);
        m_Handle = Make<CGearsLabyrinthHandle>("Handle", m_Scene);
        ASSERT_TRUE(m_Board && m_Handle);
        Refer(m_Board, "Handle 1", m_Handle);
    }
    std::shared_ptr<CGLPathpoint> Point(const std::string& name, float x, float y)
    {
        auto point = Make<CGLPathpoint>(name, m_Scene);
        if (point)
            point->SetGlobalPosition(vec2(x, y));
        return point;
    }
    static void Link(const std::shared_ptr<CGLPathpoint>& from, const std::shared_ptr<CGLPathpoint>& to)
    {
        std::shared_ptr<IProperty> links = from->FindProperty("Next pathpoints", "");
        ASSERT_TRUE(links);
        ASSERT_TRUE(links->InsertElementId(links->GetElementCount(), to->GetGUID()));
    }
    // The object of the map with that name and class.
    template <class T>
    std::shared_ptr<T> Named(const std::string& name)
    {
        std::shared_ptr<IHierarchyObjectCollection> found = m_Map->FindObjectsByType(T::GetStaticTypeInfo());
        for (int i = 0; found && i < found->GetCount(); ++i)
            if (found->GetAt(i)->GetName() == name)
                return std::dynamic_pointer_cast<T>(found->GetAt(i));
        ADD_FAILURE() << name;
        return {};
    }
    template <class T>
    void Renew(std::shared_ptr<T>& object)
    {
        if (object)
            object = Named<T>(object->GetName());
    }
    // The map stored and read back: the path points link up at the load, as
    // in a game. The objects the test holds are replaced by the loaded ones.
    void Reload(std::vector<std::shared_ptr<CGLPathpoint>*> held = {})
    {
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Source);
        ASSERT_FALSE(bytes.empty());
        m_Map->Clear();
        m_Map = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Source);
        Renew(m_Project);
        m_Map->SetProject(m_Project);
        Renew(m_Scene);
        Renew(m_Game);
        Renew(m_Board);
        Renew(m_Handle);
        for (auto& point : m_P)
            Renew(point);
        for (auto* point : held)
            Renew(*point);
    }
    // P0 (0, 0), P1 (100, 0), P2 (200, 0) linked in a row; the handle starts at P0.
    void MakeRow()
    {
        m_P = {Point("P0", 0, 0), Point("P1", 100, 0), Point("P2", 200, 0)};
        Link(m_P[0], m_P[1]);
        Link(m_P[1], m_P[2]);
        Refer(m_Board, "Start Pathpoint 1", m_P[0]);
        Reload();
    }
    void Start()
    {
        m_Board->StartMinigame();
        ASSERT_TRUE(m_Board->IsActive());
        // The input asks the handle for its gestures before any drag.
        GestureKindSet kinds;
        m_Handle->GetExpectedGestures(kinds);
        TakeMinigameLog();
    }
    void Grab(const vec2& at)
    {
        SDragGestureEventInfo info;
        info.position = at;
        m_Handle->HandleDragStart(info);
    }
    void Release(const vec2& at)
    {
        SDragGestureEventInfo info;
        info.position = at;
        m_Handle->HandleDragEnd(info);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Board->Update(kLabyrinthFrame);
    }
    vec2 HandleAt() { return m_Handle->GetGlobalPosition(); }

    std::shared_ptr<CGearsLabyrinthMinigame> m_Board;
    std::shared_ptr<CGearsLabyrinthHandle> m_Handle;
    std::vector<std::shared_ptr<CGLPathpoint>> m_P;
};

TEST_F(GearsLabyrinth, PathpointsKeepTheirPlaceThroughALoad)
{
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "map open for editing" : "game map");
        StartOver();
        if (editing) {
            m_Map->Clear();
            m_Map = CHierarchy::Create(true);
            m_Project = Make<CMinigameProject>("Project");
            m_Map->SetProject(m_Project);
            m_Scene = Make<CNonWideScene2D>("Scene");
            m_Board.reset();
            m_Handle.reset();
            m_Game.reset();
        }
        auto a = Point("A", 30, 40);
        Reload({&a});
        EXPECT_EQ(a->GetGlobalPosition(), vec2(30, 40));
        EXPECT_EQ(a->GetWidth(), 10.0f);
        bool centred = false;
        a->FindProperty("Pivot In Center", "")->GetBool(centred);
        EXPECT_TRUE(centred);
    }
}

TEST_F(GearsLabyrinth, TheTestSceneKeepsScreenAndSceneUnitsAlike)
{
    EXPECT_EQ(m_Board->ToScreen(vec2(300, 40)), vec2(300, 40));
    EXPECT_EQ(m_Board->ToScene(vec2(300, 40)), vec2(300, 40));
    auto loose = Make<CGearsLabyrinthMinigame>("Loose");
    EXPECT_EQ(loose->ToScreen(vec2(7, 9)), vec2(7, 9)) << "without a scene the conversions keep the point";
}

TEST_F(GearsLabyrinth, DraggingAlongARowCrossesAGearAndReachesTheFinish)
{
    MakeRow();
    auto gear = Make<CGearsLabyrinthGear>("Gear", m_Scene);
    Refer(gear, "Pathpoint 1", m_P[0]);
    Refer(gear, "Pathpoint 2", m_P[1]);
    Refer(gear, "Pathpoint 3", m_P[2]);
    ListActions(gear, {"On RotateRight90 Start", "On Angle 90"});
    ListActions(m_P[1], {"OnPathpointPassed"});
    auto finish = Make<CFinishMinigameAction>("OnPathpointPassed_Finish", m_P[2]);
    Refer(finish, "Target", m_Board);
    Start();
    ASSERT_EQ(m_Board->GetSegments().size(), 2u);
    EXPECT_EQ(HandleAt(), vec2(0, 0));

    Frames(30);
    EXPECT_EQ(HandleAt(), vec2(0, 0)) << "nothing moves before the first drag";

    Grab(vec2(300, 0));
    float top = 0.0f;
    bool turnSeen = false;
    for (int frame = 0; frame < 600 && !m_Board->IsFinished(); ++frame) {
        m_Board->Update(kLabyrinthFrame);
        gear->Update(kLabyrinthFrame);
        top = std::max(top, std::fabs(m_Board->GetHandleSpeed(0)));
        if (!turnSeen && m_Board->GetCurrentPathpoint(0) == m_P[1]) {
            turnSeen = true;
            EXPECT_TRUE(m_P[0]->IsBlocked());
            EXPECT_TRUE(m_P[1]->IsBlocked());
            EXPECT_TRUE(gear->IsRotating());
            EXPECT_EQ(m_Board->GetPreviousPathpoint(0), m_P[0]);
        }
    }
    EXPECT_TRUE(turnSeen);
    EXPECT_TRUE(m_Board->IsFinished());
    EXPECT_EQ(m_Board->GetCurrentPathpoint(0), m_P[2]);
    EXPECT_EQ(HandleAt(), vec2(200, 0));
    EXPECT_LE(top, kLabyrinthTopSpeed + 0.01f);
    EXPECT_GT(top, kLabyrinthTopSpeed - 1.0f);
    EXPECT_EQ(gear->GetSetting(), 90);
    EXPECT_NEAR(gear->GetRotation(), 1.5707964f, 1e-5f);
    // The gears hear of the new path point before its own event runs.
    const Log log = MinigameLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Log(log.begin(), log.begin() + 3), (Log{"On RotateRight90 Start", "OnPathpointPassed", "On Angle 90"}));
}

// The handle dragged with the mouse through the input queue: the pointer
// pulls it along the path past the middle point to the end of the row, it
// never leaves the row, and after the release it stays there.
TEST_F(GearsLabyrinth, AHandleDraggedThroughTheInputQueueRunsAlongThePath)
{
    MakeRow();
    m_Handle->SetWidth(40.0f);
    m_Handle->SetHeight(40.0f);
    ListActions(m_P[1], {"OnPathpointPassed"});
    Start();
    PlayThroughInput();
    m_Map->Activate();
    MinigamePlayTest::Frame();

    MouseDown({20.0f, 20.0f});
    for (const vec2& at : Line({20.0f, 20.0f}, {320.0f, 20.0f}, 20))
        MouseMove(at);
    for (int frame = 0; frame < 90; ++frame) {
        MinigamePlayTest::Frame();
        ASSERT_EQ(HandleAt().y, 0.0f) << "on the row";
    }
    EXPECT_EQ(HandleAt(), vec2(200.0f, 0.0f)) << "held at the end of the row";
    EXPECT_EQ(m_Board->GetCurrentPathpoint(0), m_P[2]);
    EXPECT_EQ(m_Board->GetPreviousPathpoint(0), m_P[1]);
    EXPECT_EQ(MinigameLogOf("OnPathpointPassed"), Log{"OnPathpointPassed"});

    MouseUp({320.0f, 20.0f});
    MinigamePlayTest::Frames(150);
    const vec2 stopped = HandleAt();
    MinigamePlayTest::Frames(30);
    EXPECT_EQ(HandleAt(), stopped);
    EXPECT_EQ(stopped, vec2(200.0f, 0.0f));
}

TEST_F(GearsLabyrinth, AReleasedHandleStopsForGoodTwoSecondsLater)
{
    MakeRow();
    Start();
    Grab(vec2(300, 0));
    Frames(20);
    Release(vec2(300, 0));
    const vec2 released = HandleAt();
    Frames(60);
    EXPECT_GT(HandleAt().x, released.x) << "it coasts after the release";
    Frames(62);
    const vec2 stopped = HandleAt();
    Frames(120);
    EXPECT_EQ(HandleAt(), stopped);
}

TEST_F(GearsLabyrinth, ADeadEndStopsTheHandleAndRepeatsItsEvent)
{
    m_P = {Point("P0", 0, 0), Point("P1", 100, 0)};
    Link(m_P[0], m_P[1]);
    Refer(m_Board, "Start Pathpoint 1", m_P[0]);
    Reload();
    ListActions(m_P[1], {"OnPathpointPassed"});
    Start();
    Grab(vec2(300, 0));
    Frames(120);
    ASSERT_EQ(HandleAt(), vec2(100, 0));
    TakeMinigameLog();
    for (int frame = 0; frame < 3; ++frame) {
        m_Board->Update(kLabyrinthFrame);
        EXPECT_EQ(m_Board->GetHandleSpeed(0), 0.0f);
    }
    // Each frame the handle is pushed past the end again and arrives again.
    EXPECT_EQ(MinigameLog(), (Log{"OnPathpointPassed", "OnPathpointPassed", "OnPathpointPassed"}));
    EXPECT_EQ(HandleAt(), vec2(100, 0));
}

TEST_F(GearsLabyrinth, ABlockedPathpointStopsTheHandleSilentlyUntilFreed)
{
    MakeRow();
    ListActions(m_P[1], {"OnPathpointPassed"});
    m_P[1]->Block();
    Start();
    Grab(vec2(300, 0));
    Frames(120);
    EXPECT_EQ(HandleAt(), vec2(100, 0));
    EXPECT_EQ(m_Board->GetCurrentPathpoint(0), m_P[0]);
    EXPECT_TRUE(MinigameLog().empty());
    m_P[1]->Unblock();
    Frames(120);
    EXPECT_EQ(HandleAt(), vec2(200, 0));
}

// A junction at J (100, 0) with branches to U (200, -100) and D (200, 100);
// the handle comes from S (0, 0) and ends on the segment from J to the
// named point ("S" when it stays on its own segment).
TEST_F(GearsLabyrinth, AtAJunctionTheBranchNearestThePointerWins)
{
    struct SCase
    {
        const char* what;
        vec2 pointer;
        bool blockUp;
        bool specialUp;
        std::string branch;
    };
    const std::vector<SCase> cases = {
        {"pointer below", {200, 300}, false, false, "D"},
        {"pointer above", {200, -300}, false, false, "U"},
        {"equally near: the first listed", {300, 0}, false, false, "U"},
        {"blocked and special: never chosen", {200, -300}, true, true, "S"},
        {"only blocked: still a candidate", {200, -300}, true, false, "U"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        auto start = Point("S", 0, 0);
        auto junction = Point("J", 100, 0);
        auto up = Point("U", 200, -100);
        auto down = Point("D", 200, 100);
        Link(start, junction);
        Link(junction, up);
        Link(junction, down);
        if (c.specialUp)
            up->FindProperty("Special pathpoint", "")->SetBool(true);
        Refer(m_Board, "Start Pathpoint 1", start);
        Reload({&start, &junction, &up, &down});
        ASSERT_EQ(junction->GetLinkedCount(), 3);
        EXPECT_EQ(junction->GetLinkedPathpoint(0), start) << "the back link comes first";
        Start();
        if (c.blockUp)
            up->Block();
        Grab(c.pointer);
        Frames(240);
        std::shared_ptr<CGearsLabyrinthMinigame::SSegment> on = m_Board->GetHandleSegment(0);
        ASSERT_TRUE(on);
        const std::shared_ptr<CGLPathpoint> first = on->first.lock();
        const std::shared_ptr<CGLPathpoint> second = on->second.lock();
        EXPECT_EQ((first == junction ? second : first)->GetName(), c.branch);
    }
}

TEST_F(GearsLabyrinth, ASkipPutsHandlesOnTheirSkipPointsAndTurnsGears)
{
    MakeRow();
    Refer(m_Handle, "Skip pathpoint", m_P[2]);
    auto gear = Make<CGearsLabyrinthGear>("Gear", m_Scene);
    gear->FindProperty("Set skip rotation", "")->SetBool(true);
    gear->FindProperty("Skip rotation", "")->SetInt(180);
    auto still = Make<CGearsLabyrinthGear>("Still", m_Scene);
    ListActions(gear, {"On Angle 180"});
    Start();
    m_Board->SkipMinigame();
    EXPECT_TRUE(m_Board->IsFinished());
    EXPECT_EQ(HandleAt(), vec2(200, 0));
    EXPECT_NEAR(gear->GetRotation(), 3.1415927f, 1e-5f);
    EXPECT_EQ(gear->GetSetting(), 0) << "the setting is left as it was";
    EXPECT_EQ(still->GetRotation(), 0.0f);
    EXPECT_TRUE(MinigameLogOf("On Angle").empty());
}

TEST_F(GearsLabyrinth, RestoredStateStartsFromTheCurrentPathpoint)
{
    MakeRow();
    Refer(m_Board, "current pathpoint 1", m_P[2]);
    m_Board->FindProperty("is initialized mg", "")->SetBool(true);
    Start();
    EXPECT_EQ(HandleAt(), vec2(200, 0));
    EXPECT_EQ(m_Board->GetCurrentPathpoint(0), m_P[2]);
    ASSERT_TRUE(m_Board->GetHandleSegment(0));
    EXPECT_EQ(m_Board->GetHandleSegment(0)->second.lock(), m_P[2]);
}

TEST_F(GearsLabyrinth, ASpecialEndHoldsTheHandleWhileAGearBlocksItsSegment)
{
    MakeRow();
    m_P[0]->FindProperty("Special pathpoint", "")->SetBool(true);
    auto gear = Make<CGearsLabyrinthGear>("Gear", m_Scene);
    Refer(gear, "Pathpoint to block", m_P[1]);
    Start();
    Grab(vec2(50, 0));
    Frames(10);
    ASSERT_GT(HandleAt().x, 0.0f);
    ASSERT_TRUE(Kelvo::Test::CallByName(gear, "RotateRight90"));
    ASSERT_TRUE(m_P[1]->IsBlocked());
    for (int frame = 0; frame < 20; ++frame) {
        m_Board->Update(kLabyrinthFrame);
        gear->Update(kLabyrinthFrame);
        ASSERT_EQ(HandleAt(), vec2(0, 0)) << frame;
    }
    for (int frame = 0; frame < 40; ++frame) {
        m_Board->Update(kLabyrinthFrame);
        gear->Update(kLabyrinthFrame);
    }
    EXPECT_FALSE(m_P[1]->IsBlocked());
    EXPECT_GT(HandleAt().x, 0.0f) << "free again once the turn ended";
}

// ---- path points ----

TEST_F(GearsLabyrinth, OnlyAMapOpenForEditingShowsPathpointsAndTheirLinks)
{
    std::shared_ptr<KelvoMinigamesObjectsLibrary> library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
    ASSERT_TRUE(library);
    auto lines = std::make_shared<CDebugLineRenderer>();
    MeskServices().m_Renderer = lines;
    MakeRow();
    for (const auto& point : m_P)
        point->Update(kLabyrinthFrame);
    EXPECT_TRUE(lines->m_Lines.empty()) << "a game map draws no links";
    EXPECT_FALSE(m_P[0]->IsVisibleFlagSet());

    auto editor = CHierarchy::Create(true);
    m_OtherMaps.push_back(editor);
    auto a = std::dynamic_pointer_cast<CGLPathpoint>(editor->CreateObject("A", CGLPathpoint::GetStaticTypeInfo(), nullptr));
    auto b = std::dynamic_pointer_cast<CGLPathpoint>(editor->CreateObject("B", CGLPathpoint::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(a && b);
    a->SetGlobalPosition(vec2(10, 20));
    b->SetGlobalPosition(vec2(60, 20));
    Link(a, b);
    a->OnLoad();
    b->OnLoad();
    a->Update(kLabyrinthFrame);
    b->Update(kLabyrinthFrame);
    MeskServices().m_Renderer.reset();
    ASSERT_EQ(lines->m_Lines.size(), 1u) << "drawn by the point that names the other";
    EXPECT_EQ(lines->m_Lines[0].from, vec2(10, 20));
    EXPECT_EQ(lines->m_Lines[0].to, vec2(60, 20));
    EXPECT_EQ(lines->m_Lines[0].colour, (color{1, 1, 1, 1}));
    EXPECT_TRUE(a->IsVisibleFlagSet());
    EXPECT_EQ(a->GetWidth(), 10.0f);
}

TEST_F(GearsLabyrinth, PathpointsLinkBothWaysAndAPairMakesOneSegment)
{
    auto a = Point("A", 0, 0);
    auto b = Point("B", 50, 0);
    auto lonely = Point("Lonely", 90, 90);
    Link(a, b);
    Link(b, a);
    Reload({&a, &b, &lonely});
    EXPECT_EQ(lonely->GetLinkedCount(), 0);
    EXPECT_EQ(a->GetLinkedPathpoint(0), b);
    EXPECT_EQ(b->GetLinkedPathpoint(0), a);
    EXPECT_EQ(a->GetLinkedPathpoint(-1), nullptr);
    EXPECT_EQ(a->GetLinkedPathpoint(a->GetLinkedCount()), nullptr);
    Start();
    ASSERT_EQ(m_Board->GetSegments().size(), 1u);
    EXPECT_EQ(m_Board->FindSegment(b, a), m_Board->GetSegments()[0]);
    EXPECT_FALSE(a->IsVisibleFlagSet()) << "a map not open for editing hides its path points";
}

TEST_F(GearsLabyrinth, EditingTheLinksDropsTheBackLinks)
{
    auto a = Point("A", 0, 0);
    auto b = Point("B", 50, 0);
    auto c = Point("C", 90, 0);
    Link(a, b);
    Reload({&a, &b, &c});
    ASSERT_EQ(b->GetLinkedCount(), 1);
    Link(b, c);
    b->OnPropertyChanged(b->FindProperty("Next pathpoints", "")->GetField());
    ASSERT_EQ(b->GetLinkedCount(), 1);
    EXPECT_EQ(b->GetLinkedPathpoint(0), c);
}

TEST_F(GearsLabyrinth, BlockingIsSilentAndIdempotent)
{
    auto a = Point("A", 0, 0);
    ListActions(a, {"OnPathpointPassed"});
    a->Block();
    a->Block();
    EXPECT_TRUE(a->IsBlocked());
    a->Unblock();
    a->Unblock();
    EXPECT_FALSE(a->IsBlocked());
    EXPECT_TRUE(MinigameLog().empty());
}

TEST_F(GearsLabyrinth, TheHandleAsksOnlyForDragsAndNeverFollowsThePointer)
{
    MakeRow();
    m_Board->StartMinigame();
    GestureKindSet kinds = {GESTURE_TAP};
    m_Handle->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_TAP, GESTURE_DRAG}));
    SDragGestureEventInfo info;
    info.position = vec2(300, 0);
    m_Handle->HandleDragStart(info);
    m_Handle->HandleDragUpdate(info);
    EXPECT_TRUE(m_Handle->IsDragging());
    EXPECT_EQ(HandleAt(), vec2(0, 0));
    Frames(5);
    const float dragged = HandleAt().x;
    EXPECT_GT(dragged, 0.0f);
    info.position = vec2(-50, 0);
    m_Handle->HandleDragCancel(info);
    EXPECT_FALSE(m_Handle->IsDragging());
    EXPECT_EQ(m_Handle->GetLastDragPoint(), vec2(300, 0)) << "the last drag position stays the target";
    Frames(30);
    EXPECT_GT(HandleAt().x, dragged) << "it coasts on toward the last drag position";
}

// ---- gears ----

class GearsLabyrinthGear : public GearsLabyrinth
{
protected:
    void SetUp() override
    {
        GearsLabyrinth::SetUp();
        m_Gear = Make<CGearsLabyrinthGear>("Gear", m_Scene);
        ASSERT_TRUE(m_Gear);
        ListActions(m_Gear, {"On Angle 0", "On Angle 90", "On Angle 180", "On Angle 270", "On Angle 45 135 225 315",
                             "On RotateLeft90 Start", "On RotateRight90 Start", "On RotateLeft45 Start",
                             "On RotateRight45 Start"});
    }
    void Turn(const char* function)
    {
        std::shared_ptr<CFunctionDef> turn = m_Gear->FindFunction(function);
        ASSERT_TRUE(turn) << function;
        void* none[1] = {nullptr};
        turn->Invoke(1, none, m_Gear.get());
        for (int i = 0; i < 40; ++i)
            m_Gear->Update(kLabyrinthFrame);
    }
    std::shared_ptr<CGearsLabyrinthGear> m_Gear;
};

TEST_F(GearsLabyrinthGear, TurnsStepThroughTheSettingsAndNameTheirAngles)
{
    for (int i = 0; i < 4; ++i)
        Turn("RotateRight90");
    EXPECT_EQ(MinigameLogOf("On Angle"), (Log{"On Angle 90", "On Angle 180", "On Angle 270", "On Angle 0"}));
    EXPECT_EQ(m_Gear->GetSetting(), 0);
    EXPECT_NEAR(m_Gear->GetRotation(), 4 * 1.5707964f, 1e-4f);
    TakeMinigameLog();
    Turn("RotateLeft45");
    EXPECT_EQ(m_Gear->GetSetting(), 315);
    EXPECT_EQ(MinigameLog(), (Log{"On RotateLeft45 Start", "On Angle 45 135 225 315"}));
}

TEST_F(GearsLabyrinthGear, ARequestDuringATurnDoesNothing)
{
    auto block = Point("Block", 0, 0);
    Refer(m_Gear, "Pathpoint to block", block);
    m_Gear->RotateRight90();
    EXPECT_TRUE(block->IsBlocked());
    EXPECT_TRUE(m_Gear->IsRotating());
    m_Gear->RotateLeft45();
    m_Gear->ChangeDirectionOfNextRotation();
    m_Gear->RotateLeft90();
    EXPECT_EQ(m_Gear->GetSetting(), 90);
    bool flag = true;
    m_Gear->FindProperty("change rotation direction", "")->GetBool(flag);
    EXPECT_FALSE(flag) << "the flag is spent";
    for (int i = 0; i < 40; ++i)
        m_Gear->Update(kLabyrinthFrame);
    EXPECT_FALSE(block->IsBlocked());
    EXPECT_EQ(MinigameLogOf("On Angle"), (Log{"On Angle 90"}));
}

TEST_F(GearsLabyrinthGear, TheDirectionFlagTurnsTheNextRequestAround)
{
    m_Gear->ChangeDirectionOfNextRotation();
    Turn("RotateRight90");
    EXPECT_EQ(m_Gear->GetSetting(), 270);
    EXPECT_EQ(MinigameLogOf("On Rotate"), (Log{"On RotateLeft90 Start"}));
}

TEST_F(GearsLabyrinthGear, FinishingAnimationsLandsOnTheAngleAtOnce)
{
    auto block = Point("Block", 0, 0);
    Refer(m_Gear, "Pathpoint to block", block);
    m_Gear->RotateRight45();
    m_Gear->Update(0.1f);
    float key = 0.0f;
    EXPECT_TRUE(m_Gear->IsBusy(key));
    m_Gear->FinishAnimations();
    EXPECT_FALSE(m_Gear->IsBusy(key));
    EXPECT_NEAR(m_Gear->GetRotation(), 0.7853982f, 1e-6f);
    EXPECT_FALSE(block->IsBlocked());
    EXPECT_EQ(MinigameLogOf("On Angle"), (Log{"On Angle 45 135 225 315"}));
}

TEST_F(GearsLabyrinthGear, AHandleCrossingBlocksThePairAndFreesTheOtherSide)
{
    struct SCase
    {
        const char* what;
        bool automatic;
        bool p1After;
        bool p2After;
        bool p3After;
    };
    const std::vector<SCase> cases = {
        {"freed automatically", true, true, false, false},
        {"kept for the map", false, true, true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto p1 = Point("G1", 0, 0);
        auto p2 = Point("G2", 10, 0);
        auto p3 = Point("G3", 20, 0);
        auto gear = Make<CGearsLabyrinthGear>("Crossed", m_Scene);
        Refer(gear, "Pathpoint 1", p1);
        Refer(gear, "Pathpoint 2", p2);
        Refer(gear, "Pathpoint 3", p3);
        gear->FindProperty("Unblock Automatically", "")->SetBool(c.automatic);
        p3->Block();
        gear->OnHandlePassed(p1, p2);
        EXPECT_TRUE(p1->IsBlocked());
        EXPECT_TRUE(p2->IsBlocked());
        EXPECT_TRUE(gear->IsRotating());
        EXPECT_EQ(gear->GetSetting(), 90);
        for (int i = 0; i < 40; ++i)
            gear->Update(kLabyrinthFrame);
        EXPECT_EQ(p1->IsBlocked(), c.p1After);
        EXPECT_EQ(p2->IsBlocked(), c.p2After);
        EXPECT_EQ(p3->IsBlocked(), c.p3After);
        // Moving on from the middle to the third frees the first pair.
        gear->OnHandlePassed(p2, p3);
        EXPECT_EQ(p1->IsBlocked(), !c.automatic);
        gear->OnHandlePassed(nullptr, p3);
        EXPECT_EQ(gear->GetSetting(), 90);
    }
}

// A row of three path points on a board, the handle on the first, a gear
// turned by a pass of the middle one and the finish on the last: a pull
// away from the row leaves the handle where it is; a pull along the row,
// held, carries it past the gear to the finish.
const bool kGearsLabyrinthPlayed = AddBoardPlay({
    "GearsLabyrinth",
    [](BoardPlayTest& t) {
        auto labyrinth = t.Make<CGearsLabyrinthMinigame>("Labyrinth", t.Scene());
        labyrinth->SetPosition({50.0f, 50.0f});
        labyrinth->SetWidth(600.0f);
        labyrinth->SetHeight(400.0f);
        auto board = t.Make<CWidget>("Board", labyrinth);
        board->SetPosition({50.0f, 100.0f});
        board->SetWidth(400.0f);
        board->SetHeight(200.0f);
        board->SetNoInput(true);
        std::vector<std::shared_ptr<CGLPathpoint>> points;
        for (int i = 0; i < 3; ++i) {
            auto point = t.Make<CGLPathpoint>("P" + std::to_string(i), board);
            point->SetPosition({50.0f + 100.0f * static_cast<float>(i), 100.0f});
            points.push_back(point);
        }
        for (int i = 0; i < 2; ++i) {
            std::shared_ptr<IProperty> links = points[static_cast<size_t>(i)]->FindProperty("Next pathpoints", "");
            ASSERT_TRUE(links);
            ASSERT_TRUE(links->InsertElementId(links->GetElementCount(), points[static_cast<size_t>(i) + 1]->GetGUID()));
        }
        auto handle = t.Make<CGearsLabyrinthHandle>("Handle", board);
        handle->SetWidth(40.0f);
        handle->SetHeight(40.0f);
        t.Refer(labyrinth, "Handle 1", handle);
        t.Refer(labyrinth, "Start Pathpoint 1", points[0]);
        auto gear = t.Make<CGearsLabyrinthGear>("Gear", board);
        for (int i = 0; i < 3; ++i)
            t.Refer(gear, "Pathpoint " + std::to_string(i + 1), points[static_cast<size_t>(i)]);
        t.Refer(t.Make<CFinishMinigameAction>("OnPathpointPassed_Finish", points[2]), "Target", labyrinth);
        t.ListActions(labyrinth, {"OnFinished"});
        t.WireRoom(labyrinth);
    },
    {"Scene.Labyrinth", "Scene.Labyrinth.Board"},
    [](BoardPlayTest& t) {
        // Pressed on the handle, pulled by the offset and held there for a
        // second and a half, released.
        auto pull = [&t](const char* what, vec2 offset) {
            return Kelvo::Test::SPlayStep{what, [&t, offset] {
                                              const vec2 from = t.Centre("Scene.Labyrinth.Board.Handle");
                                              t.MouseDown(from);
                                              for (const vec2& at : BoardPlayTest::Line(from, from + offset, 20))
                                                  t.MouseMove(at);
                                              t.Frames(90);
                                              t.MouseUp(from + offset);
                                          }};
        };
        auto at = [&t](const char* what, const char* point) {
            return Kelvo::Test::SPlayStep{what, [&t, point] {
                                              auto labyrinth = t.At<CGearsLabyrinthMinigame>("Scene.Labyrinth");
                                              EXPECT_EQ(labyrinth->GetCurrentPathpoint(0),
                                                        t.At<CGLPathpoint>(std::string("Scene.Labyrinth.Board.") + point));
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            pull("a pull away from the row", {-150.0f, 0.0f}),
            Kelvo::Test::Wait(150, "the handle comes to rest"),
            at("still on the first point", "P0"),
            {"not finished", [&t] { EXPECT_FALSE(t.At<CGearsLabyrinthMinigame>("Scene.Labyrinth")->IsFinished()); }},
            pull("a pull along the row", {300.0f, 0.0f}),
            Kelvo::Test::Wait(60, "the gear's turn"),
        };
    },
    [](BoardPlayTest& t) {
        auto labyrinth = t.At<CGearsLabyrinthMinigame>("Scene.Labyrinth");
        EXPECT_EQ(labyrinth->GetCurrentPathpoint(0), t.At<CGLPathpoint>("Scene.Labyrinth.Board.P2"));
        EXPECT_EQ(t.At<CGearsLabyrinthGear>("Scene.Labyrinth.Board.Gear")->GetSetting(), 90);
        EXPECT_TRUE(labyrinth->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
    1,
    2,
});

} // namespace
} // namespace Kelvo::test
