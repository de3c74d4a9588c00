// The claw machine: the perspective grid, commands and the joystick moving
// the claw a grid point at a time, its travel and depth scale, the release,
// grab and drop with their scenarios and events, the win, skip and reset,
// and the joystick's knob and directions.
#include "minigames/library/collection_b/AutomatJoystick.h"
#include "minigames/library/collection_b/AutomatMinigame.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "logic/actions/CallActions.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr vec2 kMachineCorner{100.0f, 50.0f};

class ClawMachine : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MeskServices().m_SoundManager = m_ClawSounds;
        m_Machine = Make<CAutomatMinigame>("Machine", m_Scene);
        m_Claw = Make<CWidget>("Claw", m_Scene);
        ASSERT_TRUE(m_Machine && m_Claw);
        m_Machine->SetPosition(kMachineCorner);
        m_Machine->SetWidth(300.0f);
        m_Machine->SetHeight(400.0f);
        Refer(m_Machine, "Claw Reference", m_Claw);
        SetLibraryField(m_Machine, "Claw Move Sound", "claw.snd");
        ListActions(m_Machine, {"OnGrab", "OnDrop", "OnOverTarget", "OnFinished"});
    }
    void TearDown() override
    {
        MinigameTest::TearDown();
        MeskServices().m_SoundManager.reset();
    }
    // The three claw scenarios, each lasting a tenth of a second.
    void AddScenarios()
    {
        m_Release = MakeTimedScenario("Release", 0.1f, m_Machine);
        m_Grab = MakeTimedScenario("Grab", 0.1f, m_Machine);
        m_Drop = MakeTimedScenario("Drop", 0.1f, m_Machine);
        Refer(m_Machine, "Claw Release Scenario", m_Release);
        Refer(m_Machine, "Claw Grab Scenario", m_Grab);
        Refer(m_Machine, "Claw Drop Scenario", m_Drop);
    }
    void Start()
    {
        m_Machine->StartMinigame();
        ASSERT_TRUE(m_Machine->IsActive());
        TakeMinigameLog();
        m_ClawSounds->m_Calls.clear();
    }
    // Through a send-value action, as a map's button does.
    void Send(const std::string& command)
    {
        if (!m_Sender) {
            m_Sender = Make<CSendValueAction>("Sender", m_Scene);
            Refer(m_Sender, "Target", m_Machine);
        }
        SetLibraryField(m_Sender, "Value", command);
        m_Sender->Execute();
    }
    // Frames until the claw stands still, at most ten seconds.
    void Arrive()
    {
        for (int i = 0; i < 100 && m_Machine->IsMoving(); ++i)
            m_Map->Update(0.1f);
        ASSERT_FALSE(m_Machine->IsMoving());
    }
    vec2 PointOf(int column, int row) const { return kMachineCorner + m_Machine->GetCellOffset(column, row); }

    std::shared_ptr<Kelvo::Test::CFakeSoundManager> m_ClawSounds = std::make_shared<Kelvo::Test::CFakeSoundManager>();
    std::shared_ptr<CAutomatMinigame> m_Machine;
    std::shared_ptr<CWidget> m_Claw;
    std::shared_ptr<CSendValueAction> m_Sender;
    std::shared_ptr<CScenario> m_Release, m_Grab, m_Drop;
};

TEST_F(ClawMachine, GridPointsLeanWithTheSkewAnglesTowardsTheFarSide)
{
    struct SPointCase
    {
        const char* skew2;
        int column, row;
        vec2 offset;
    };
    // tan(60 degrees) = 1.7320508: a shift of 400 / 1.732 on the far row.
    const SPointCase cases[] = {
        {"0.5235988", 0, 0, {230.9401f, 0.0f}},
        {"0.5235988", 1, 2, {150.0f, 400.0f}},
        {"0.5235988", 2, 1, {415.4701f, 200.0f}},
        // The share of the right shift divides the column by the rows plus one.
        {"0", 2, 0, {300.0f + 230.9401f / 3.0f, 0.0f}},
    };
    for (const SPointCase& c : cases) {
        SetLibraryField(m_Machine, "Skew Angle 2", c.skew2);
        const vec2 offset = m_Machine->GetCellOffset(c.column, c.row);
        EXPECT_NEAR(offset.x, c.offset.x, 0.01f) << c.column << "," << c.row;
        EXPECT_NEAR(offset.y, c.offset.y, 0.01f) << c.column << "," << c.row;
    }
}

