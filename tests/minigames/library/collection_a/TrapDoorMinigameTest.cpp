// The trap door: a grip dragged about its image's pivot turns the image
// towards the sickle's final angle only, docks it at a share of that angle,
// springs it back when the drag ends early or slides off, and the minigame
// finishes once every image stands at its final angle.
#include "minigames/library/collection_a/TrapDoorMinigame.h"

#include "minigames/framework/MinigameObject.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kTrapDoorFrame = 1.0f / 60.0f;
constexpr float kTrapDoorHalfTurn = 3.1415927f;

// The door with its grips and images panels in the scene, its events listed.
class TrapDoorMap : public MinigamePlayTest
{
protected:
    void MakeDoor()
    {
        m_Door = Make<CTrapDoorMinigame>("Door", m_Scene);
        m_Grips = Make<CPanel>("Grips", m_Scene);
        m_Images = Make<CPanel>("Images", m_Scene);
        ASSERT_TRUE(m_Door && m_Grips && m_Images);
        Refer(m_Door, "Sickle MG objects", m_Grips);
        Refer(m_Door, "Sickle images", m_Images);
        ListActions(m_Door, {"OnSickleDrop", "OnSickleInserted", "OnFinished"});
    }

    std::shared_ptr<CTrapDoorMinigame> m_Door;
    std::shared_ptr<CPanel> m_Grips, m_Images;
};

class TrapDoor : public TrapDoorMap
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_GripList.clear();
        m_ImageList.clear();
        ASSERT_NO_FATAL_FAILURE(MakeDoor());
    }
    // A 300 x 300 grip centred on its image.
    void AddSickle(const vec2& centre, float finalDegrees)
    {
        const size_t n = m_GripList.size();
        auto grip = Make<CMinigameObject>("Grip" + std::to_string(n), m_Grips);
        grip->SetPosition(centre - vec2(150.0f, 150.0f));
        grip->SetWidth(300.0f);
        grip->SetHeight(300.0f);
        auto image = Make<CMinigameObject>("Image" + std::to_string(n), m_Images);
        image->SetPosition(centre);
        if (n < 6)
            SetLibraryField(m_Door, "Sickle Final Angle " + std::to_string(n + 1), std::to_string(finalDegrees));
        m_GripList.push_back(grip);
        m_ImageList.push_back(image);
    }
    void Start()
    {
        m_Door->StartMinigame();
        ASSERT_TRUE(m_Door->IsActive());
        TakeMinigameLog();
    }
    void Frames(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kTrapDoorFrame)
            m_Map->Update(kTrapDoorFrame);
    }
    // Presses the grip at the first point, moves through the others with a
    // frame after each, and lets go unless told to hold on.
    void Drag(size_t sickle, const std::vector<vec2>& points, bool release = true)
    {
        const std::shared_ptr<CMinigameObject>& grip = m_GripList[sickle];
        m_Info = SDragGestureEventInfo();
        m_Info.position = points.front();
        grip->OnDragStart(m_Info);
        for (size_t i = 1; i < points.size(); ++i) {
            m_Info.position = points[i];
            grip->OnDragUpdate(m_Info);
            m_Map->Update(kTrapDoorFrame);
        }
        if (release)
            grip->OnDragEnd(m_Info);
    }

    std::vector<std::shared_ptr<CMinigameObject>> m_GripList, m_ImageList;
    SDragGestureEventInfo m_Info;
};

