// The telescope: the panorama pans away from the pointer with a speed that
// grows with its distance from the centre, the move sound follows the
// distance covered, the border pushes the view back, the control points
// raise their events once on arrival, and the touch mode steers by drags.
#include "minigames/library/collection_a/TelescopeMinigame.h"

#include "logic/actions/MinigameActions.h"
#include "minigames/framework/MinigameObject.h"
#include "platform/input/GestureEventInfo.h"
#include "platform/input/InputServiceAccess.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FakeSoundManager.h"
#include "core/reflection/Property.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Kelvo::test {
namespace {

constexpr float kTelescopeFrame = 1.0f / 60.0f;
const vec2 kTelescopeCentre{512.0f, 384.0f};

class CTouchMinigameInput : public CMinigameInput
{
public:
    bool HasTouch() override { return true; }
};

class Telescope : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MeskServices().m_SoundManager = m_SoundManager;
    }
    void TearDown() override
    {
        MinigameTest::TearDown();
        MeskServices().m_SoundManager.reset();
    }
    std::shared_ptr<CPanel> Box(const std::string& name, const vec2& position, const vec2& size,
                                const std::shared_ptr<CHierarchyObject>& parent)
    {
        auto box = Make<CPanel>(name, parent);
        box->SetPosition(position);
        box->SetWidth(size.x);
        box->SetHeight(size.y);
        return box;
    }
    // A 2000 x 2000 panorama centred on the default centre behind a
    // 1000 x 1000 clip window and a 100 x 100 control area, both centred
    // there too; control point 1 lies 200 units right of the centre.
    void Build()
    {
        m_Telescope = Make<CTelescopeMinigame>("Telescope", m_Scene);
        m_Panorama = Box("Panorama", {}, {}, m_Scene);
        m_Clip = Box("Clip", kTelescopeCentre - vec2(500.0f, 500.0f), {1000.0f, 1000.0f}, m_Scene);
        m_Area = Box("Area", kTelescopeCentre - vec2(50.0f, 50.0f), {100.0f, 100.0f}, m_Scene);
        m_Point = Box("Point1", {1200.0f, 1000.0f}, {10.0f, 10.0f}, m_Panorama);
        m_Panel = Make<CMinigameObject>("MovingPanel", m_Scene);
        Refer(m_Telescope, "Panorama group", m_Panorama);
        Refer(m_Telescope, "Close clip window", m_Clip);
        Refer(m_Telescope, "Control Area", m_Area);
        Refer(m_Telescope, "Control point 1", m_Point);
        Refer(m_Telescope, "Telescope moving panel", m_Panel);
        m_Telescope->FindProperty("Panorama size", "")->SetVec2({2000.0f, 2000.0f});
        SetLibraryField(m_Telescope, "Telescope move sound", "Creak");
        ListActions(m_Telescope, {"OnFoundCtrlPoint_1", "Move out of border", "OnFinished"});
        m_Input->pointer = kTelescopeCentre;
        m_Input->transformer.Transform(kTelescopeCentre);
    }
    void Start()
    {
        m_Telescope->StartMinigame();
        ASSERT_TRUE(m_Telescope->IsActive());
        TakeMinigameLog();
    }
    void Frames(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kTelescopeFrame)
            m_Map->Update(kTelescopeFrame);
    }
    int Plays(const std::string& name) const
    {
        return static_cast<int>(std::count(m_SoundManager->m_Calls.begin(), m_SoundManager->m_Calls.end(),
                                           "play(" + name + ")"));
    }

    std::shared_ptr<Kelvo::Test::CFakeSoundManager> m_SoundManager =
        std::make_shared<Kelvo::Test::CFakeSoundManager>();
    std::shared_ptr<CTelescopeMinigame> m_Telescope;
    std::shared_ptr<CPanel> m_Panorama, m_Clip, m_Area, m_Point;
    std::shared_ptr<CMinigameObject> m_Panel;
};