TEST_F(ClawMachine, LineCountsStayWithinOneAndAThousandAndZeroFromDataMapsToTheOrigin)
{
    SetLibraryField(m_Machine, "Horizontal Lines", "0");
    SetLibraryField(m_Machine, "Vertical Lines", "5000");
    int32_t lines = -1;
    LibraryField(m_Machine, "Horizontal Lines")->GetInt(lines);
    EXPECT_EQ(lines, 1);
    LibraryField(m_Machine, "Vertical Lines")->GetInt(lines);
    EXPECT_EQ(lines, 1000);
    // A map's data is read without the editor's clamp.
    std::shared_ptr<CClassField> field = CAutomatMinigame::GetStaticTypeInfo()->FindField("Horizontal Lines");
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->LoadFromText(m_Machine.get(), "0", 0));
    EXPECT_EQ(m_Machine->GetCellOffset(3, 1), vec2());
}

TEST_F(ClawMachine, StartPutsTheClawOnItsPointWithoutScaling)
{
    m_Claw->SetScale(vec2(2.0f, 2.0f));
    SetLibraryField(m_Machine, "Claw Pos X", "1");
    SetLibraryField(m_Machine, "Claw Pos Y", "2");
    Start();
    EXPECT_EQ(m_Claw->GetGlobalPosition(), PointOf(1, 2));
    EXPECT_EQ(m_Claw->GetScale(), vec2(2.0f, 2.0f));
}

TEST_F(ClawMachine, AMoveOffTheGridChangesNothingAndPlaysNoSound)
{
    Start();
    for (const char* command : {"moveleft", "moveup", "Release", "release ", "MOVERIGHT", "jump"}) {
        Send(command);
        EXPECT_FALSE(m_Machine->IsMoving()) << command;
        EXPECT_FALSE(m_Machine->IsAnimating()) << command;
    }
    EXPECT_EQ(m_Machine->GetClawColumn(), 0);
    EXPECT_EQ(m_Machine->GetClawRow(), 0);
    EXPECT_TRUE(m_ClawSounds->m_Calls.empty());
}

TEST_F(ClawMachine, AMoveStepsOnePointWithItsSoundAndIgnoresCommandsWhileTravelling)
{
    Start();
    Send("moveright");
    EXPECT_TRUE(m_Machine->IsMoving());
    EXPECT_EQ(m_Machine->GetClawColumn(), 1);
    EXPECT_EQ(m_ClawSounds->m_Calls, std::vector<std::string>{"play(claw.snd)"});
    Send("movedown");
    Send("release");
    EXPECT_EQ(m_Machine->GetClawRow(), 0);
    EXPECT_FALSE(m_Machine->IsAnimating());
    float key = 0.0f;
    EXPECT_TRUE(m_Machine->IsBusy(key));
    EXPECT_EQ(key, 10000.0f);
}

TEST_F(ClawMachine, TheClawTravelsTenPixelsATenthAndArrivesWithinTheLastStep)
{
    Start();
    Send("movedown");
    vec2 before = m_Claw->GetGlobalPosition();
    const vec2 goal = PointOf(0, 1);
    int frames = 0;
    while (m_Machine->IsMoving() && frames < 100) {
        const float left = vec2::Distance(before, goal);
        m_Map->Update(0.1f);
        const vec2 after = m_Claw->GetGlobalPosition();
        EXPECT_LE(vec2::Distance(before, after), 10.0f + 1e-3f);
        if (left <= 10.0f) {
            EXPECT_EQ(after, goal) << "the last step lands on the point";
        }
        before = after;
        ++frames;
    }
    EXPECT_FALSE(m_Machine->IsMoving());
    EXPECT_EQ(frames, static_cast<int>(std::ceil(vec2::Distance(PointOf(0, 0), goal) / 10.0f)));
}

