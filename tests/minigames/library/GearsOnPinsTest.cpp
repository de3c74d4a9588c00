// Gears on pins: the meshing, the drive with its radius ratios and jams,
// the win, the skip and the lock action; and the gear handling: drops on
// pins with masks and clearances, put-down areas, swaps, the cursor and the
// gestures a gear takes.
#include "minigames/library/gears_on_pins/Gear2Object.h"
#include "minigames/library/gears_on_pins/Gear2PinAndArea.h"
#include "minigames/library/gears_on_pins/Gears2ChangeGearLockedAction.h"
#include "minigames/library/gears_on_pins/Gears2Minigame.h"

#include "core/engine/interface/MeskServices.h"
#include "effects/particles/ParticleEffect2D.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/PlayScript.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kPinsFrame = 1.0f / 60.0f;

// Logs "track <name>" when a pushed-off gear is handed to the pointer.
class CTrackingInputManager : public CRecordingInputManager
{
public:
    bool StartTracking(std::shared_ptr<CWidget> widget) override
    {
        MinigameLog().push_back("track " + (widget ? widget->GetName() : std::string("none")));
        return CRecordingInputManager::StartTracking(widget);
    }
};

class GearsOnPins : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        ASSERT_TRUE(m_Library);
        m_Input->widgets = m_Tracking;
        m_Puzzle = Make<CGears2Minigame>("Gears", m_Scene);
        ASSERT_TRUE(m_Puzzle);
        ListActions(m_Puzzle, {"OnFinished"});
        // Scene and screen units are the same here.
        ASSERT_EQ(m_Scene->SceneToScreen(vec2(90, 40)), vec2(90, 40));
    }
    void TearDown() override
    {
        MinigameTest::TearDown();
        m_Library.reset();
    }

    std::shared_ptr<CGear2Pin> Pin(const std::string& name, float x, float y)
    {
        auto pin = Make<CGear2Pin>(name, m_Puzzle);
        pin->SetGlobalPosition(vec2(x, y));
        ListActions(pin, {"OnGearAttached", "OnGearDetached"});
        return pin;
    }
    std::shared_ptr<CGear2Object> Gear(const std::string& name, float x, float y, float radius, float speed = 0.0f,
                                       bool locked = false)
    {
        auto gear = Make<CGear2Object>(name, m_Puzzle);
        gear->SetGlobalPosition(vec2(x, y));
        SetLibraryField(gear, "Radius", std::to_string(radius));
        SetLibraryField(gear, "Rotation Speed", std::to_string(speed));
        SetLibraryField(gear, "Gear Locked", locked ? "true" : "false");
        ListActions(gear, {"OnAttachFailed"});
        return gear;
    }
    // A locked motor of the speed on a pin of its own.
    std::shared_ptr<CGear2Object> Motor(const std::string& name, float x, float y, float radius, float speed)
    {
        Pin(name + "Pin", x, y);
        return Gear(name, x, y, radius, speed, true);
    }
    // A loose gear on a pin of its own.
    std::shared_ptr<CGear2Object> Idler(const std::string& name, float x, float y, float radius)
    {
        Pin(name + "Pin", x, y);
        return Gear(name, x, y, radius);
    }
    void LoadAndStart()
    {
        m_Puzzle->OnLoad();
        m_Puzzle->StartMinigame();
        ASSERT_TRUE(m_Puzzle->IsActive());
        TakeMinigameLog();
    }
    // The rotations after one frame of dt.
    std::vector<float> TurnsAfter(const std::vector<std::shared_ptr<CGear2Object>>& gears, float seconds)
    {
        std::vector<float> before;
        for (const auto& gear : gears)
            before.push_back(gear->GetRotation());
        m_Puzzle->Update(seconds);
        std::vector<float> turns;
        for (size_t i = 0; i < gears.size(); ++i)
            turns.push_back(gears[i]->GetRotation() - before[i]);
        return turns;
    }
    static int CountOf(const Log& log, const std::string& entry)
    {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    static SGrabGestureEventInfo Grab(const vec2& at, int32_t step, int32_t source = GESTURE_TARGET_MOUSE)
    {
        SGrabGestureEventInfo info;
        info.kind = GESTURE_GRAB;
        info.targetCode = source;
        info.position = at;
        info.grabStep = step;
        return info;
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CTrackingInputManager> m_Tracking = std::make_shared<CTrackingInputManager>();
    std::shared_ptr<CGears2Minigame> m_Puzzle;
};

// ---- the drive ----

TEST_F(GearsOnPins, MeshingGearsTurnTheOtherWayScaledByTheirRadii)
{
    auto motor = Motor("Motor", 0, 0, 50, 1.0f);
    auto a = Idler("A", 70, 0, 25);
    auto b = Idler("B", 140, 0, 50);
    LoadAndStart();
    const std::vector<float> turns = TurnsAfter({motor, a, b}, 0.5f);
    EXPECT_NEAR(turns[0], 0.5f, 1e-5f);
    EXPECT_NEAR(turns[1], -1.0f, 1e-5f) << "radius 25 beside radius 50: -2 rad/s";
    EXPECT_NEAR(turns[2], 0.5f, 1e-5f) << "two meshes on: the motor's way again";
    EXPECT_EQ(m_Puzzle->GetDrivers().size(), 1u);
}

TEST_F(GearsOnPins, AJammedGroupStandsStillAndOtherGroupsStillTurn)
{
    struct SCase
    {
        const char* what;
        bool secondMotor;
    };
    for (const SCase& c : {SCase{"a triangle with a motor", false}, SCase{"two motors meshing", true}}) {
        SCOPED_TRACE(c.what);
        StartOver();
        m_Input->widgets = m_Tracking;
        auto motor = Motor("Motor", 0, 0, 50, 1.0f);
        auto b = c.secondMotor ? Motor("Second", 80, 0, 50, 1.0f) : Idler("B", 80, 0, 50);
        auto top = c.secondMotor ? Idler("Top", 40, 300, 50) : Idler("Top", 40, 69.282f, 50);
        // A group of its own elsewhere keeps turning.
        auto far = Motor("Far", 1000, 0, 50, 2.0f);
        auto farIdler = Idler("FarIdler", 1090, 0, 50);
        LoadAndStart();
        const std::vector<float> turns = TurnsAfter({motor, b, top, far, farIdler}, 0.5f);
        EXPECT_EQ(turns[0], 0.0f);
        EXPECT_EQ(turns[1], 0.0f);
        EXPECT_EQ(turns[2], 0.0f);
        EXPECT_NEAR(turns[3], 1.0f, 1e-5f);
        EXPECT_NEAR(turns[4], -1.0f, 1e-5f);
    }
}

TEST_F(GearsOnPins, AFrameOfNoTimeTurnsNothingAndCannotWin)
{
    auto motor = Motor("Motor", 0, 0, 50, 1.0f);
    auto idler = Idler("Idler", 90, 0, 50);
    AppendLibraryReference(m_Puzzle, "Finish Gears", idler);
    LoadAndStart();
    EXPECT_EQ(TurnsAfter({motor, idler}, 0.0f), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_FALSE(m_Puzzle->IsFinished());
    m_Puzzle->Update(kPinsFrame);
    EXPECT_TRUE(m_Puzzle->IsFinished());
}

TEST_F(GearsOnPins, AGearWithoutRadiusMeshesWithNothing)
{
    auto motor = Motor("Motor", 0, 0, 50, 1.0f);
    auto flat = Idler("Flat", 10, 0, 0);
    auto idler = Idler("Idler", 90, 0, 50);
    LoadAndStart();
    EXPECT_TRUE(flat->GetNeighbours().empty());
    ASSERT_EQ(motor->GetNeighbours().size(), 1u);
    EXPECT_EQ(motor->GetNeighbours()[0], idler);
    const std::vector<float> turns = TurnsAfter({motor, flat, idler}, 0.5f);
    EXPECT_EQ(turns[1], 0.0f);
    EXPECT_NEAR(turns[2], -0.5f, 1e-5f);
}

TEST_F(GearsOnPins, AStepTooSmallForAFloatStillEndsTheDriveRoundACycle)
{
    // A ring of four meshing gears; the motor's step underflows to 0, which
    // must not leave the gears looking unreached.
    auto motor = Motor("Motor", 0, 0, 50, 1.0f);
    SetLibraryField(motor, "Rotation Speed", "1e-30");
    auto a = Idler("A", 80, 0, 50);
    auto b = Idler("B", 80, 80, 50);
    auto c = Idler("C", 0, 80, 50);
    AppendLibraryReference(m_Puzzle, "Finish Gears", b);
    LoadAndStart();
    ASSERT_EQ(motor->GetNeighbours().size(), 2u);
    const std::vector<float> turns = TurnsAfter({motor, a, b, c}, 1e-20f);
    for (float turn : turns)
        EXPECT_EQ(turn, 0.0f);
    EXPECT_TRUE(m_Puzzle->IsFinished()) << "the group was reached, so its gears count as turning";
}

TEST_F(GearsOnPins, TheWinLocksEveryGearAndMotorsGoOnTurning)
{
    auto motor = Motor("Motor", 0, 0, 50, 1.0f);
    auto idler = Idler("Idler", 90, 0, 50);
    auto loose = Gear("Loose", 500, 500, 50);
    AppendLibraryReference(m_Puzzle, "Finish Gears", idler);
    LoadAndStart();
    m_Puzzle->Update(kPinsFrame);
    EXPECT_TRUE(m_Puzzle->IsFinished());
    for (const auto& gear : {motor, idler, loose})
        EXPECT_TRUE(gear->IsLocked()) << gear->GetName();
    const std::vector<float> turns = TurnsAfter({motor, idler}, 0.5f);
    EXPECT_NEAR(turns[1], -0.5f, 1e-5f);
    EXPECT_EQ(CountOf(TakeMinigameLog(), "OnFinished"), 1);
}

TEST_F(GearsOnPins, AHeldFinishGearBlocksTheWin)
{
    Motor("Motor", 0, 0, 50, 1.0f);
    auto idler = Idler("Idler", 90, 0, 50);
    AppendLibraryReference(m_Puzzle, "Finish Gears", idler);
    LoadAndStart();
    SGrabGestureEventInfo grab = Grab(vec2(90, 0), GRAB_STEP_SECOND_TAP);
    idler->HandleGrabStart(grab);
    ASSERT_TRUE(idler->IsHeld());
    m_Puzzle->Update(kPinsFrame);
    EXPECT_FALSE(m_Puzzle->IsFinished());
}

TEST_F(GearsOnPins, TheLockActionChangesOnlyTheFlag)
{
    auto gear = Idler("Gear", 0, 0, 50);
    LoadAndStart();
    auto action = Make<CGears2MGChangeGearLockedAction>("Lock", m_Puzzle);
    SetLibraryField(action, "Value", "true");
    EXPECT_FALSE(action->Execute()) << "no target";
    EXPECT_FALSE(gear->IsLocked());
    Refer(action, "Target", gear);
    EXPECT_TRUE(action->Execute());
    EXPECT_TRUE(gear->IsLocked());
    EXPECT_TRUE(m_Puzzle->GetDrivers().empty());
}

TEST_F(GearsOnPins, ASkipPutsGearsOnTheirSkipPinsAndFinishes)
{
    Motor("Motor", 0, 0, 50, 1.0f);
    auto target = Pin("Target", 90, 0);
    auto gear = Gear("Gear", 400, 400, 50);
    auto stays = Gear("Stays", 600, 600, 50);
    Refer(gear, "Skip Attach Pin", target);
    LoadAndStart();
    m_Puzzle->SkipMinigame();
    EXPECT_EQ(gear->GetGlobalPosition(), vec2(90, 0));
    EXPECT_EQ(gear->GetAttachedPin(), target);
    EXPECT_EQ(stays->GetGlobalPosition(), vec2(600, 600));
    EXPECT_TRUE(m_Puzzle->IsFinished());
    EXPECT_TRUE(gear->IsLocked());
    const Log log = TakeMinigameLog();
    EXPECT_EQ(CountOf(log, "OnGearAttached"), 1);
    EXPECT_EQ(CountOf(log, "OnFinished"), 1);
}

TEST_F(GearsOnPins, LoadingPutsGearsLyingNearAPinOnIt)
{
    auto pin = Pin("Pin", 100, 100);
    auto near = Gear("Near", 103, 103, 50);
    auto off = Gear("Off", 104, 104, 50);
    m_Puzzle->OnLoad();
    EXPECT_EQ(near->GetAttachedPin(), pin);
    EXPECT_EQ(near->GetGlobalPosition(), vec2(100, 100));
    EXPECT_FALSE(off->GetAttachedPin()) << "5.66 away is too far";
    EXPECT_TRUE(TakeMinigameLog().empty()) << "no event at load";
}

// ---- dropping on pins ----

TEST_F(GearsOnPins, AGearGrabbedOntoAFreePinMeshesAndTheNextFrameWins)
{
    auto motor = Motor("M", 0, 0, 50, 1.0f);
    auto b = Pin("B", 90, 0);
    auto gear = Gear("G", 300, 300, 50);
    AppendLibraryReference(m_Puzzle, "Finish Gears", gear);
    LoadAndStart();

    SGrabGestureEventInfo grab = Grab(vec2(300, 300), GRAB_STEP_SECOND_TAP);
    gear->HandleGrabStart(grab);
    EXPECT_EQ(grab.grabOffset, vec2(0, 0));
    grab = Grab(vec2(90, 0), GRAB_STEP_DRAGGING);
    gear->HandleGrabUpdate(grab);
    EXPECT_EQ(gear->GetGlobalPosition(), vec2(90, 0));
    grab = Grab(vec2(90, 0), GRAB_STEP_DRAG_ENDED);
    gear->HandleGrabEnd(grab);
    EXPECT_FALSE(gear->IsHeld());
    EXPECT_EQ(gear->GetAttachedPin(), b);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnGearAttached"});

    const std::vector<float> turns = TurnsAfter({motor, gear}, kPinsFrame);
    EXPECT_TRUE(m_Puzzle->IsFinished());
    EXPECT_NEAR(turns[1], -kPinsFrame, 1e-6f);
    for (const auto& piece : m_Puzzle->GetGears())
        EXPECT_TRUE(piece->IsLocked());
    m_Puzzle->Update(kPinsFrame);
    EXPECT_EQ(CountOf(TakeMinigameLog(), "OnFinished"), 1);
}

TEST_F(GearsOnPins, DropsOnPinsFollowMasksAndClearances)
{
    struct SCase
    {
        const char* what;
        float pinX;
        int gearMask;
        float otherPinX; // another empty pin; 0 for none
        bool attaches;
    };
    const SCase cases[] = {
        {"a free pin 90 from an attached gear", 90, 1, 0, true},
        {"a gear of another kind", 90, 2, 0, false},
        {"60 apart: overlapping more than a quarter radius", 60, 1, 0, false},
        {"another pin under the gear", 300, 1, 340, false},
        {"another pin beyond the radius", 300, 1, 360, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        m_Input->widgets = m_Tracking;
        Idler("Fixed", 0, 0, 50);
        auto target = Pin("Target", c.pinX, 0);
        if (c.otherPinX != 0.0f)
            Pin("Other", c.otherPinX, 0);
        auto gear = Gear("G", 500, 500, 50);
        SetLibraryField(gear, "Gear Bit Mask", std::to_string(c.gearMask));
        LoadAndStart();
        EXPECT_EQ(m_Puzzle->TryAttachGear(gear, vec2(c.pinX, 0), nullptr), c.attaches);
        EXPECT_EQ(gear->GetAttachedPin() == target, c.attaches);
        EXPECT_EQ(CountOf(TakeMinigameLog(), "OnAttachFailed"), c.attaches ? 0 : 1);
    }
}

TEST_F(GearsOnPins, ADropAfterAMoveThatFindsNoPlaceGoesBack)
{
    auto home = Pin("Home", 0, 0);
    auto gear = Gear("G", 0, 0, 50);
    LoadAndStart();
    ASSERT_EQ(gear->GetAttachedPin(), home);
    SGrabGestureEventInfo grab = Grab(vec2(0, 0), GRAB_STEP_SECOND_TAP);
    gear->HandleGrabStart(grab);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnGearDetached"});
    grab = Grab(vec2(700, 0), GRAB_STEP_DRAGGING);
    gear->HandleGrabUpdate(grab);
    grab = Grab(vec2(700, 0), GRAB_STEP_DRAG_ENDED);
    gear->HandleGrabEnd(grab);
    EXPECT_EQ(gear->GetGlobalPosition(), vec2(0, 0));
    EXPECT_EQ(gear->GetAttachedPin(), home);
    EXPECT_FALSE(gear->IsHeld());
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnAttachFailed", "OnAttachFailed", "OnGearAttached"}))
        << "no pin, no area, back on its pin";
}

TEST_F(GearsOnPins, AGrabWithoutMovementThatFindsNoPlaceKeepsTheGearInTheHand)
{
    auto gear = Gear("G", 0, 0, 50);
    LoadAndStart();
    SGrabGestureEventInfo grab = Grab(vec2(0, 0), GRAB_STEP_SECOND_TAP);
    gear->HandleGrabStart(grab);
    grab = Grab(vec2(400, 0), GRAB_STEP_SECOND_TAP);
    gear->HandleGrabEnd(grab);
    EXPECT_TRUE(gear->IsHeld());
    EXPECT_TRUE(grab.keepGrabbing);
    // A right click puts it down wherever an area is, or leaves it.
    gear->OnMouseButtonDown(2);
    EXPECT_FALSE(gear->IsHeld());
}

TEST_F(GearsOnPins, AnUnmovedDropOnAnOccupiedPinHandsTheOccupantToThePointer)
{
    auto from = Pin("From", 0, 0);
    auto to = Pin("To", 300, 0);
    auto mover = Gear("Mover", 0, 0, 50);
    auto occupant = Gear("Occupant", 300, 0, 50);
    LoadAndStart();
    ASSERT_EQ(occupant->GetAttachedPin(), to);
    SGrabGestureEventInfo grab = Grab(vec2(0, 0), GRAB_STEP_SECOND_TAP);
    mover->HandleGrabStart(grab);
    grab = Grab(vec2(300, 0), GRAB_STEP_SECOND_TAP);
    mover->HandleGrabEnd(grab);
    EXPECT_EQ(mover->GetAttachedPin(), to);
    EXPECT_EQ(occupant->GetAttachedPin(), from) << "it takes the place the mover came from";
    EXPECT_TRUE(occupant->IsHandedOver());
    const Log log = TakeMinigameLog();
    EXPECT_EQ(CountOf(log, "track Occupant"), 1);
    EXPECT_EQ(CountOf(log, "OnGearAttached"), 1);

    // Its grab start keeps the return position it was handed.
    SGrabGestureEventInfo next = Grab(vec2(300, 0), GRAB_STEP_SECOND_TAP);
    occupant->HandleGrabStart(next);
    EXPECT_EQ(occupant->GetReturnPosition(), vec2(0, 0));
    EXPECT_FALSE(occupant->IsHandedOver());
}

TEST_F(GearsOnPins, AMovedDropOnAnOccupiedPinFails)
{
    Pin("To", 300, 0);
    auto mover = Gear("Mover", 0, 0, 50);
    auto occupant = Gear("Occupant", 300, 0, 50);
    LoadAndStart();
    EXPECT_FALSE(m_Puzzle->TryAttachGear(mover, vec2(300, 0), nullptr));
    EXPECT_EQ(CountOf(TakeMinigameLog(), "OnAttachFailed"), 1);
    EXPECT_TRUE(occupant->GetAttachedPin());
}

TEST_F(GearsOnPins, WithoutPinsADropMeasuresFromThePointAndLeavesThePin)
{
    SetLibraryField(m_Puzzle, "Use Pins", "false");
    auto pin = Pin("Pin", 0, 0);
    auto fixed = Gear("Fixed", 0, 0, 50);
    auto gear = Gear("G", 500, 0, 50);
    auto other = Gear("Other", 800, 0, 50);
    LoadAndStart();
    ASSERT_EQ(fixed->GetAttachedPin(), pin);
    EXPECT_FALSE(m_Puzzle->TryAttachGear(gear, vec2(60, 0), nullptr)) << "overlaps the gear on the pin";
    EXPECT_TRUE(m_Puzzle->TryAttachGear(gear, vec2(500, 0), nullptr));
    EXPECT_FALSE(gear->GetAttachedPin());
    EXPECT_TRUE(m_Puzzle->TryAttachGear(fixed, vec2(0, 0), nullptr)) << "any number of gears";
    EXPECT_FALSE(fixed->GetAttachedPin());
    EXPECT_FALSE(other->GetAttachedPin());
}

// ---- put-down areas ----

TEST_F(GearsOnPins, APutDownPullsTheGearInsideTheNearestArea)
{
    struct SCase
    {
        vec2 drop;
        bool force;
        bool placed;
        vec2 expected;
    };
    const SCase cases[] = {
        {vec2(480, 10), false, true, vec2(480, 10)},
        {vec2(590, 0), false, true, vec2(550, 0)},
        {vec2(640, -140), false, true, vec2(550, -50)},
        {vec2(700, 0), false, false, vec2(0, 0)},
        {vec2(2000, 0), true, true, vec2(550, 0)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drop.x << ", " << c.drop.y);
        StartOver();
        m_Input->widgets = m_Tracking;
        auto area = Make<CGear2PutDownArea>("Area", m_Puzzle);
        area->SetWidth(200);
        area->SetHeight(200);
        area->SetGlobalPosition(vec2(500, 0));
        auto far = Make<CGear2PutDownArea>("FarArea", m_Puzzle);
        far->SetWidth(200);
        far->SetHeight(200);
        far->SetGlobalPosition(vec2(-3000, 0));
        auto gear = Idler("G", 0, 0, 50);
        LoadAndStart();
        EXPECT_EQ(m_Puzzle->PutDownGear(gear, c.drop, c.force), c.placed);
        if (c.placed) {
            EXPECT_EQ(gear->GetGlobalPosition(), c.expected);
            EXPECT_FALSE(gear->GetAttachedPin());
        } else {
            EXPECT_EQ(gear->GetGlobalPosition(), vec2(0, 0));
            EXPECT_EQ(CountOf(TakeMinigameLog(), "OnAttachFailed"), 1);
        }
    }
}

TEST_F(GearsOnPins, AForcedPutDownWithoutAreasFails)
{
    auto gear = Gear("G", 0, 0, 50);
    LoadAndStart();
    EXPECT_FALSE(m_Puzzle->PutDownGear(gear, vec2(0, 0), true));
    EXPECT_EQ(TakeMinigameLog(), Log{"OnAttachFailed"});
}

// ---- the gear as a widget ----

TEST_F(GearsOnPins, OnlyAFreeGearOfAnActiveMinigameTakesGesturesAndShowsTheHand)
{
    auto gear = Gear("G", 0, 0, 50);
    auto locked = Gear("Locked", 200, 0, 50, 0.0f, true);
    GestureKindSet kinds;
    gear->GetExpectedGestures(kinds);
    EXPECT_TRUE(kinds.empty()) << "no minigame yet";
    LoadAndStart();
    gear->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, GestureKindSet{GESTURE_GRAB});
    kinds.clear();
    locked->GetExpectedGestures(kinds);
    EXPECT_TRUE(kinds.empty());

    gear->OnMouseEnter(nullptr, vec2(0, 0));
    locked->OnMouseEnter(nullptr, vec2(200, 0));
    gear->OnMouseLeave(nullptr, vec2(0, 0));
    const Log log = TakeMinigameLog();
    EXPECT_EQ(CountOf(log, "cursor 8 id 2"), 1);
    EXPECT_EQ(CountOf(log, "cursor 8 cleared"), 1);

    EXPECT_TRUE(gear->HitTest(49.0f, 0.0f));
    EXPECT_FALSE(gear->HitTest(50.0f, 0.0f));
}

TEST_F(GearsOnPins, ChangingTheSizeSetsTheRadius)
{
    auto gear = Gear("G", 0, 0, 50);
    SetLibraryField(gear, "Width", "80");
    SetLibraryField(gear, "Height", "120");
    EXPECT_FLOAT_EQ(gear->GetRadius(), 40.0f);
}

TEST_F(GearsOnPins, TheMapsTeardownReleasesThePieces)
{
    auto gear = Idler("G", 0, 0, 50);
    LoadAndStart();
    std::weak_ptr<CGear2Object> watched = gear;
    gear.reset();
    m_Map->Clear();
    EXPECT_TRUE(m_Puzzle->GetGears().empty());
    EXPECT_TRUE(watched.expired()) << "the minigame, still held, lets its pieces go";
}

TEST_F(GearsOnPins, ATouchGrabShowsTheScaledMarkerUntilTheGearMoves)
{
    auto marker = Make<CPanel>("Marker", m_Scene);
    marker->SetWidth(40);
    marker->SetHeight(20);
    marker->SetVisible(false);
    Refer(m_Puzzle, "Selection", marker);
    auto gear = Gear("G", 120, 30, 50);
    gear->SetWidth(80);
    gear->SetHeight(100);
    LoadAndStart();

    SGrabGestureEventInfo grab = Grab(vec2(120, 30), GRAB_STEP_SECOND_TAP, GESTURE_TARGET_TOUCH);
    gear->HandleGrabStart(grab);
    EXPECT_EQ(m_Puzzle->GetSelectedGear(), gear);
    EXPECT_TRUE(marker->IsVisibleFlagSet());
    EXPECT_EQ(marker->GetGlobalPosition(), gear->GetGlobalPosition());
    EXPECT_EQ(marker->GetScale(), vec2(2, 5));
    grab = Grab(vec2(130, 30), GRAB_STEP_DRAG_STARTED, GESTURE_TARGET_TOUCH);
    gear->HandleGrabUpdate(grab);
    EXPECT_FALSE(marker->IsVisibleFlagSet());
    EXPECT_EQ(m_Puzzle->GetSelectedGear(), gear) << "kept until the grab ends";
    grab = Grab(vec2(130, 30), GRAB_STEP_DRAG_ENDED, GESTURE_TARGET_TOUCH);
    gear->HandleGrabEnd(grab);
    EXPECT_FALSE(m_Puzzle->GetSelectedGear());

    // A mouse grab shows nothing.
    grab = Grab(vec2(120, 30), GRAB_STEP_SECOND_TAP);
    gear->HandleGrabStart(grab);
    EXPECT_FALSE(marker->IsVisibleFlagSet());
    EXPECT_FALSE(m_Puzzle->GetSelectedGear());
}

TEST_F(GearsOnPins, ADragDropsAtItsPointPlusItsOffset)
{
    Pin("From", 0, 0);
    auto to = Pin("To", 300, 0);
    auto gear = Gear("G", 0, 0, 50);
    LoadAndStart();
    SDragGestureEventInfo drag;
    drag.kind = GESTURE_DRAG;
    drag.position = vec2(0, 0);
    gear->HandleDragStart(drag);
    EXPECT_TRUE(gear->IsHeld());
    EXPECT_EQ(TakeMinigameLog(), Log{"OnGearDetached"});
    drag.position = vec2(290, -10);
    drag.grabOffset = vec2(10, 10);
    gear->HandleDragEnd(drag);
    EXPECT_FALSE(gear->IsHeld());
    EXPECT_EQ(gear->GetAttachedPin(), to);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnGearAttached"});

    // Nowhere to go: back to the pin it still names.
    gear->HandleDragStart(drag);
    drag.position = vec2(900, 900);
    gear->HandleDragCancel(drag);
    EXPECT_EQ(gear->GetGlobalPosition(), vec2(300, 0));
    EXPECT_EQ(gear->GetAttachedPin(), to);
}

TEST_F(GearsOnPins, EachStartGivesEveryGearACopyOfTheHighlight)
{
    auto highlight = Make<CParticleEffect2D>("Highlight", m_Scene);
    Refer(m_Puzzle, "Selected Gear Highlight", highlight);
    auto first = Gear("First", 0, 0, 50);
    auto second = Gear("Second", 200, 0, 50);
    LoadAndStart();
    for (const auto& gear : {first, second}) {
        std::vector<std::shared_ptr<CParticleEffect2D>> effects = CollectParticleEffects(gear);
        ASSERT_EQ(effects.size(), 1u) << gear->GetName();
        EXPECT_EQ(effects[0]->GetName(), CGear2Object::kSelectionFxName);
        EXPECT_EQ(effects[0]->GetPosition(), vec2(0, 0));
    }
}

TEST_F(GearsOnPins, AnEditorMapDrawsGearCirclesAndAreaOutlines)
{
    auto lines = std::make_shared<CDebugLineRenderer>();
    MeskServices().m_Renderer = lines;
    auto played = Gear("Played", 0, 0, 50);
    played->PrepareRender();
    EXPECT_TRUE(lines->m_Lines.empty()) << "a game map draws nothing";

    auto editor = CHierarchy::Create(true);
    m_OtherMaps.push_back(editor);
    auto scene = editor->CreateObject("Scene", CNonWideScene2D::GetStaticTypeInfo(), nullptr);
    auto gear = std::dynamic_pointer_cast<CGear2Object>(
        editor->CreateObject("Gear", CGear2Object::GetStaticTypeInfo(), scene));
    auto area = std::dynamic_pointer_cast<CGear2PutDownArea>(
        editor->CreateObject("Area", CGear2PutDownArea::GetStaticTypeInfo(), scene));
    ASSERT_TRUE(gear && area);
    gear->SetGlobalPosition(vec2(100, 100));
    gear->PrepareRender();
    ASSERT_EQ(lines->m_Lines.size(), 100u) << "two circles of 50 segments";
    EXPECT_NEAR(lines->m_Lines[0].from.x, 150.0f, 1e-3f);
    EXPECT_NEAR(lines->m_Lines[50].from.x, 137.5f, 1e-3f);
    EXPECT_NEAR(lines->m_Lines[49].to.x, 150.0f, 1e-3f) << "each circle closes";
    EXPECT_EQ(lines->m_Lines[0].colour, color(0.0f, 1.0f, 0.0f, 1.0f));
    lines->m_Lines.clear();
    area->SetWidth(40);
    area->SetHeight(20);
    area->SetGlobalPosition(vec2(10, 10));
    const vec2 centre = area->GetGlobalPosition();
    area->PrepareRender();
    ASSERT_EQ(lines->m_Lines.size(), 4u);
    EXPECT_EQ(lines->m_Lines[0].from, centre - vec2(20, 10));
    EXPECT_EQ(lines->m_Lines[1].to, centre + vec2(20, 10));
    MeskServices().m_Renderer.reset();
}

TEST_F(GearsOnPins, TheLockActionAfterLoadChangesHowAGroupIsDrivenButNotTheDrivers)
{
    struct SCase
    {
        const char* what;
        bool unlockMotor;
        bool lockSpinner;
        bool turns;
        bool wins;
    };
    const SCase cases[] = {
        {"as loaded", false, false, true, true},
        {"the motor unlocked: marked, not turned, still counting", true, false, false, true},
        {"a spinner locked into the group: a fixed motor that jams it", false, true, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        m_Input->widgets = m_Tracking;
        auto motor = Motor("Motor", 0, 0, 50, 1.0f);
        auto idler = Idler("Idler", 90, 0, 50);
        auto spinner = Idler("Spinner", 180, 0, 50);
        SetLibraryField(spinner, "Rotation Speed", "3");
        AppendLibraryReference(m_Puzzle, "Finish Gears", idler);
        LoadAndStart();
        auto action = Make<CGears2MGChangeGearLockedAction>("Lock", m_Puzzle);
        if (c.unlockMotor) {
            Refer(action, "Target", motor);
            SetLibraryField(action, "Value", "false");
            ASSERT_TRUE(action->Execute());
        }
        if (c.lockSpinner) {
            Refer(action, "Target", spinner);
            SetLibraryField(action, "Value", "true");
            ASSERT_TRUE(action->Execute());
        }
        EXPECT_EQ(m_Puzzle->GetDrivers().size(), 1u);
        const std::vector<float> turns = TurnsAfter({motor, idler}, 0.5f);
        EXPECT_EQ(turns[1] != 0.0f, c.turns);
        EXPECT_EQ(m_Puzzle->IsFinished(), c.wins);
    }
}

// With a touch screen a displaced gear goes where the dropped one came
// from, and gears take drags as well as grabs.
class CTouchInput : public CMinigameInput
{
public:
    bool HasTouch() override { return true; }
};

TEST_F(GearsOnPins, WithTouchAnUnmovedSwapSendsTheOccupantToTheDroppedGearsPlace)
{
    auto touch = std::make_shared<CTouchInput>();
    touch->widgets = m_Tracking;
    MeskServices().m_Input = touch;
    auto from = Pin("From", 0, 0);
    auto to = Pin("To", 300, 0);
    auto mover = Gear("Mover", 0, 0, 50);
    auto occupant = Gear("Occupant", 300, 0, 50);
    LoadAndStart();
    GestureKindSet kinds;
    mover->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_GRAB, GESTURE_DRAG}));

    SGrabGestureEventInfo grab = Grab(vec2(0, 0), GRAB_STEP_SECOND_TAP, GESTURE_TARGET_TOUCH);
    mover->HandleGrabStart(grab);
    grab = Grab(vec2(300, 0), GRAB_STEP_SECOND_TAP, GESTURE_TARGET_TOUCH);
    mover->HandleGrabEnd(grab);
    EXPECT_EQ(mover->GetAttachedPin(), to);
    EXPECT_EQ(occupant->GetAttachedPin(), from);
    EXPECT_EQ(occupant->GetGlobalPosition(), vec2(0, 0));
    const Log log = TakeMinigameLog();
    EXPECT_EQ(CountOf(log, "OnGearAttached"), 2);
    EXPECT_EQ(CountOf(log, "track Occupant"), 0);
    MeskServices().m_Input = m_Input;
}