TEST_F(Telescope, ControlPointOneArrivesInTheAreaAfterAThirdOfASecondAndItsActionFinishesOnce)
{
    Build();
    auto finish = Make<CFinishMinigameAction>("OnFoundCtrlPoint_1_Finish", m_Telescope);
    Refer(finish, "Target", m_Telescope);
    Start();
    EXPECT_EQ(m_Telescope->GetViewScale(), vec2(1.0f, 1.0f));
    EXPECT_EQ(m_Panorama->GetGlobalPosition(), kTelescopeCentre - vec2(1000.0f, 1000.0f)) << "centred";
    EXPECT_FALSE(m_Panel->IsNoInput());

    m_Panel->OnClick(CLICK_LEFT, kTelescopeCentre);
    EXPECT_TRUE(m_Telescope->IsMoving());
    EXPECT_FALSE(m_Panel->IsNoInput()) << "without a stop panel the moving panel takes the stopping click";
    m_Input->pointer = kTelescopeCentre + vec2(300.0f, 0.0f);

    float elapsed = 0.0f;
    while (MinigameLogOf("OnFoundCtrlPoint").empty() && elapsed < 1.0f) {
        m_Map->Update(kTelescopeFrame);
        elapsed += kTelescopeFrame;
    }
    EXPECT_NEAR(elapsed, 0.3f, 2.5f * kTelescopeFrame);
    EXPECT_TRUE(m_Telescope->IsFinished());
    EXPECT_FALSE(m_Telescope->IsMoving()) << "the finish stops the telescope";
    Frames(0.2f);
    EXPECT_EQ(MinigameLogOf("OnFoundCtrlPoint"), Log{"OnFoundCtrlPoint"});
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Telescope, SpeedGrowsFromThirtyUnitsToFullSpeedAtTwoHundredThirtyWithinTheActiveRadius)
{
    struct SCase
    {
        float distance;
        float expectedStep; // units moved in 0.1 s at "Max speed telescope" 500
    };
    const SCase cases[] = {{20.0f, 0.0f}, {30.0f, 0.0f}, {130.0f, 25.0f}, {230.0f, 50.0f}, {340.0f, 50.0f},
                           {360.0f, 0.0f}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.distance);
        StartOver();
        Build();
        Start();
        m_Telescope->StartMove();
        const vec2 before = m_Panorama->GetGlobalPosition();
        m_Input->pointer = kTelescopeCentre + vec2(0.0f, -c.distance);
        m_Map->Update(0.1f);
        const vec2 moved = m_Panorama->GetGlobalPosition() - before;
        EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
        EXPECT_NEAR(moved.y, c.expectedStep, 1e-3f) << "the panorama moves away from the pointer";
    }
}

TEST_F(Telescope, ThePointerOutsideTheGameAreaOrAStoppedTelescopeMovesNothing)
{
    Build();
    Start();
    m_Input->pointer = kTelescopeCentre + vec2(300.0f, 0.0f);
    const vec2 before = m_Panorama->GetGlobalPosition();
    Frames(0.1f);
    EXPECT_EQ(m_Panorama->GetGlobalPosition(), before) << "not moving";
    m_Telescope->StartMove();
    m_Input->transformer.SetValidRect({0.0f, 0.0f}, {1.0f, 1.0f});
    m_Input->transformer.Transform({500.0f, 500.0f});
    Frames(0.1f);
    EXPECT_EQ(m_Panorama->GetGlobalPosition(), before) << "outside the game area";
}

TEST_F(Telescope, TheMoveSoundPlaysEachTimeTheDistanceReachesItsStep)
{
    Build();
    Start();
    m_Telescope->StartMove();
    m_Input->pointer = kTelescopeCentre + vec2(300.0f, 0.0f);
    // 500 units per second: 140 units, then 150 reached, then 300.
    Frames(0.28f);
    EXPECT_EQ(Plays("Creak"), 0);
    Frames(0.04f);
    EXPECT_EQ(Plays("Creak"), 1);
    Frames(0.3f);
    EXPECT_EQ(Plays("Creak"), 2);
}

TEST_F(Telescope, RunningIntoTheBorderPushesBackOnceAndHoldsDownwardMovesForFiveSeconds)
{
    Build();
    // A strip of the panorama above the clip window; moving down brings it in.
    auto border = Box("Border", {400.0f, 400.0f}, {200.0f, 80.0f}, m_Panorama);
    Refer(m_Telescope, "Border widget", border);
    Start();
    m_Telescope->StartMove();
    m_Input->pointer = kTelescopeCentre - vec2(0.0f, 300.0f);
    auto overlap = [&] {
        return border->GetGlobalPosition().y + 80.0f - m_Clip->GetGlobalPosition().y;
    };
    float depthAtPush = 0.0f;
    while (MinigameLogOf("Move out of border").empty()) {
        depthAtPush = overlap() + 500.0f * kTelescopeFrame;
        m_Map->Update(kTelescopeFrame);
        ASSERT_LT(depthAtPush, 40.0f);
    }
    EXPECT_GE(depthAtPush, 20.0f);
    Frames(2.0f);
    EXPECT_NEAR(overlap(), 1.0f, 1e-2f) << "pushed back to a one-unit overlap, and held there";
    EXPECT_EQ(MinigameLogOf("Move out of border").size(), 1u);
    Frames(3.2f);
    EXPECT_EQ(MinigameLogOf("Move out of border").size(), 2u) << "after five seconds it runs in again";

    m_Telescope->RemoveTelescopeBorder();
    const float y = m_Panorama->GetGlobalPosition().y;
    Frames(0.5f);
    EXPECT_GT(m_Panorama->GetGlobalPosition().y, y + 200.0f) << "no border holds the view any more";
}