// Under a scaled or a turned cabinet the claw stands over its cell as the
// cabinet draws the machine: at the start, after a move, when a move is
// finished at once and after a reset.
TEST_F(ClawMachine, UnderAScaledOrTurnedCabinetTheClawStandsOverItsCell)
{
    struct SCabinetCase
    {
        float scale;
        float angle;
    };
    const SCabinetCase cases[] = {{2.0f, 0.0f}, {1.0f, 1.5707964f}, {0.5f, 0.7f}, {1.5f, -2.5f}};
    int index = 0;
    for (const SCabinetCase& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", turned " + std::to_string(c.angle));
        const std::string number = std::to_string(index++);
        auto cabinet = Make<CWidget>("Cabinet" + number, m_Scene);
        auto machine = Make<CAutomatMinigame>("Machine" + number, cabinet);
        auto claw = Make<CWidget>("Claw" + number, cabinet);
        ASSERT_TRUE(cabinet && machine && claw);
        cabinet->SetPosition({400.0f, 300.0f});
        cabinet->SetScale({c.scale, c.scale});
        cabinet->SetRotation(c.angle);
        machine->SetPosition({20.0f, 10.0f});
        machine->SetWidth(300.0f);
        machine->SetHeight(400.0f);
        Refer(machine, "Claw Reference", claw);
        SetLibraryField(machine, "Claw Pos X", "1");
        SetLibraryField(machine, "Claw Pos Y", "1");
        auto expectOver = [&](int column, int row, const char* when) {
            const vec2 cell = machine->LocalToGlobal(machine->GetCellOffset(column, row), false);
            EXPECT_NEAR(claw->GetGlobalPosition().x, cell.x, 1e-2f) << when;
            EXPECT_NEAR(claw->GetGlobalPosition().y, cell.y, 1e-2f) << when;
        };
        machine->StartMinigame();
        ASSERT_TRUE(machine->IsActive());
        expectOver(1, 1, "at the start");
        machine->ReceiveCustomValue("moveright");
        for (int frame = 0; frame < 200 && machine->IsMoving(); ++frame)
            m_Map->Update(0.1f);
        ASSERT_FALSE(machine->IsMoving());
        expectOver(2, 1, "after a move");
        machine->ReceiveCustomValue("movedown");
        m_Map->Update(0.1f);
        machine->FinishAnimations();
        expectOver(2, 2, "after a move finished at once");
        machine->ResetMinigame();
        expectOver(0, 0, "after a reset");
    }
}

TEST_F(ClawMachine, TheClawScalesFromFarScaleOnTheFarRowToOneOnTheNear)
{
    SetLibraryField(m_Machine, "Far Scale", "0.5:0.5");
    Start();
    Send("movedown");
    Arrive();
    EXPECT_NEAR(m_Claw->GetScale().x, 0.75f, 1e-5f);
    EXPECT_NEAR(m_Claw->GetScale().y, 0.75f, 1e-5f);
    Send("movedown");
    Arrive();
    EXPECT_NEAR(m_Claw->GetScale().x, 1.0f, 1e-5f);
    Send("moveup");
    Send("moveright");
    Arrive();
    Send("moveup");
    Arrive();
    EXPECT_NEAR(m_Claw->GetScale().y, 0.5f, 1e-5f);
}

TEST_F(ClawMachine, FinishingTheAnimationsPutsATravellingClawOnItsPoint)
{
    Start();
    Send("moveright");
    m_Map->Update(0.1f);
    m_Machine->FinishAnimations();
    EXPECT_FALSE(m_Machine->IsMoving());
    EXPECT_EQ(m_Claw->GetGlobalPosition(), PointOf(1, 0));
}

TEST_F(ClawMachine, PickingOnTheTargetAndDroppingOnTheDropPointWinsOnceAsTheDropPlays)
{
    AddScenarios();
    Start();
    Send("release");
    EXPECT_EQ(TakeMinigameLog(), Log{"OnOverTarget"});
    EXPECT_TRUE(m_Release->IsPlaying());
    m_Map->Update(0.05f);
    EXPECT_TRUE(MinigameLogOf("OnGrab").empty());
    m_Map->Update(0.1f);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnGrab"}) << "as the release scenario ends";
    EXPECT_TRUE(m_Machine->IsPicked());
    EXPECT_TRUE(m_Machine->IsAnimating());
    Send("moveright");
    EXPECT_EQ(m_Machine->GetClawColumn(), 0) << "the grab still plays";
    m_Map->Update(0.2f);
    EXPECT_FALSE(m_Machine->IsAnimating());
    Send("moveright");
    Arrive();
    Send("movedown");
    Arrive();
    Send("release");
    EXPECT_TRUE(m_Drop->IsPlaying());
    EXPECT_TRUE(m_Machine->IsFinished());
    EXPECT_TRUE(m_Machine->IsPicked());
    m_Map->Update(0.2f);
    EXPECT_EQ(MinigameLogOf("OnFinished").size(), 1u);
    EXPECT_TRUE(MinigameLogOf("OnDrop").empty());
}