TEST_F(TrapDoor, ADragTheFinalAnglesWayDocksTheSickleAndTheNextUpdateFinishesOnce)
{
    AddSickle({400.0f, 300.0f}, 90.0f);
    Start();
    EXPECT_FALSE(m_GripList[0]->IsNoInput()) << "the start gives the grips input";

    Drag(0, {{500.0f, 300.0f}, {300.0f, 400.0f}}, false);
    EXPECT_EQ(MinigameLogOf("OnSickleInserted"), Log{"OnSickleInserted"});
    EXPECT_FALSE(m_Door->GetHeldSickle());
    EXPECT_TRUE(m_GripList[0]->IsNoInput());
    EXPECT_FALSE(m_GripList[0]->GetPieceFlagA()) << "a docked grip offers no drag";
    m_Map->Update(kTrapDoorFrame);
    EXPECT_TRUE(m_Door->IsFinished());
    Frames(0.5f);
    EXPECT_NEAR(m_ImageList[0]->GetGlobalRotation(), kTrapDoorHalfTurn / 2.0f, 1e-4f);
    m_GripList[0]->OnDragEnd(m_Info);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_TRUE(MinigameLogOf("OnSickleDrop").empty());
}

TEST_F(TrapDoor, TheOppositeDragTurnsNothingAndReversingTurnsFromThere)
{
    AddSickle({400.0f, 300.0f}, 90.0f);
    Start();
    Drag(0, {{500.0f, 300.0f}, {400.0f, 200.0f}, {300.0f, 300.0f}}, false);
    EXPECT_EQ(m_ImageList[0]->GetGlobalRotation(), 0.0f) << "a turn against the final angle's way";
    EXPECT_TRUE(m_Door->GetHeldSickle());
    m_Info.position = {400.0f, 180.0f};
    m_GripList[0]->OnDragUpdate(m_Info);
    m_Map->Update(kTrapDoorFrame);
    EXPECT_NEAR(m_ImageList[0]->GetGlobalRotation(), kTrapDoorHalfTurn / 2.0f, 1e-4f)
        << "measured from the left, where the pointer turned back, and docked";
    EXPECT_EQ(MinigameLogOf("OnSickleInserted").size(), 1u);
}

TEST_F(TrapDoor, ReleasingEarlySpringsTheImageBackWithOnSickleDrop)
{
    AddSickle({400.0f, 300.0f}, 120.0f);
    Start();
    Drag(0, {{500.0f, 300.0f}, {400.0f, 400.0f}});
    EXPECT_EQ(MinigameLogOf("OnSickleDrop"), Log{"OnSickleDrop"});
    EXPECT_FALSE(m_Door->GetHeldSickle());
    Frames(0.1f);
    EXPECT_NEAR(m_ImageList[0]->GetGlobalRotation(), 0.0f, 1e-5f);
    EXPECT_TRUE(MinigameLogOf("OnSickleInserted").empty());
    EXPECT_FALSE(m_Door->IsFinished());
}