// Played as a player meets it: the map stored and read back (its load
// collects the pieces and puts gears on their pins), entered through its
// room, and the gears carried with the mouse through the input queue.
class GearsOnPinsPlay : public MinigamePlayTest
{
protected:
    void TearDown() override
    {
        MinigamePlayTest::TearDown();
        m_Library.reset();
    }
    std::shared_ptr<CGear2Pin> Pin(const std::shared_ptr<CGears2Minigame>& puzzle, const std::string& name,
                                   const vec2& at)
    {
        auto pin = Make<CGear2Pin>(name, puzzle);
        pin->SetPivotInCenter(true);
        pin->SetPosition(at);
        return pin;
    }
    std::shared_ptr<CGear2Object> Gear(const std::shared_ptr<CGears2Minigame>& puzzle, const std::string& name,
                                       const vec2& at)
    {
        auto gear = Make<CGear2Object>(name, puzzle);
        gear->SetWidth(100.0f);
        gear->SetHeight(100.0f);
        gear->SetPivotInCenter(true);
        gear->SetPosition(at);
        SetLibraryField(gear, "Radius", "50");
        return gear;
    }
    // A motor on its pin at (200, 300), a free pin meshing with it at
    // (290, 300), a second free pin at (500, 100).
    std::shared_ptr<CGears2Minigame> Board()
    {
        auto puzzle = Make<CGears2Minigame>("Gears", m_Scene);
        EXPECT_TRUE(puzzle);
        ListActions(puzzle, {"OnFinished"});
        Pin(puzzle, "MotorPin", {200.0f, 300.0f});
        auto motor = Gear(puzzle, "Motor", {200.0f, 300.0f});
        SetLibraryField(motor, "Gear Locked", "true");
        SetLibraryField(motor, "Rotation Speed", "1");
        Pin(puzzle, "Beside", {290.0f, 300.0f});
        Pin(puzzle, "Away", {500.0f, 100.0f});
        WireRoom(puzzle);
        return puzzle;
    }
    void Play()
    {
        Reload(Kelvo::Test::EMapForm::Source);
        // The library reaches the services the read map runs with.
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        ASSERT_TRUE(m_Library);
        Enter();
        ASSERT_TRUE(Find<CGears2Minigame>("Scene.Gears")->IsActive());
    }
    // The board whose loose gear, on the pin away at (500, 100), finishes it
    // once carried beside the motor; played, and the loose gear found.
    std::shared_ptr<CGear2Object> PlayWithTheLooseGear()
    {
        auto puzzle = Board();
        Gear(puzzle, "Loose", {500.0f, 100.0f});
        AppendLibraryReference(puzzle, "Finish Gears", Find<CGear2Object>("Scene.Gears.Loose"));
        Play();
        return Find<CGear2Object>("Scene.Gears.Loose");
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
};

TEST_F(GearsOnPinsPlay, AGearCarriedOntoThePinBesideTheMotorTurnsAndWins)
{
    auto loose = PlayWithTheLooseGear();
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->GetAttachedPin(), Find<CGear2Pin>("Scene.Gears.Away")) << "put on its pin at load";
    Frames(3);
    EXPECT_EQ(loose->GetRotation(), 0.0f) << "not meshing yet";