TEST_F(ClawMachine, ADropOffThePointEmptiesTheClawAndTheNextReleaseLowersItAgain)
{
    AddScenarios();
    Start();
    Send("release");
    m_Map->Update(0.3f);
    m_Map->Update(0.3f);
    TakeMinigameLog();
    Send("release");
    EXPECT_EQ(TakeMinigameLog(), Log{"OnDrop"});
    EXPECT_FALSE(m_Machine->IsPicked());
    m_Map->Update(0.2f);
    Send("moveright");
    Arrive();
    Send("release");
    EXPECT_TRUE(m_Release->IsPlaying());
    m_Map->Update(0.3f);
    EXPECT_TRUE(TakeMinigameLog().empty()) << "off the target: neither over it nor a grab";
    EXPECT_FALSE(m_Machine->IsPicked());
}

TEST_F(ClawMachine, AfterASecondStartEachReleaseRunsTheClawDownOnce)
{
    AddScenarios();
    Start();
    m_Machine->StopMinigame();
    Start();
    Send("release");
    m_Map->Update(0.3f);
    EXPECT_EQ(MinigameLogOf("OnGrab").size(), 1u);
}

TEST_F(ClawMachine, DropPosIsComparedTruncated)
{
    AddScenarios();
    SetLibraryField(m_Machine, "Drop Pos", "1.9:1.2");
    SetLibraryField(m_Machine, "Target Pos", "0.99:0.5");
    Start();
    Send("release");
    m_Map->Update(0.3f);
    m_Map->Update(0.3f);
    ASSERT_TRUE(m_Machine->IsPicked());
    Send("moveright");
    Arrive();
    Send("movedown");
    Arrive();
    Send("release");
    EXPECT_TRUE(m_Machine->IsFinished());
}

TEST_F(ClawMachine, ASkipWinsAtOnceWithoutMovingAndCommandsAfterItDoNothing)
{
    Start();
    const vec2 place = m_Claw->GetGlobalPosition();
    m_Machine->SkipMinigame();
    EXPECT_TRUE(m_Machine->IsFinished());
    EXPECT_EQ(m_Claw->GetGlobalPosition(), place);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_TRUE(MinigameLogOf("OnGrab").empty());
    Send("moveright");
    EXPECT_FALSE(m_Machine->IsMoving());
}

TEST_F(ClawMachine, AResetTakesTheEmptyClawBackToTheFirstPoint)
{
    AddScenarios();
    Start();
    Send("release");
    m_Map->Update(0.3f);
    Send("movedown");
    m_Machine->ResetMinigame();
    EXPECT_FALSE(m_Machine->IsPicked());
    EXPECT_FALSE(m_Machine->IsMoving());
    EXPECT_FALSE(m_Machine->IsAnimating());
    EXPECT_EQ(m_Machine->GetClawRow(), 0);
    EXPECT_EQ(m_Claw->GetGlobalPosition(), PointOf(0, 0));
}

// The machine in a map the editor has open: the map made as the editor
// makes its maps.
class ClawMachineInEditor : public ClawMachine
{
protected:
    void SetUp() override
    {
        m_Map = CHierarchy::Create(true);
        ClawMachine::SetUp();
    }
};