TEST_F(TrapDoor, SlidingOffTheGripOrOntoALaterUndockedGripDropsButOtherPiecesDoNot)
{
    struct SCase
    {
        const char* what;
        vec2 to;
        bool dropped;
    };
    // Grip 0 covers 250..550; grip 1 covers 500..800 and lies above it.
    const SCase cases[] = {
        {"off the grip", {600.0f, 450.0f}, true},
        {"onto the later grip", {520.0f, 300.0f}, true},
        {"onto the image alone", {480.0f, 320.0f}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        AddSickle({400.0f, 300.0f}, 120.0f);
        AddSickle({650.0f, 300.0f}, 120.0f);
        m_ImageList[0]->SetWidth(100.0f);
        m_ImageList[0]->SetHeight(100.0f);
        Start();
        // The map picks only under a pointer inside the game area.
        m_Input->transformer.Transform(c.to);
        // Small turns the final angle's way: only the pieces decide.
        Drag(0, {{500.0f, 290.0f}, c.to}, false);
        EXPECT_EQ(!m_Door->GetHeldSickle(), c.dropped);
    }
}

TEST_F(TrapDoor, WithoutImagesTheFirstActiveUpdateFinishes)
{
    Start();
    EXPECT_FALSE(m_Door->IsFinished());
    m_Map->Update(kTrapDoorFrame);
    EXPECT_TRUE(m_Door->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(TrapDoor, ASkipTurnsEveryImageThereInThreeSecondsAndThenFinishes)
{
    AddSickle({200.0f, 300.0f}, 120.0f);
    AddSickle({700.0f, 300.0f}, -45.0f);
    Start();
    m_Door->SkipMinigame();
    EXPECT_TRUE(m_GripList[0]->IsNoInput());
    Frames(2.9f);
    EXPECT_FALSE(m_Door->IsFinished());
    Frames(0.2f);
    EXPECT_TRUE(m_Door->IsFinished());
    EXPECT_NEAR(m_ImageList[0]->GetGlobalRotation(), 120.0f * kTrapDoorHalfTurn / 180.0f, 1e-4f);
    EXPECT_NEAR(m_ImageList[1]->GetGlobalRotation(), -45.0f * kTrapDoorHalfTurn / 180.0f, 1e-4f);
}

TEST_F(TrapDoor, ASeventhImageKeepsTheDoorFromEverCountingAsSolved)
{
    for (int i = 0; i < 7; ++i)
        AddSickle({100.0f * static_cast<float>(i), 300.0f}, 0.0f);
    Start();
    EXPECT_FALSE(m_Door->AreAllSicklesInPlace());
    Frames(0.1f);
    EXPECT_FALSE(m_Door->IsFinished());
}

TEST_F(TrapDoor, TheRotateSoundCountsOnlyTheTimeASickleIsTurned)
{
    auto sounds = std::make_shared<Kelvo::Test::CFakeSoundManager>();
    MeskServices().m_SoundManager = sounds;
    SetLibraryField(m_Door, "Sound on rotate", "Grind");
    AddSickle({400.0f, 300.0f}, 120.0f);
    Start();
    // Held at a turn of about 40 degrees: every frame counts.
    Drag(0, {{500.0f, 300.0f}, {480.0f, 360.0f}}, false);
    Frames(0.1f);
    EXPECT_TRUE(sounds->m_Calls.empty());
    Frames(0.1f);
    EXPECT_EQ(sounds->m_Calls, std::vector<std::string>{"play(Grind)"});
    m_GripList[0]->OnDragEnd(m_Info);
    Frames(0.3f);
    EXPECT_EQ(sounds->m_Calls.size(), 1u) << "nothing held, nothing counted";
    MeskServices().m_SoundManager.reset();
}

// The mouse's drags through the input queue: the first sickle docked, the
// game saved and loaded, the second docked after the load, and the door
// opens.
TEST_F(TrapDoor, TwoSicklesDraggedHomeAroundASaveOpenTheDoor)
{
    AddSickle({300.0f, 350.0f}, 120.0f);
    AddSickle({700.0f, 350.0f}, 120.0f);
    WireRoom(m_Door);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    ASSERT_TRUE(Find<CTrapDoorMinigame>("Scene.Door")->IsActive());
    // A quarter circle and more, clockwise on the screen from the right of the pivot.
    auto arc = [](const vec2& centre) {
        std::vector<vec2> points;
        for (int degrees = 0; degrees <= 110; degrees += 5) {
            const float a = static_cast<float>(degrees) * kTrapDoorHalfTurn / 180.0f;
            points.push_back(centre + vec2(100.0f * std::cos(a), 100.0f * std::sin(a)));
        }
        return points;
    };
    MouseDrag(arc({300.0f, 350.0f}));
    MinigamePlayTest::Frames(40);
    EXPECT_EQ(MinigameLogOf("OnSickleInserted"), Log{"OnSickleInserted"});
    EXPECT_NEAR(Find<CMinigameObject>("Scene.Images.Image0")->GetGlobalRotation(), 120.0f * kTrapDoorHalfTurn / 180.0f,
                1e-4f);

    SaveAndLoad();
    Enter();
    m_Door = Find<CTrapDoorMinigame>("Scene.Door");
    ASSERT_TRUE(m_Door && m_Door->IsActive());
    EXPECT_FALSE(m_Door->IsFinished());
    MouseDrag(arc({700.0f, 350.0f}));
    MinigamePlayTest::Frames(40);
    EXPECT_NEAR(Find<CMinigameObject>("Scene.Images.Image1")->GetGlobalRotation(), 120.0f * kTrapDoorHalfTurn / 180.0f,
                1e-4f);
    EXPECT_TRUE(m_Door->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnSickleDrop"), Log{}) << "neither sickle sprang back";
}

// Played as the player meets it: grips dragged with the mouse through the
// input queue, the room left, the game saved and loaded in between.
class TrapDoorPlay : public TrapDoorMap
{
protected:
    // Sickle 0 turns about (300, 300) inside its grip of (150..450)²; the
    // grip of sickle 1, drawn over it, covers (340..700)² and so the middle
    // of sickle 0's turn; sickle 1 turns about (520, 520).
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeDoor());
        const struct
        {
            vec2 corner;
            float size;
        } grip[] = {{{150.0f, 150.0f}, 300.0f}, {{340.0f, 340.0f}, 360.0f}};
        for (size_t i = 0; i < 2; ++i) {
            auto piece = Make<CMinigameObject>("Grip" + std::to_string(i), m_Grips);
            piece->SetPosition(grip[i].corner);
            piece->SetWidth(grip[i].size);
            piece->SetHeight(grip[i].size);
            auto image = Make<CMinigameObject>("Image" + std::to_string(i), m_Images);
            image->SetPosition(Pivot(i));
            image->SetWidth(1.0f);
            image->SetHeight(1.0f);
        }
        WireRoom(m_Door);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Door = Find<CTrapDoorMinigame>("Scene.Door");
        ASSERT_TRUE(m_Door && m_Door->IsActive());
    }
    static vec2 Pivot(size_t sickle) { return sickle == 0 ? vec2(300.0f, 300.0f) : vec2(520.0f, 520.0f); }
    // Clockwise on the screen about the sickle's pivot, radius 100, from
    // angle 0 to 110 degrees: past the docking share of the final 120.
    void TurnHome(size_t sickle)
    {
        std::vector<vec2> points;
        for (int degrees = 0; degrees <= 110; degrees += 10) {
            const float at = static_cast<float>(degrees) * kTrapDoorHalfTurn / 180.0f;
            points.push_back(Pivot(sickle) + vec2(std::cos(at), std::sin(at)) * 100.0f);
        }
        MouseDrag(points);
        Frames(40);
    }
};

TEST_F(TrapDoorPlay, ASickleDockedBeforeASaveStillLetsAnEarlierDragPassOverItsGrip)
{
    TurnHome(1);
    ASSERT_EQ(MinigameLogOf("OnSickle"), Log{"OnSickleInserted"});
    TakeMinigameLog();

    Leave();
    SaveAndLoad();
    Enter();
    m_Door = Find<CTrapDoorMinigame>("Scene.Door");
    ASSERT_TRUE(m_Door->IsActive());
    // The turn of sickle 0 passes over the docked grip of sickle 1.
    TurnHome(0);
    EXPECT_EQ(MinigameLogOf("OnSickle"), Log{"OnSickleInserted"}) << "not dropped on the docked grip";
    EXPECT_TRUE(m_Door->IsFinished());
}


TEST_F(TrapDoorPlay, ADockedGripStaysInputTransparentAfterAReturnAndASave)
{
    TurnHome(1);
    ASSERT_EQ(MinigameLogOf("OnSickle"), Log{"OnSickleInserted"});
    auto docked = [this] { return Find<CMinigameObject>("Scene.Grips.Grip1")->IsNoInput(); };
    auto open = [this] { return !Find<CMinigameObject>("Scene.Grips.Grip0")->IsNoInput(); };
    EXPECT_TRUE(docked());

    Leave();
    Enter();
    EXPECT_TRUE(docked()) << "after a return";
    EXPECT_TRUE(open());

    Leave();
    SaveAndLoad();
    Enter();
    EXPECT_TRUE(docked()) << "after a save and a load";
    EXPECT_TRUE(open());
}

// The sickle art tilted by a rotated parent: each image turns from its own
// rest, whatever the parent's turn, and stands at its final angle against
// its parent; a glide there can round a hair short, and the door still
// opens. A parent turned as far as the final angle opens nothing by itself.
struct STiltedDoor
{
    float tiltDegrees;
    float finalDegrees;
};

class TrapDoorTilted : public TrapDoorMap, public ::testing::WithParamInterface<STiltedDoor>
{
protected:
    // One sickle whose images panel is turned by the tilt, written, read
    // back and entered.
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        const vec2 centre(400.0f, 350.0f);
        ASSERT_NO_FATAL_FAILURE(MakeDoor());
        SetLibraryField(m_Door, "Sickle Final Angle 1", std::to_string(GetParam().finalDegrees));
        auto grip = Make<CMinigameObject>("Grip0", m_Grips);
        grip->SetPosition(centre - vec2(200.0f, 200.0f));
        grip->SetWidth(400.0f);
        grip->SetHeight(400.0f);
        // The art lies below the grip's drag: only the grip is hit.
        m_Images->SetPosition(centre);
        m_Images->SetWidth(1.0f);
        m_Images->SetHeight(1.0f);
        m_Images->SetRotation(GetParam().tiltDegrees * kTrapDoorHalfTurn / 180.0f);
        auto art = Make<CMinigameObject>("Image0", m_Images);
        art->SetWidth(1.0f);
        art->SetHeight(1.0f);
        WireRoom(m_Door);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        FindBoard();
        ASSERT_TRUE(m_Door && m_Door->IsActive() && m_Image);
        ASSERT_NE(m_Image->GetParentGlobalRotation(), 0.0f);
    }
    void FindBoard()
    {
        m_Door = Find<CTrapDoorMinigame>("Scene.Door");
        m_Image = Find<CMinigameObject>("Scene.Images.Image0");
    }
    float FinalAngle() const { return GetParam().finalDegrees * kTrapDoorHalfTurn / 180.0f; }
    // Round the pivot the final angle's way, past the docking share.
    void DragHome()
    {
        const vec2 pivot = m_Image->GetGlobalPosition();
        const float way = GetParam().finalDegrees > 0.0f ? 1.0f : -1.0f;
        std::vector<vec2> arc;
        for (float degrees = 0.0f; degrees <= std::fabs(GetParam().finalDegrees) - 10.0f; degrees += 5.0f) {
            const float at = way * degrees * kTrapDoorHalfTurn / 180.0f;
            arc.push_back(pivot + vec2(std::cos(at), std::sin(at)) * 100.0f);
        }
        MouseDrag(arc);
    }

    std::shared_ptr<CMinigameObject> m_Image;
};

TEST_P(TrapDoorTilted, ASickleDraggedHomeOpensTheDoor)
{
    DragHome();
    Frames(60);
    ASSERT_EQ(MinigameLogOf("OnSickleInserted"), Log{"OnSickleInserted"});
    EXPECT_NEAR(m_Image->GetRotation(), FinalAngle(), 1e-4f);
    EXPECT_TRUE(m_Door->IsFinished()) << "the docked sickle counts as in place";
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// Saved while the docked sickle still glides: the save ends the glide, and
// the loaded door opens on its first frames.
TEST_P(TrapDoorTilted, ASaveDuringTheDockGlideOpensTheDoorOnceLoaded)
{
    DragHome();
    ASSERT_EQ(MinigameLogOf("OnSickleInserted"), Log{"OnSickleInserted"});
    ASSERT_FALSE(m_Door->IsFinished());
    LeaveToSave();
    SaveAndLoad();
    Enter();
    FindBoard();
    ASSERT_TRUE(m_Door && m_Image);
    Frames(2);
    EXPECT_NEAR(m_Image->GetRotation(), FinalAngle(), 1e-4f);
    EXPECT_TRUE(m_Door->IsFinished());
}

TEST_P(TrapDoorTilted, NothingOpensTheDoorBeforeADrag)
{
    Frames(10);
    EXPECT_FALSE(m_Door->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{});
    EXPECT_EQ(m_Image->GetRotation(), 0.0f);
}

// Turned a third of the way and let go: the image turned with the pointer
// and springs back to its own rest, not to the screen's.
TEST_P(TrapDoorTilted, ASickleLetGoShortSpringsBackToItsRest)
{
    const vec2 pivot = m_Image->GetGlobalPosition();
    const float way = GetParam().finalDegrees > 0.0f ? 1.0f : -1.0f;
    const float turn = way * std::fabs(GetParam().finalDegrees) / 3.0f * kTrapDoorHalfTurn / 180.0f;
    std::vector<vec2> arc;
    for (int step = 0; step <= 4; ++step) {
        const float at = turn * static_cast<float>(step) / 4.0f;
        arc.push_back(pivot + vec2(std::cos(at), std::sin(at)) * 100.0f);
    }
    MouseMove(arc.front());
    MouseDown(arc.front());
    for (const vec2& point : arc)
        MouseMove(point);
    EXPECT_NEAR(m_Image->GetRotation(), turn, 1e-3f) << "turned with the pointer";
    MouseUp(arc.back());
    Frames(20);
    EXPECT_EQ(MinigameLogOf("OnSickleDrop"), Log{"OnSickleDrop"});
    EXPECT_NEAR(m_Image->GetRotation(), 0.0f, 1e-5f);
    EXPECT_FALSE(m_Door->IsFinished());
}

TEST_P(TrapDoorTilted, ASkipTurnsTheSickleHomeAndOpensTheDoor)
{
    m_Door->SkipMinigame();
    Frames(200);
    EXPECT_NEAR(m_Image->GetRotation(), FinalAngle(), 1e-4f);
    EXPECT_TRUE(m_Door->IsFinished());
}

INSTANTIATE_TEST_SUITE_P(Tilts, TrapDoorTilted,
                         ::testing::Values(STiltedDoor{-40.0f, 90.0f}, STiltedDoor{-25.0f, 90.0f},
                                           STiltedDoor{-10.0f, 120.0f}, STiltedDoor{-5.0f, 60.0f},
                                           STiltedDoor{5.0f, 90.0f}, STiltedDoor{15.0f, 120.0f},
                                           STiltedDoor{30.0f, 150.0f}, STiltedDoor{10.0f, -90.0f},
                                           STiltedDoor{-20.0f, -120.0f}, STiltedDoor{25.0f, -60.0f},
                                           // Turned as far as the final angle or further.
                                           STiltedDoor{90.0f, 90.0f}, STiltedDoor{90.0f, -60.0f},
                                           STiltedDoor{-120.0f, 60.0f}, STiltedDoor{180.0f, 150.0f}),
                         [](const ::testing::TestParamInfo<STiltedDoor>& info) {
                             auto name = [](float degrees) {
                                 const int whole = static_cast<int>(degrees);
                                 return (whole < 0 ? "minus" : "") + std::to_string(whole < 0 ? -whole : whole);
                             };
                             return "Tilt" + name(info.param.tiltDegrees) + "Final" + name(info.param.finalDegrees);
                         });

// Two sickles in a frame, their grips and images in panels of their own:
// the first turned a little and let go springs back, then each is turned
// about its image past its docking share and glides home, which opens the
// door.
const bool kTrapDoorPlayed = AddBoardPlay({
    "TrapDoor",
    [](BoardPlayTest& t) {
        auto frame = t.Placed<CWidget>("Frame", t.Scene(), {40.0f, 40.0f}, {700.0f, 500.0f});
        auto door = t.Make<CTrapDoorMinigame>("Door", t.Scene());
        auto grips = t.Make<CPanel>("Grips", frame);
        auto images = t.Make<CPanel>("Images", frame);
        // The panels only hold the pieces: the pointer goes through them.
        for (const auto& panel : {grips, images}) {
            panel->SetWidth(700.0f);
            panel->SetHeight(500.0f);
            panel->SetNoInput(true);
        }
        t.Refer(door, "Sickle MG objects", grips);
        t.Refer(door, "Sickle images", images);
        for (int i = 0; i < 2; ++i) {
            const vec2 centre(200.0f + 300.0f * static_cast<float>(i), 250.0f);
            auto grip = t.Placed<CMinigameObject>("Grip" + std::to_string(i), grips,
                                                  centre - vec2(140.0f, 140.0f), {280.0f, 280.0f});
            auto image = t.Placed<CMinigameObject>("Image" + std::to_string(i), images, centre, {1.0f, 1.0f});
        }
        t.ListActions(door, {"OnSickleDrop", "OnSickleInserted", "OnFinished"});
        t.WireRoom(door);
    },
    {"Scene.Frame", "Scene.Frame.Images", "Scene.Frame.Grips"},
    [](BoardPlayTest& t) {
        // Clockwise on the screen about the image's drawn pivot, radius 100.
        auto turn = [&t](int sickle, int degrees) {
            return Kelvo::Test::SPlayStep{"turn sickle " + std::to_string(sickle) + " by " + std::to_string(degrees),
                                          [&t, sickle, degrees] {
                                              auto image = t.At<CMinigameObject>("Scene.Frame.Images.Image" +
                                                                                 std::to_string(sickle));
                                              const vec2 centre = image->GetGlobalPosition();
                                              std::vector<vec2> points;
                                              for (int d = 0; d <= degrees; d += 10) {
                                                  const float at = static_cast<float>(d) * kTrapDoorHalfTurn / 180.0f;
                                                  points.push_back(centre + vec2(std::cos(at), std::sin(at)) * 100.0f);
                                              }
                                              t.MouseDrag(points);
                                          }};
        };
        auto rotation = [&t](const char* what, int sickle, float degrees) {
            return Kelvo::Test::SPlayStep{what, [&t, sickle, degrees] {
                                              EXPECT_NEAR(t.At<CMinigameObject>("Scene.Frame.Images.Image" +
                                                                                std::to_string(sickle))
                                                              ->GetRotation(),
                                                          degrees * kTrapDoorHalfTurn / 180.0f, 1e-3f);
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            turn(0, 40),
            Kelvo::Test::Wait(20, "the sickle springs back"),
            rotation("back at the start", 0, 0.0f),
            {"dropped, not inserted",
             [] {
                 EXPECT_EQ(MinigameLogOf("OnSickleDrop"), Log{"OnSickleDrop"});
                 EXPECT_TRUE(MinigameLogOf("OnSickleInserted").empty());
             }},
            turn(0, 110),
            Kelvo::Test::Wait(40, "the sickle glides home"),
            rotation("the first sickle home", 0, 120.0f),
            turn(1, 110),
            Kelvo::Test::Wait(40, "the sickle glides home"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(MinigameLogOf("OnSickleInserted"), (Log{"OnSickleInserted", "OnSickleInserted"}));
        EXPECT_EQ(MinigameLogOf("OnSickleDrop"), Log{"OnSickleDrop"});
        EXPECT_NEAR(t.At<CMinigameObject>("Scene.Frame.Images.Image1")->GetRotation(), 120.0f * kTrapDoorHalfTurn / 180.0f,
                    1e-3f);
        EXPECT_TRUE(t.At<CTrapDoorMinigame>("Scene.Door")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