    // Taken with a click, carried, and let go with a second click.
    Click({500.0f, 100.0f});
    EXPECT_TRUE(loose->IsHeld());
    for (const vec2& at : Line({500.0f, 100.0f}, {292.0f, 302.0f}, 6))
        MouseMove(at);
    Click({292.0f, 302.0f});
    EXPECT_FALSE(loose->IsHeld());
    EXPECT_EQ(loose->GetAttachedPin(), Find<CGear2Pin>("Scene.Gears.Beside"));
    EXPECT_EQ(loose->GetGlobalPosition(), vec2(290.0f, 300.0f));
    Frames(2);
    EXPECT_LT(loose->GetRotation(), 0.0f) << "turning the other way than the motor";
    EXPECT_TRUE(Find<CGears2Minigame>("Scene.Gears")->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(GearsOnPinsPlay, AGearDroppedOnAnOccupiedPinHandsTheOccupantToThePointer)
{
    auto puzzle = Board();
    Gear(puzzle, "Mover", {500.0f, 100.0f});
    Gear(puzzle, "Occupant", {290.0f, 300.0f});
    Play();
    auto mover = Find<CGear2Object>("Scene.Gears.Mover");
    auto occupant = Find<CGear2Object>("Scene.Gears.Occupant");
    ASSERT_TRUE(mover && occupant);

    Click({500.0f, 100.0f});
    for (const vec2& at : Line({500.0f, 100.0f}, {290.0f, 300.0f}, 6))
        MouseMove(at);
    Click({290.0f, 300.0f});
    EXPECT_EQ(mover->GetAttachedPin(), Find<CGear2Pin>("Scene.Gears.Beside"));
    EXPECT_TRUE(occupant->IsHeld()) << "the pointer carries the pushed-off gear";
    for (const vec2& at : Line({290.0f, 300.0f}, {500.0f, 100.0f}, 6))
        MouseMove(at);
    EXPECT_EQ(occupant->GetGlobalPosition(), vec2(500.0f, 100.0f));
    Click({500.0f, 100.0f});
    EXPECT_FALSE(occupant->IsHeld());
    EXPECT_EQ(occupant->GetAttachedPin(), Find<CGear2Pin>("Scene.Gears.Away"));
}

// The play rows' pins and gears, made under the parent with their pivots in
// their middles; a gear as wide as its radius says.
void PlayPin(BoardPlayTest& t, const std::shared_ptr<CHierarchyObject>& parent, const std::string& name,
             const vec2& at)
{
    auto made = t.Make<CGear2Pin>(name, parent);
    made->SetPivotInCenter(true);
    made->SetPosition(at);
}

std::shared_ptr<CGear2Object> PlayGear(BoardPlayTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                                       const std::string& name, const vec2& at, float radius)
{
    auto made = t.Make<CGear2Object>(name, parent);
    made->SetWidth(radius * 2.0f);
    made->SetHeight(radius * 2.0f);
    made->SetPivotInCenter(true);
    made->SetPosition(at);
    SetLibraryField(made, "Radius", std::to_string(radius));
    return made;
}

// A locked motor of the speed on a pin of its own, "MotorPin".
void PlayMotor(BoardPlayTest& t, const std::shared_ptr<CHierarchyObject>& parent, const vec2& at, float radius,
               const std::string& speed)
{
    PlayPin(t, parent, "MotorPin", at);
    auto motor = PlayGear(t, parent, "Motor", at, radius);
    SetLibraryField(motor, "Gear Locked", "true");
    SetLibraryField(motor, "Rotation Speed", speed);
}

// The gear at the path taken with a click, carried and let go with a click.
void CarryGear(BoardPlayTest& t, const std::string& gear, const vec2& from, const vec2& to)
{
    t.Click(from);
    EXPECT_TRUE(t.At<CGear2Object>(gear)->IsHeld());
    for (const vec2& at : BoardPlayTest::Line(from, to, 6))
        t.MouseMove(at);
    t.Click(to);
}

// A motor on its pin, a free pin meshing with it, and two pins away from it,
// a loose gear on one of them that must turn: carried to the other far pin
// it stays still; carried on to the pin beside the motor it turns and wins.
// A carry is one gesture: taken with a click, moved, let go with a click.
const bool kGearsOnPinsPlayed = AddBoardPlay({
    "GearsOnPins",
    [](BoardPlayTest& t) {
        auto puzzle = t.Make<CGears2Minigame>("Gears", t.Scene());
        puzzle->SetPosition({20.0f, 20.0f});
        puzzle->SetWidth(700.0f);
        puzzle->SetHeight(500.0f);
        auto board = t.Make<CWidget>("Board", puzzle);
        board->SetPosition({30.0f, 30.0f});
        board->SetWidth(600.0f);
        board->SetHeight(400.0f);
        board->SetNoInput(true);
        PlayMotor(t, board, {200.0f, 300.0f}, 50.0f, "1");
        PlayPin(t, board, "Beside", {290.0f, 300.0f});
        PlayPin(t, board, "Away", {500.0f, 100.0f});
        PlayPin(t, board, "Far", {500.0f, 300.0f});
        AppendLibraryReference(puzzle, "Finish Gears", PlayGear(t, board, "Loose", {500.0f, 100.0f}, 50.0f));
        t.ListActions(puzzle, {"OnFinished"});
        t.WireRoom(puzzle);
    },
    {"Scene.Gears", "Scene.Gears.Board"},
    [](BoardPlayTest& t) {
        auto carry = [&t](const char* from, const char* to) {
            return Kelvo::Test::SPlayStep{
                std::string("the loose gear carried to ") + to, [&t, from, to] {
                    const vec2 start = t.At<CGear2Pin>(std::string("Scene.Gears.Board.") + from)->GetGlobalPosition();
                    const vec2 end = t.At<CGear2Pin>(std::string("Scene.Gears.Board.") + to)->GetGlobalPosition();
                    CarryGear(t, "Scene.Gears.Board.Loose", start, end);
                    EXPECT_EQ(t.At<CGear2Object>("Scene.Gears.Board.Loose")->GetAttachedPin(),
                              t.At<CGear2Pin>(std::string("Scene.Gears.Board.") + to));
                }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            carry("Away", "Far"),
            Kelvo::Test::Wait(5),
            {"still, away from the motor",
             [&t] {
                 EXPECT_EQ(t.At<CGear2Object>("Scene.Gears.Board.Loose")->GetRotation(), 0.0f);
                 EXPECT_FALSE(t.At<CGears2Minigame>("Scene.Gears")->IsFinished());
             }},
            carry("Far", "Beside"),
            Kelvo::Test::Wait(5),
        };
    },
    [](BoardPlayTest& t) {
        auto loose = t.At<CGear2Object>("Scene.Gears.Board.Loose");
        EXPECT_EQ(loose->GetAttachedPin(), t.At<CGear2Pin>("Scene.Gears.Board.Beside"));
        EXPECT_TRUE(t.At<CGears2Minigame>("Scene.Gears")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

// Under a parent scaled to 0.63: a motor of radius 16 and a pin beside it,
// as far as two such gears mesh overlapping by a twentieth of a radius; a
// loose gear of radius 16 in the tray, taken with a click and dragged onto
// that pin, lies on it and turns, and wins: the gears are measured as drawn.
const bool kGearsOnPinsScaledPlayed = AddBoardPlay({
    "GearsOnPinsUnderAScaledParent",
    [](BoardPlayTest& t) {
        auto shrink = t.Make<CWidget>("Shrink", t.Scene());
        shrink->SetPosition({100.0f, 100.0f});
        shrink->SetScale({0.63f, 0.63f});
        auto puzzle = t.Make<CGears2Minigame>("Gears", shrink);
        puzzle->SetWidth(340.0f);
        puzzle->SetHeight(276.0f);
        PlayMotor(t, puzzle, {80.0f, 100.0f}, 16.0f, "0.25");
        PlayPin(t, puzzle, "Beside", {111.2f, 100.0f});
        auto tray = t.Make<CGear2PutDownArea>("Tray", puzzle);
        tray->SetWidth(68.0f * 0.63f);
        tray->SetHeight(200.0f * 0.63f);
        tray->SetPivotInCenter(true);
        tray->SetPosition({304.0f, 100.0f});
        AppendLibraryReference(puzzle, "Finish Gears", PlayGear(t, puzzle, "Loose", {304.0f, 36.0f}, 16.0f));
        t.ListActions(puzzle, {"OnFinished"});
        t.WireRoom(puzzle);
    },
    {"Scene.Shrink.Gears"},
    [](BoardPlayTest& t) {
        return std::vector<Kelvo::Test::SPlayStep>{
            {"the loose gear dragged beside the motor",
             [&t] {
                 const vec2 from = t.At<CGear2Object>("Scene.Shrink.Gears.Loose")->GetGlobalPosition();
                 const vec2 to = t.At<CGear2Pin>("Scene.Shrink.Gears.Beside")->GetGlobalPosition();
                 t.Click(from);
                 EXPECT_TRUE(t.At<CGear2Object>("Scene.Shrink.Gears.Loose")->IsHeld());
                 t.MouseDrag(BoardPlayTest::Line(from, to, 8));
             }},
            Kelvo::Test::Wait(3),
        };
    },
    [](BoardPlayTest& t) {
        auto loose = t.At<CGear2Object>("Scene.Shrink.Gears.Loose");
        EXPECT_EQ(loose->GetAttachedPin(), t.At<CGear2Pin>("Scene.Shrink.Gears.Beside"));
        EXPECT_TRUE(t.At<CGears2Minigame>("Scene.Shrink.Gears")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

// A loose gear carried with the mouse onto the motor's pin: a locked gear
// is not pushed off, it blocks the pin, so the gear stays in the hand and is
// let go back on its parking pin; the motor keeps its pin and nothing turns.
const bool kGearsOnPinsOntoTheMotorPlayed = AddBoardPlay({
    "GearsOnPinsOntoTheMotorsPin",
    [](BoardPlayTest& t) {
        auto puzzle = t.Make<CGears2Minigame>("Gears", t.Scene());
        puzzle->SetPosition({100.0f, 100.0f});
        puzzle->SetWidth(340.0f);
        puzzle->SetHeight(276.0f);
        PlayMotor(t, puzzle, {80.0f, 100.0f}, 16.0f, "0.25");
        PlayPin(t, puzzle, "Parking", {40.0f, 244.0f});
        AppendLibraryReference(puzzle, "Finish Gears", PlayGear(t, puzzle, "Loose", {40.0f, 244.0f}, 16.0f));
        t.ListActions(puzzle, {"OnFinished"});
        t.WireRoom(puzzle);
    },
    {"Scene.Gears"},
    [](BoardPlayTest& t) {
        return std::vector<Kelvo::Test::SPlayStep>{
            {"the loose gear carried onto the motor's pin and back",
             [&t] {
                 const vec2 from = t.At<CGear2Pin>("Scene.Gears.Parking")->GetGlobalPosition();
                 const vec2 to = t.At<CGear2Pin>("Scene.Gears.MotorPin")->GetGlobalPosition();
                 CarryGear(t, "Scene.Gears.Loose", from, to);
                 auto loose = t.At<CGear2Object>("Scene.Gears.Loose");
                 EXPECT_TRUE(loose->IsHeld()) << "the pin is taken";
                 EXPECT_EQ(t.At<CGear2Object>("Scene.Gears.Motor")->GetAttachedPin(),
                           t.At<CGear2Pin>("Scene.Gears.MotorPin"));
                 for (const vec2& at : BoardPlayTest::Line(to, from, 6))
                     t.MouseMove(at);
                 t.Click(from);
             }},
            Kelvo::Test::Wait(3),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(t.At<CGear2Object>("Scene.Gears.Motor")->GetAttachedPin(), t.At<CGear2Pin>("Scene.Gears.MotorPin"));
        EXPECT_EQ(t.At<CGear2Object>("Scene.Gears.Motor")->GetGlobalPosition(),
                  t.At<CGear2Pin>("Scene.Gears.MotorPin")->GetGlobalPosition());
        EXPECT_EQ(t.At<CGear2Object>("Scene.Gears.Loose")->GetAttachedPin(), t.At<CGear2Pin>("Scene.Gears.Parking"));
        EXPECT_FALSE(t.At<CGears2Minigame>("Scene.Gears")->IsFinished());
        EXPECT_TRUE(MinigameLogOf("OnFinished").empty());
    },
});

// A won train, as its drive turns it after the win, entered again on either
// road of its room and saved and loaded: the motor goes on turning it, each
// gear on its pin and locked, no hand takes one and the win is not raised
// again.
// The pointer rests on a gear as the board is won (by the drop it just made)
// or skipped: the gear, locked with every other, is taken by no click after,
// and carried nowhere.
struct SRestingAtTheEndCase
{
    const char* name;
    bool skipped;
    vec2 resting;
    const char* pin;
};

class GearsOnPinsRestingAtTheEnd : public GearsOnPinsPlay, public ::testing::WithParamInterface<SRestingAtTheEndCase>
{
};

TEST_P(GearsOnPinsRestingAtTheEnd, TheGearThePointerRestsOnIsTakenByNoClickAfter)
{
    const SRestingAtTheEndCase& c = GetParam();
    auto loose = PlayWithTheLooseGear();
    ASSERT_TRUE(loose);
    if (c.skipped) {
        MouseMove(c.resting);
        Find<CGears2Minigame>("Scene.Gears")->RequestSkip();
    } else {
        Click({500.0f, 100.0f});
        for (const vec2& at : Line({500.0f, 100.0f}, c.resting, 6))
            MouseMove(at);
        Click(c.resting);
        Frames(2);
    }
    ASSERT_TRUE(Find<CGears2Minigame>("Scene.Gears")->IsFinished());
    ASSERT_TRUE(loose->IsLocked());
    const vec2 at = loose->GetGlobalPosition();
    Click(c.resting);
    EXPECT_FALSE(loose->IsHeld()) << "a locked gear is taken by no click";
    for (const vec2& on : Line(c.resting, {400.0f, 500.0f}, 6))
        MouseMove(on);
    Click({400.0f, 500.0f});
    Frames(2);
    EXPECT_FALSE(loose->IsHeld());
    EXPECT_EQ(loose->GetAttachedPin(), Find<CGear2Pin>(c.pin));
    EXPECT_EQ(loose->GetGlobalPosition(), at);
}

const SRestingAtTheEndCase kRestingAtTheEndCases[] = {
    {"WonByTheDropUnderThePointer", false, {290.0f, 300.0f}, "Scene.Gears.Beside"},
    {"Skipped", true, {500.0f, 100.0f}, "Scene.Gears.Away"},
};

INSTANTIATE_TEST_SUITE_P(Minigames, GearsOnPinsRestingAtTheEnd, ::testing::ValuesIn(kRestingAtTheEndCases),
                         [](const ::testing::TestParamInfo<SRestingAtTheEndCase>& info) {
                             return std::string(info.param.name);
                         });

// A gear carried in the hand as the board is skipped is let go: it goes to
// its skip pin, or back to the pin it was taken from, and the rest of the
// carry and the click that would drop it move nothing on the skipped board.
TEST_F(GearsOnPinsPlay, AGearCarriedAtASkipIsLetGoWhereTheSkipPutsIt)
{
    struct SCase
    {
        const char* skipPin;
        const char* pin;
        vec2 at;
    };
    const std::vector<SCase> cases = {
        {nullptr, "Scene.Gears.Away", {500.0f, 100.0f}},
        {"Scene.Gears.Beside", "Scene.Gears.Beside", {290.0f, 300.0f}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pin);
        if (&c != &cases.front()) {
            TearDown();
            SetUp();
        }
        auto puzzle = Board();
        auto spare = Gear(puzzle, "Spare", {500.0f, 100.0f});
        if (c.skipPin)
            Refer(spare, "Skip Attach Pin", Find<CGear2Pin>(c.skipPin));
        Play();
        auto carried = Find<CGear2Object>("Scene.Gears.Spare");
        ASSERT_TRUE(carried);
        Click({500.0f, 100.0f});
        ASSERT_TRUE(carried->IsHeld());
        const std::vector<vec2> way = Line({500.0f, 100.0f}, {400.0f, 500.0f}, 6);
        for (size_t index = 0; index < way.size() / 2; ++index)
            MouseMove(way[index]);
        Find<CGears2Minigame>("Scene.Gears")->RequestSkip();
        ASSERT_TRUE(Find<CGears2Minigame>("Scene.Gears")->IsFinished());
        EXPECT_FALSE(carried->IsHeld()) << "let go at the skip";
        EXPECT_EQ(carried->GetAttachedPin(), Find<CGear2Pin>(c.pin));
        EXPECT_EQ(carried->GetGlobalPosition(), c.at);
        for (size_t index = way.size() / 2; index < way.size(); ++index)
            MouseMove(way[index]);
        Click({400.0f, 500.0f});
        Frames(2);
        EXPECT_FALSE(carried->IsHeld());
        EXPECT_EQ(carried->GetAttachedPin(), Find<CGear2Pin>(c.pin));
        EXPECT_EQ(carried->GetGlobalPosition(), c.at) << "the carry goes on over the skipped board";
    }
}

// A gear carried in the hand as the game is saved, or the room left and
// entered again, with no put-down area to take it: the broken-off carry puts
// it back on the pin it was taken from, not hanging where the pointer was.
TEST_F(GearsOnPinsPlay, AGearCarriedAtASaveOrALeaveGoesBackWhereItWasTaken)
{
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved" : "left and entered");
        if (!save) {
            TearDown();
            SetUp();
        }
        auto puzzle = Board();
        Gear(puzzle, "Spare", {500.0f, 100.0f});
        Play();
        Click({500.0f, 100.0f});
        const std::vector<vec2> way = Line({500.0f, 100.0f}, {400.0f, 500.0f}, 6);
        for (size_t index = 0; index < way.size() / 2; ++index)
            MouseMove(way[index]);
        ASSERT_TRUE(Find<CGear2Object>("Scene.Gears.Spare")->IsHeld());
        if (save) {
            LeaveToSave();
            SaveAndLoad();
        } else {
            Kelvo::Test::LeaveForSwitchAndStart(*m_Map);
        }
        m_Map->Activate();
        Frame(0.0f);
        auto carried = Find<CGear2Object>("Scene.Gears.Spare");
        ASSERT_TRUE(carried);
        EXPECT_FALSE(carried->IsHeld());
        EXPECT_EQ(carried->GetAttachedPin(), Find<CGear2Pin>("Scene.Gears.Away"));
        EXPECT_EQ(carried->GetGlobalPosition(), vec2(500.0f, 100.0f));
    }
}

class GearsOnPinsWonPlay : public GearsOnPinsPlay, public ::testing::WithParamInterface<ERoomRoad>
{
};

TEST_P(GearsOnPinsWonPlay, AWonTrainEnteredAgainOrLoadedGoesOnTurningAndTakesNoHand)
{
    m_Road = GetParam();
    auto puzzle = Board();
    Gear(puzzle, "Idler", {290.0f, 300.0f});
    AppendLibraryReference(puzzle, "Finish Gears", Find<CGear2Object>("Scene.Gears.Idler"));
    Reload(Kelvo::Test::EMapForm::Source);
    m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
    Enter();
    Frames(2);
    ASSERT_TRUE(Find<CGears2Minigame>("Scene.Gears")->IsFinished()) << "won as it meshes";
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    const auto turnsOnItsPin = [this](const char* when) {
        SCOPED_TRACE(when);
        auto motor = Find<CGear2Object>("Scene.Gears.Motor");
        auto idler = Find<CGear2Object>("Scene.Gears.Idler");
        ASSERT_TRUE(motor && idler);
        const float motorAt = motor->GetRotation();
        const float idlerAt = idler->GetRotation();
        Frames(30);
        EXPECT_NEAR(motor->GetRotation() - motorAt, 0.5f, 1e-3f);
        EXPECT_NEAR(idler->GetRotation() - idlerAt, -0.5f, 1e-3f) << "the other way, radii alike";
        EXPECT_EQ(idler->GetAttachedPin(), Find<CGear2Pin>("Scene.Gears.Beside"));
        EXPECT_EQ(idler->GetGlobalPosition(), vec2(290.0f, 300.0f));
        EXPECT_TRUE(motor->IsLocked() && idler->IsLocked());
        Click({290.0f, 300.0f});
        EXPECT_FALSE(idler->IsHeld()) << "a won train takes no hand";
        Frames(2);
    };
    turnsOnItsPin("won");
    Kelvo::Test::LeaveForSwitchAndStart(*m_Map);
    m_Map->Activate();
    Frame(0.0f);
    turnsOnItsPin("entered again");
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "once";
    LeaveToSave();
    SaveAndLoad();
    m_Map->Activate();
    Frame(0.0f);
    turnsOnItsPin("loaded");
    EXPECT_TRUE(Find<CGears2Minigame>("Scene.Gears")->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{}) << "since the load";
}

INSTANTIATE_TEST_SUITE_P(Minigames, GearsOnPinsWonPlay,
                         ::testing::Values(ERoomRoad::StopsOnLeave, ERoomRoad::OnlyStarts),
                         [](const ::testing::TestParamInfo<ERoomRoad>& info) {
                             return std::string(RoomRoadName(info.param));
                         });

} // namespace
} // namespace Kelvo::test