TEST_F(ClawMachineInEditor, TheOverlayDrawsTheGridTheTargetTheDropAndTheClaw)
{
    auto lines = std::make_shared<CDebugLineRenderer>();
    MeskServices().m_Renderer = lines;
    m_Machine->PrepareRender();
    MeskServices().m_Renderer.reset();
    // Three rows, three columns, two lines for each of three crosses.
    ASSERT_EQ(lines->m_Lines.size(), 12u);
    const color red(1.0f, 0.0f, 0.0f, 1.0f);
    const float shift = 400.0f / 1.7320508f;
    EXPECT_EQ(lines->m_Lines[0].colour, red);
    EXPECT_NEAR(lines->m_Lines[0].from.x, kMachineCorner.x + shift, 0.01f);
    EXPECT_NEAR(lines->m_Lines[0].to.x, kMachineCorner.x + 300.0f + shift, 0.01f);
    EXPECT_EQ(lines->m_Lines[2].from, vec2(kMachineCorner.x, kMachineCorner.y + 400.0f));
    EXPECT_EQ(lines->m_Lines[3].from, vec2(kMachineCorner.x, kMachineCorner.y + 400.0f));
    EXPECT_NEAR(lines->m_Lines[3].to.x, kMachineCorner.x + shift, 0.01f);
    const vec2 target = PointOf(0, 0);
    EXPECT_EQ(lines->m_Lines[6].colour, color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(lines->m_Lines[6].from, vec2(target.x - 20.0f, target.y - 20.0f));
    EXPECT_EQ(lines->m_Lines[8].colour, color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(lines->m_Lines[10].colour, color(0.0f, 1.0f, 1.0f, 1.0f));
}

// In a turned and scaled cabinet the overlay is drawn as the machine is: the
// grid's lines and the crosses on the target and the drop go through the
// machine's transform.
TEST_F(ClawMachineInEditor, InATurnedCabinetTheOverlayIsDrawnAsTheMachineIs)
{
    auto cabinet = Make<CWidget>("Cabinet", m_Scene);
    auto machine = Make<CAutomatMinigame>("Turned", cabinet);
    ASSERT_TRUE(cabinet && machine);
    cabinet->SetPosition({400.0f, 300.0f});
    cabinet->SetScale({1.5f, 1.5f});
    cabinet->SetRotation(0.6f);
    machine->SetWidth(300.0f);
    machine->SetHeight(400.0f);
    SetLibraryField(machine, "Target Pos", "2:1");
    auto lines = std::make_shared<CDebugLineRenderer>();
    MeskServices().m_Renderer = lines;
    machine->PrepareRender();
    MeskServices().m_Renderer.reset();
    ASSERT_EQ(lines->m_Lines.size(), 10u) << "three rows, three columns and two crosses";
    auto expectNear = [](const vec2& drawn, const vec2& expected, const char* what) {
        EXPECT_NEAR(drawn.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(drawn.y, expected.y, 0.01f) << what;
    };
    expectNear(lines->m_Lines[2].from, machine->LocalToGlobal({0.0f, 400.0f}, false), "the near row's left end");
    expectNear(lines->m_Lines[2].to, machine->LocalToGlobal({300.0f, 400.0f}, false), "the near row's right end");
    expectNear(lines->m_Lines[6].from, machine->GetCellPosition(2, 1) - vec2(20.0f, 20.0f), "the target's cross");
}

class ClawJoystick : public ClawMachine
{
protected:
    void SetUp() override
    {
        ClawMachine::SetUp();
        m_Stick = Make<CAutomatJoystick>("Stick", m_Scene);
        ASSERT_TRUE(m_Stick);
        m_Stick->SetWidth(100.0f);
        m_Stick->SetHeight(100.0f);
        m_Stick->SetPosition(vec2(600.0f, 400.0f));
        m_Stick->PreloadResources(false);
        m_Stick->OnLoad();
        Refer(m_Machine, "Joystick Reference", m_Stick);
    }
    // A drag from the knob to the local point (from the upper left corner).
    void DragKnobTo(const vec2& local)
    {
        const vec2 corner = m_Stick->GetGlobalPosition() - m_Stick->GetPivot();
        SDragGestureEventInfo info;
        info.position = corner + m_Stick->GetKnobPosition();
        m_Stick->HandleDragStart(info);
        info.position = corner + local;
        m_Stick->HandleDragUpdate(info);
    }

    std::shared_ptr<CAutomatJoystick> m_Stick;
};

TEST_F(ClawJoystick, TheKnobStaysWithinItsReachAndShowsOneDirectionNearAnExtremePoint)
{
    EXPECT_EQ(m_Stick->GetKnobPosition(), vec2(50.0f, 50.0f));
    struct SKnobCase
    {
        vec2 to;
        vec2 knob;
        vec2 direction;
    };
    // Reach 50 - 20 = 30; a direction within 0.43 x 30 of its point.
    const SKnobCase cases[] = {
        {{50.0f, 0.0f}, {50.0f, 20.0f}, {0.0f, -1.0f}},
        {{100.0f, 50.0f}, {80.0f, 50.0f}, {1.0f, 0.0f}},
        {{30.0f, 50.0f}, {30.0f, 50.0f}, {-1.0f, 0.0f}},
        {{90.0f, 90.0f}, {50.0f + 21.2132f, 50.0f + 21.2132f}, {0.0f, 0.0f}},
        {{52.0f, 52.0f}, {52.0f, 52.0f}, {0.0f, 0.0f}},
    };
    for (const SKnobCase& c : cases) {
        m_Stick->OnLoad();
        DragKnobTo(c.to);
        EXPECT_NEAR(m_Stick->GetKnobPosition().x, c.knob.x, 1e-3f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(m_Stick->GetKnobPosition().y, c.knob.y, 1e-3f) << c.to.x << "," << c.to.y;
        m_Stick->Update(0.0f);
        EXPECT_EQ(m_Stick->GetDirection(), c.direction) << c.to.x << "," << c.to.y;
    }
}

TEST_F(ClawJoystick, ADragStartingOffTheKnobIsNotTakenAndAReleasedKnobReturns)
{
    SDragGestureEventInfo info;
    const vec2 corner = m_Stick->GetGlobalPosition() - m_Stick->GetPivot();
    info.position = corner + vec2(70.0f, 50.0f);
    m_Stick->HandleDragStart(info);
    EXPECT_FALSE(m_Stick->IsGrabbed()) << "exactly the knob radius away";
    DragKnobTo(vec2(100.0f, 50.0f));
    SDragGestureEventInfo end;
    m_Stick->HandleDragEnd(end);
    EXPECT_EQ(m_Stick->GetKnobPosition(), vec2(80.0f, 50.0f));
    m_Stick->Update(0.1f);
    EXPECT_NEAR(m_Stick->GetKnobPosition().x, 60.0f, 1e-4f);
    m_Stick->Update(0.1f);
    EXPECT_EQ(m_Stick->GetKnobPosition(), vec2(50.0f, 50.0f));
}

TEST_F(ClawJoystick, TheOverlayCrossesTheWidgetAndLightsTheHeldDirectionsTick)
{
    auto lines = std::make_shared<CDebugLineRenderer>();
    MeskServices().m_Renderer = lines;
    DragKnobTo(vec2(100.0f, 50.0f));
    m_Stick->Update(0.0f);
    m_Stick->PrepareRender();
    MeskServices().m_Renderer.reset();
    ASSERT_EQ(lines->m_Lines.size(), 6u);
    const vec2 g = m_Stick->GetGlobalPosition();
    EXPECT_EQ(lines->m_Lines[0].from, vec2(g.x, g.y + 50.0f));
    EXPECT_EQ(lines->m_Lines[1].to, vec2(g.x + 50.0f, g.y));
    const color green(0.0f, 1.0f, 0.0f, 1.0f);
    const color red(1.0f, 0.0f, 0.0f, 1.0f);
    // Up, down, left, right.
    EXPECT_EQ(lines->m_Lines[2].colour, red);
    EXPECT_EQ(lines->m_Lines[3].colour, red);
    EXPECT_EQ(lines->m_Lines[4].colour, red);
    EXPECT_EQ(lines->m_Lines[5].colour, green);
    EXPECT_EQ(lines->m_Lines[5].from, vec2(g.x + 50.0f, g.y - 10.0f));
}

TEST_F(ClawJoystick, AHeldDirectionMovesTheClawPointAfterPoint)
{
    Start();
    DragKnobTo(vec2(100.0f, 50.0f));
    m_Map->Update(0.1f);
    m_Map->Update(0.1f);
    EXPECT_EQ(m_Machine->GetClawColumn(), 1);
    EXPECT_TRUE(m_Machine->IsMoving());
    Arrive();
    m_Map->Update(0.1f);
    EXPECT_EQ(m_Machine->GetClawColumn(), 2);
    EXPECT_EQ(m_ClawSounds->m_Calls.size(), 2u);
}

// The settle a save or a leave makes ends the claw's move and the let-go
// knob's return together: the knob home holds no direction, so the claw,
// settled at once, is not sent on by a knob still on its way back.
TEST_F(ClawJoystick, ASettleSendsTheLetGoKnobHomeSoTheSettledMoveStartsNoOther)
{
    Start();
    DragKnobTo(vec2(100.0f, 50.0f));
    m_Map->Update(0.1f);
    m_Map->Update(0.1f);
    SDragGestureEventInfo info;
    m_Stick->HandleDragEnd(info);
    ASSERT_TRUE(m_Machine->IsMoving());
    ASSERT_EQ(m_Machine->GetClawColumn(), 1);
    float key = 0.0f;
    EXPECT_TRUE(m_Stick->IsBusy(key)) << "the knob springs back";
    m_Map->FinishAnimations(2);
    EXPECT_FALSE(m_Stick->IsBusy(key));
    EXPECT_EQ(m_Stick->GetKnobPosition(), vec2(50.0f, 50.0f));
    EXPECT_EQ(m_Stick->GetDirection(), vec2(0.0f, 0.0f));
    for (int frame = 0; frame < 10; ++frame)
        m_Map->Update(0.1f);
    EXPECT_EQ(m_Machine->GetClawColumn(), 1) << "one step: the knob went home with the settled move";
    EXPECT_FALSE(m_Machine->IsMoving());
}

// The machine of 300 x 400 at its corner, the stick of 100 beside it.
void PlaceMachineAndStick(CAutomatMinigame& machine, CAutomatJoystick& stick)
{
    machine.SetPosition(kMachineCorner);
    machine.SetWidth(300.0f);
    machine.SetHeight(400.0f);
    stick.SetWidth(100.0f);
    stick.SetHeight(100.0f);
    stick.SetPosition(vec2(600.0f, 400.0f));
}

// The machine played as a player meets it: the map written and read back, the
// room starting it, the knob dragged through the input queue.
class ClawMachinePlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto machine = Make<CAutomatMinigame>("Machine", m_Scene);
        auto claw = Make<CWidget>("Claw", m_Scene);
        auto stick = Make<CAutomatJoystick>("Stick", m_Scene);
        ASSERT_TRUE(machine && claw && stick);
        PlaceMachineAndStick(*machine, *stick);
        Refer(machine, "Claw Reference", claw);
        Refer(machine, "Joystick Reference", stick);
        WireRoom(machine);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        FindMachine();
        ASSERT_TRUE(m_Machine->IsActive());
    }
    void FindMachine()
    {
        m_Machine = Find<CAutomatMinigame>("Scene.Machine");
        m_Claw = Find<CWidget>("Scene.Claw");
        m_Stick = Find<CAutomatJoystick>("Scene.Stick");
        ASSERT_TRUE(m_Machine && m_Claw && m_Stick);
    }

    std::shared_ptr<CAutomatMinigame> m_Machine;
    std::shared_ptr<CWidget> m_Claw;
    std::shared_ptr<CAutomatJoystick> m_Stick;
};

TEST_F(ClawMachinePlay, AClawSavedOnItsWayGoesOnToItsGridPointAfterTheLoad)
{
    const vec2 knob = m_Stick->GetGlobalPosition() - m_Stick->GetPivot() + m_Stick->GetKnobPosition();
    MouseDown(knob);
    for (float x = 10.0f; x <= 50.0f; x += 10.0f)
        MouseMove(knob + vec2(x, 0.0f));
    MouseUp(knob + vec2(50.0f, 0.0f));
    ASSERT_EQ(m_Machine->GetClawColumn(), 1) << "the knob held right steps the claw once";
    ASSERT_TRUE(m_Machine->IsMoving());
    const vec2 point = kMachineCorner + m_Machine->GetCellOffset(1, 0);
    ASSERT_NE(m_Claw->GetGlobalPosition(), point);

    SaveAndLoad();
    Enter();
    FindMachine();
    Frames(300);
    EXPECT_FALSE(m_Machine->IsMoving());
    EXPECT_EQ(m_Machine->GetClawColumn(), 1);
    EXPECT_NEAR(m_Claw->GetGlobalPosition().x, point.x, 1e-3f) << "not the machine's corner";
    EXPECT_NEAR(m_Claw->GetGlobalPosition().y, point.y, 1e-3f);
}

// The claw machine in its cabinet, steered by the knob and lowered by the
// release button: the knob pushed left on the left edge moves nothing; the
// claw picks the prize on its first point, is steered right and down to
// the drop point and lets it go there, which wins once.
const bool kAutomatPlayed = AddBoardPlay({
    "Automat",
    [](BoardPlayTest& t) {
        auto cabinet = t.Placed<CWidget>("Cabinet", t.Scene(), {20.0f, 20.0f}, {200.0f, 150.0f});
        auto machine = t.Make<CAutomatMinigame>("Machine", cabinet);
        auto claw = t.Make<CWidget>("Claw", cabinet);
        auto stick = t.Make<CAutomatJoystick>("Stick", cabinet);
        auto button = t.Make<CPanel>("Release", cabinet);
        ASSERT_TRUE(machine && claw && stick && button);
        PlaceMachineAndStick(*machine, *stick);
        button->SetPosition(vec2(450.0f, 500.0f));
        button->SetWidth(50.0f);
        button->SetHeight(50.0f);
        auto send =
            std::dynamic_pointer_cast<CSendValueAction>(t.MakeNamed("CSendValueAction", "OnClick_Send", button));
        ASSERT_TRUE(send);
        t.Refer(send, "Target", machine);
        send->FindProperty("Value", "")->SetString("release");
        t.Refer(machine, "Claw Reference", claw);
        t.Refer(machine, "Joystick Reference", stick);
        for (const char* name : {"Release", "Grab", "Drop"})
            t.Refer(machine, std::string("Claw ") + name + " Scenario", t.MakeTimedScenario(name, 0.1f, machine));
        t.ListActions(machine, {"OnGrab", "OnDrop", "OnFinished"});
        t.WireRoom(machine);
    },
    {"Scene.Cabinet", "Scene.Cabinet.Machine"},
    [](BoardPlayTest& t) {
        auto push = [&t](const char* what, const vec2& way) {
            return Kelvo::Test::SPlayStep{std::string("the knob pushed ") + what,
                                          [&t, way] {
                                              auto stick = t.At<CAutomatJoystick>("Scene.Cabinet.Stick");
                                              const vec2 knob = stick->GetKnobPosition();
                                              const vec2 from = t.Point("Scene.Cabinet.Stick",
                                                                        {knob.x / stick->GetWidth(),
                                                                         knob.y / stick->GetHeight()});
                                              t.MouseDrag(BoardPlayTest::Line(from, from + way, 5));
                                          },
                                          120};
        };
        auto at = [&t](const char* what, int column, bool picked) {
            return Kelvo::Test::SPlayStep{what, [&t, column, picked] {
                                              auto machine = t.At<CAutomatMinigame>("Scene.Cabinet.Machine");
                                              EXPECT_EQ(machine->GetClawColumn(), column);
                                              EXPECT_EQ(machine->IsPicked(), picked);
                                              EXPECT_FALSE(machine->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            push("left", {-50.0f, 0.0f}),
            at("nothing moved", 0, false),
            BoardPlayTest::ClickStep(t, "Scene.Cabinet.Release"),
            Kelvo::Test::Wait(30, "the claw goes down and grabs"),
            at("the prize in the claw", 0, true),
            push("right", {50.0f, 0.0f}),
            at("one point right", 1, true),
            push("down", {0.0f, 50.0f}),
            Kelvo::Test::Wait(180, "the claw comes down to the near row"),
            BoardPlayTest::ClickStep(t, "Scene.Cabinet.Release"),
            Kelvo::Test::Wait(30, "the drop plays"),
        };
    },
    [](BoardPlayTest& t) {
        auto machine = t.At<CAutomatMinigame>("Scene.Cabinet.Machine");
        EXPECT_EQ(machine->GetClawColumn(), 1);
        EXPECT_TRUE(machine->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnGrab"), Log{"OnGrab"});
        EXPECT_TRUE(MinigameLogOf("OnDrop").empty());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