TEST_F(Telescope, UnitsPerPixelAreTheSceneSizeOverItsViewport)
{
    Build();
    m_Scene->SetViewportSize({512.0f, 384.0f});
    EXPECT_EQ(m_Telescope->GetViewScale(), vec2(2.0f, 2.0f));
    m_Scene->SetViewportSize({1024.0f, 768.0f});
    EXPECT_EQ(m_Telescope->GetViewScale(), vec2(2.0f, 2.0f)) << "kept once found";
    EXPECT_EQ(m_Telescope->GetPanoramaRect().x1 - m_Telescope->GetPanoramaRect().x0, 4000.0f);

    auto lone = CHierarchy::Create(false);
    m_OtherMaps.push_back(lone);
    auto telescope = std::dynamic_pointer_cast<CTelescopeMinigame>(
        lone->CreateObject("Lone", CTelescopeMinigame::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(telescope);
    EXPECT_EQ(telescope->GetViewScale(), vec2(1.0f, 1.0f)) << "a map without a scene";
    EXPECT_EQ(telescope->GetTelescopeCenter(), kTelescopeCentre);
}

TEST_F(Telescope, TheFilterAndTheBackSwitcherFollowTheMoveModeOnlyWhenItChanges)
{
    Build();
    auto stop = Box("StopPanel", {}, {10.0f, 10.0f}, m_Scene);
    Refer(m_Telescope, "Telescope stop moving panel", stop);
    Start();
    EXPECT_TRUE(stop->IsNoInput());
    stop->OnClick(CLICK_LEFT, {});
    EXPECT_TRUE(m_Telescope->IsMoving());
    EXPECT_FALSE(stop->IsNoInput());
    Frames(0.5f);
    EXPECT_EQ(MinigameLogOf("block CWidget"), Log{"block CWidget 1"}) << "applied once, not every frame";
    stop->OnClick(CLICK_LEFT, {});
    EXPECT_FALSE(m_Telescope->IsMoving());
    EXPECT_EQ(MinigameLogOf("clear"), Log{"clear 1"});
    EXPECT_FALSE(m_Panel->IsNoInput());
}

TEST_F(Telescope, SwitchingViewsFadesTheNewInAndTheOldOutAndTheSameViewDoesNothing)
{
    Build();
    std::shared_ptr<CPanel> groups[3];
    for (int i = 0; i < 3; ++i) {
        groups[i] = Box("Group" + std::to_string(i), {}, {1.0f, 1.0f}, m_Scene);
        const char* fields[] = {"Close view group", "Middle view group", "Far view group"};
        Refer(m_Telescope, fields[i], groups[i]);
    }
    Start();
    EXPECT_EQ(m_Telescope->GetCurrentFocus(), 1u);
    EXPECT_FALSE(groups[0]->IsVisibleFlagSet());
    EXPECT_TRUE(groups[1]->IsVisibleFlagSet());
    EXPECT_EQ(groups[1]->GetColor().a, 1.0f);
    EXPECT_FALSE(groups[2]->IsVisibleFlagSet());

    const size_t movers = m_Telescope->GetPendingMoverCount();
    m_Telescope->SwitchToView(1);
    EXPECT_EQ(m_Telescope->GetPendingMoverCount(), movers);

    m_Telescope->SwitchToView(2);
    EXPECT_EQ(m_Telescope->GetCurrentFocus(), 2u);
    EXPECT_TRUE(groups[2]->IsVisibleFlagSet());
    EXPECT_FALSE(groups[0]->IsVisibleFlagSet()) << "the third stays hidden";
    Frames(0.25f);
    EXPECT_EQ(groups[1]->GetColor().a, 1.0f) << "the old view waits 0.3 s";
    Frames(1.0f);
    EXPECT_EQ(groups[1]->GetColor().a, 0.0f);
    EXPECT_EQ(groups[2]->GetColor().a, 1.0f);
}

TEST_F(Telescope, InTouchModeDragsSteerAndStartStopMoveDoesNothing)
{
    auto touch = std::make_shared<CTouchMinigameInput>();
    m_Input = touch;
    MeskServices().m_Input = touch;
    Build();
    Start();
    EXPECT_TRUE(m_Telescope->IsDragMode());
    m_Telescope->StartStopMove();
    EXPECT_FALSE(m_Telescope->IsMoving());

    SDragGestureEventInfo info;
    info.position = {300.0f, 300.0f};
    m_Panel->OnDragStart(info);
    EXPECT_TRUE(m_Telescope->IsMoving());
    info.position = {300.0f, 600.0f};
    m_Panel->OnDragUpdate(info);
    const vec2 before = m_Panorama->GetGlobalPosition();
    m_Map->Update(0.1f);
    EXPECT_NEAR(m_Panorama->GetGlobalPosition().y - before.y, -50.0f, 1e-3f) << "away from the drag";
    m_Panel->OnDragEnd(info);
    EXPECT_FALSE(m_Telescope->IsMoving());
}

TEST_F(Telescope, SkippingToAControlPointBringsItToTheAreasCentre)
{
    Build();
    Start();
    m_Telescope->SkipToControlPoint1();
    EXPECT_EQ(m_Point->GetGlobalPosition(), kTelescopeCentre);
    m_Telescope->SkipToControlPoint(6);
    EXPECT_EQ(m_Point->GetGlobalPosition(), kTelescopeCentre);
}

TEST_F(Telescope, APointerRestingOnAControlPointLeavesBothPanelsToItAndATapClicksIt)
{
    Build();
    auto stop = Box("StopPanel", {}, {10.0f, 10.0f}, m_Scene);
    Refer(m_Telescope, "Telescope stop moving panel", stop);
    m_Point->SetPosition({1000.0f, 1000.0f});
    m_Point->SetWidth(40.0f);
    m_Point->SetHeight(40.0f);
    m_Point->ConnectTrigger("OnClick", Make<CLoggingAction>("PointClicked"), "Note");
    Start();
    m_Telescope->StartMove();
    m_Input->pointer = kTelescopeCentre + vec2(10.0f, 10.0f);
    m_Map->Update(kTelescopeFrame);
    EXPECT_TRUE(m_Panel->IsNoInput());
    EXPECT_TRUE(stop->IsNoInput()) << "the control point takes the click";
    EXPECT_TRUE(m_Telescope->IsMoving());

    m_Telescope->OnMovePanelTap(kTelescopeCentre + vec2(300.0f, 0.0f));
    EXPECT_TRUE(MinigameLogOf("PointClicked").empty()) << "outside the control area";
    m_Telescope->OnMovePanelTap(kTelescopeCentre + vec2(10.0f, 10.0f));
    EXPECT_EQ(MinigameLogOf("PointClicked"), Log{"PointClicked"});
}

// The telescope as a player meets it on a mouse device: entering the room
// starts it, a click through the input queue on the moving panel starts the
// panning, the pointer steers, and a second click stops it.
class TelescopePlay : public MinigamePlayTest
{
protected:
    // The panorama as above; the moving panel (and the stop panel when
    // asked) cover the screen.
    void Build(bool withStopPanel)
    {
        auto telescope = Make<CTelescopeMinigame>("Telescope", m_Scene);
        auto panorama = Box("Panorama", {}, {2000.0f, 2000.0f});
        auto clip = Box("Clip", kTelescopeCentre - vec2(500.0f, 500.0f), {1000.0f, 1000.0f});
        auto area = Box("Area", kTelescopeCentre - vec2(50.0f, 50.0f), {100.0f, 100.0f});
        auto panel = Make<CMinigameObject>("MovingPanel", m_Scene);
        panel->SetWidth(1024.0f);
        panel->SetHeight(768.0f);
        Refer(telescope, "Panorama group", panorama);
        Refer(telescope, "Close clip window", clip);
        Refer(telescope, "Control Area", area);
        Refer(telescope, "Telescope moving panel", panel);
        if (withStopPanel)
            Refer(telescope, "Telescope stop moving panel", Box("StopPanel", {}, {1024.0f, 768.0f}));
        // Above both panels, beside the centre.
        Box("Other", kOtherCorner, {20.0f, 20.0f});
        telescope->FindProperty("Panorama size", "")->SetVec2({2000.0f, 2000.0f});
        WireRoom(telescope);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
    }
    // Ten pixels right of and below the centre.
    static constexpr vec2 kOtherCorner{522.0f, 394.0f};

    std::shared_ptr<CPanel> Box(const std::string& name, const vec2& position, const vec2& size)
    {
        auto box = Make<CPanel>(name, m_Scene);
        box->SetPosition(position);
        box->SetWidth(size.x);
        box->SetHeight(size.y);
        return box;
    }
    std::shared_ptr<CTelescopeMinigame> Telescope() const { return Find<CTelescopeMinigame>("Scene.Telescope"); }
    // The location left as the project's map switch leaves it: the map
    // settled and stopped, and the whole widget filter emptied.
    void LeaveThroughMapSwitch()
    {
        LeaveToSave();
        IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
        ASSERT_TRUE(filter);
        filter->ClearAll();
    }
    vec2 PanoramaAt() const { return Find<CPanel>("Scene.Panorama")->GetGlobalPosition(); }
    // A click starts the panning, the pointer steers, a second click stops
    // it; the panels' wiring is stored with the game.
    void ClickOnClickOff()
    {
        ASSERT_TRUE(Telescope()->IsActive());
        const vec2 centred = PanoramaAt();
        const vec2 aside = kTelescopeCentre + vec2(150.0f, 0.0f);
        Click(aside);
        EXPECT_TRUE(Telescope()->IsMoving());
        Frames(10);
        EXPECT_LT(PanoramaAt().x, centred.x) << "the view pans away from the pointer";

        Click(aside);
        EXPECT_FALSE(Telescope()->IsMoving());
        const vec2 stopped = PanoramaAt();
        Frames(10);
        EXPECT_EQ(PanoramaAt(), stopped);

        SaveAndLoad();
        Enter();
        Click(aside);
        EXPECT_TRUE(Telescope()->IsMoving());
        Click(aside);
        EXPECT_FALSE(Telescope()->IsMoving());
    }
};

TEST_F(TelescopePlay, AClickOnTheStopPanelStopsThePanning)
{
    Build(true);
    ClickOnClickOff();
}

// While the view pans only the stop panel takes input, also when the
// location was left and entered again in the middle of the panning, and when
// the whole filter was emptied while the pointer rests near the centre, where
// the view pans slowly: a click on a widget above the stop panel reaches the
// stop panel and stops the panning.
TEST_F(TelescopePlay, WhileTheViewPansOnlyTheStopPanelTakesClicksAlsoAfterTheFilterWasEmptied)
{
    enum class EMidPan { Nothing, Reentry, FilterEmptied };
    for (const EMidPan midPan : {EMidPan::Nothing, EMidPan::Reentry, EMidPan::FilterEmptied}) {
        SCOPED_TRACE(static_cast<int>(midPan));
        StartOver();
        Build(true);
        ASSERT_TRUE(Telescope()->IsActive());
        Click(kTelescopeCentre + vec2(150.0f, 0.0f));
        ASSERT_TRUE(Telescope()->IsMoving());
        const vec2 onOther = kOtherCorner + vec2(10.0f, 10.0f);
        MouseMove(onOther);
        Frames(5);
        IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
        ASSERT_TRUE(filter);
        if (midPan == EMidPan::Reentry) {
            LeaveThroughMapSwitch();
            Enter();
            ASSERT_TRUE(Telescope()->IsMoving());
        } else if (midPan == EMidPan::FilterEmptied) {
            filter->ClearAll();
        }
        Frames(5);
        EXPECT_FALSE(filter->IsObjectAllowed(Find<CPanel>("Scene.Other")));
        EXPECT_TRUE(filter->IsObjectAllowed(Find<CPanel>("Scene.StopPanel")));
        Click(onOther);
        EXPECT_FALSE(Telescope()->IsMoving());
        Frames(2);
        EXPECT_TRUE(filter->IsObjectAllowed(Find<CPanel>("Scene.Other"))) << "the level goes with the panning";
    }
}

// The moving panel alone both starts and stops the panning.
TEST_F(TelescopePlay, WithoutAStopPanelTheMovingPanelsSecondClickStopsThePanning)
{
    Build(false);
    ClickOnClickOff();
}

class CTouchSource : public FakeSource
{
public:
    int32_t GetCapabilities() override { return INPUT_CAPABILITY_MOUSE | INPUT_CAPABILITY_TOUCH; }
};

// On a touch device the drag on the moving panel steers like a joystick:
// the view pans away from where the finger went, and lifting it stops.
TEST_F(TelescopePlay, OnATouchDeviceAFingerDraggedOnTheMovingPanelSteersUntilItLifts)
{
    m_PlaySource = std::make_shared<CTouchSource>();
    Build(true);
    ASSERT_TRUE(Telescope()->IsActive());
    ASSERT_TRUE(Telescope()->IsDragMode());
    const vec2 centred = PanoramaAt();
    TouchDrag(Line({300.0f, 300.0f}, {300.0f, 560.0f}, 13));
    EXPECT_LT(PanoramaAt().y, centred.y) << "the view pans away from the drag";
    EXPECT_NEAR(PanoramaAt().x, centred.x, 1e-3f);
    EXPECT_FALSE(Telescope()->IsMoving()) << "lifting the finger stops";
    const vec2 stopped = PanoramaAt();
    Frames(10);
    EXPECT_EQ(PanoramaAt(), stopped);
}

// The player starts the panning with a click, steers with the pointer over
// time, and finds control point 1, whose action finishes the telescope.
const bool kTelescopePlayed = AddBoardPlay({
    "Telescope",
    [](BoardPlayTest& t) {
        auto telescope = t.Make<CTelescopeMinigame>("Telescope", t.Scene());
        ASSERT_TRUE(telescope);
        auto panorama = t.Placed<CPanel>("Panorama", t.Scene(), {}, {2000.0f, 2000.0f});
        auto clip = t.Placed<CPanel>("Clip", t.Scene(), kTelescopeCentre - vec2(500.0f, 500.0f), {1000.0f, 1000.0f});
        auto area = t.Placed<CPanel>("Area", t.Scene(), kTelescopeCentre - vec2(50.0f, 50.0f), {100.0f, 100.0f});
        auto point = t.Placed<CPanel>("Point1", panorama, {1200.0f, 1000.0f}, {10.0f, 10.0f});
        auto panel = t.Placed<CMinigameObject>("MovingPanel", t.Scene(), {}, {1024.0f, 768.0f});
        t.Refer(telescope, "Panorama group", panorama);
        t.Refer(telescope, "Close clip window", clip);
        t.Refer(telescope, "Control Area", area);
        t.Refer(telescope, "Control point 1", point);
        t.Refer(telescope, "Telescope moving panel", panel);
        t.Refer(telescope, "Telescope stop moving panel", t.Placed<CPanel>("StopPanel", t.Scene(), {}, {1024.0f, 768.0f}));
        telescope->FindProperty("Panorama size", "")->SetVec2({2000.0f, 2000.0f});
        t.Refer(t.Make<CFinishMinigameAction>("OnFoundCtrlPoint_1_Finish", telescope), "Target", telescope);
        t.ListActions(telescope, {"OnFoundCtrlPoint_1", "OnFinished"});
        t.WireRoom(telescope);
    },
    {"Scene.Telescope"},
    [](BoardPlayTest& t) {
        const vec2 right = kTelescopeCentre + vec2(300.0f, 0.0f);
        // The pointer moved a little, then held while the view pans.
        auto steer = [&t](const char* what, vec2 at) {
            Kelvo::Test::SPlayStep step{what, [&t, at] { t.MouseMove(at); }};
            step.waitFrames = 6;
            return step;
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            {"the panning started", [&t, right] { t.Click(right); }},
            steer("panning right", right + vec2(0.0f, 1.0f)),
            steer("panning right", right),
            steer("panning right", right + vec2(0.0f, 1.0f)),
            steer("panning right", right),
            steer("panning right", right + vec2(0.0f, 1.0f)),
            steer("panning right", right),
        };
    },
    [](BoardPlayTest& t) {
        auto telescope = t.At<CTelescopeMinigame>("Scene.Telescope");
        ASSERT_TRUE(telescope);
        EXPECT_TRUE(telescope->IsFinished());
        EXPECT_FALSE(telescope->IsMoving());
        EXPECT_EQ(MinigameLogOf("OnFoundCtrlPoint"), Log{"OnFoundCtrlPoint"});
    },
});

} // namespace
} // namespace Kelvo::test
