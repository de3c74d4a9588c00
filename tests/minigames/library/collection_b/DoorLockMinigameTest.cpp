// The door lock: sickles turned by sweeping the pointer round their images,
// only the allowed way, docking past their share of the final angle,
// springing back when let go, the one-held rule, the open lock and the skip.
#include "minigames/library/collection_b/DoorLockMinigame.h"

#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "core/reflection/Trigger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kLockPi = 3.1415927f;

float LockRadians(float degrees)
{
    return degrees * kLockPi / 180.0f;
}

class DoorLock : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Lock = Make<CDoorLockMinigame>("Lock", m_Scene);
        m_SickleRoot = Make<CWidget>("Sickles", m_Scene);
        m_ImageRoot = Make<CWidget>("Images", m_Scene);
        ASSERT_TRUE(m_Lock && m_SickleRoot && m_ImageRoot);
        Refer(m_Lock, "Sickle MG objects", m_SickleRoot);
        Refer(m_Lock, "Sickle images", m_ImageRoot);
        ListActions(m_Lock, {"OnFinished"});
    }
    // A sickle and its image, the image centred at (300 + 200 i, 300).
    void AddSickle(float finalAngle)
    {
        const size_t i = m_Sickles.size();
        auto sickle = Make<CMinigameObject>("Sickle" + std::to_string(i), m_SickleRoot);
        auto image = Make<CMinigameObject>("Image" + std::to_string(i), m_ImageRoot);
        image->SetPosition(vec2(300.0f + 200.0f * static_cast<float>(i), 300.0f));
        m_Sickles.push_back(sickle);
        m_Images.push_back(image);
        SetLibraryField(m_Lock, "Sickle Final Angle " + std::to_string(i + 1), std::to_string(finalAngle));
    }
    void Start()
    {
        m_Lock->StartMinigame();
        ASSERT_TRUE(m_Lock->IsActive());
        TakeMinigameLog();
    }
    // The pointer on a circle round image i, at the angle counted
    // counter-clockwise on screen from the right.
    void PointAt(size_t image, float degrees)
    {
        const vec2 centre = m_Images[image]->GetGlobalPosition();
        const float a = LockRadians(degrees);
        m_Input->pointer = vec2(centre.x + 100.0f * std::cos(a), centre.y - 100.0f * std::sin(a));
    }
    void Press(size_t sickle) { m_Sickles[sickle]->OnMouseButtonDown(0); }
    void Release(size_t sickle) { m_Sickles[sickle]->OnMouseButtonUp(0); }
    void Frames(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            m_Map->Update(0.05f);
    }
    float Rotation(size_t image) const { return m_Images[image]->GetGlobalRotation(); }
    size_t FinishedCount() const { return MinigameLogOf("OnFinished").size(); }

    std::shared_ptr<CDoorLockMinigame> m_Lock;
    std::shared_ptr<CWidget> m_SickleRoot, m_ImageRoot;
    std::vector<std::shared_ptr<CMinigameObject>> m_Sickles, m_Images;
};

TEST_F(DoorLock, SweepingTheAllowedWayTurnsTheImageDocksPastTheShareAndOpensOnce)
{
    AddSickle(90.0f);
    Start();
    PointAt(0, 0.0f);
    Press(0);
    ASSERT_EQ(m_Lock->GetHeldSickle(), m_Sickles[0]);
    // Clockwise on screen is the positive way.
    for (float degrees : {20.0f, 40.0f, 60.0f}) {
        PointAt(0, -degrees);
        m_Map->Update(0.01f);
        EXPECT_NEAR(Rotation(0), LockRadians(degrees), 1e-4f) << degrees;
        EXPECT_EQ(m_Lock->GetHeldSickle(), m_Sickles[0]) << degrees;
    }
    PointAt(0, -80.0f);
    m_Map->Update(0.01f);
    EXPECT_EQ(m_Lock->GetHeldSickle(), nullptr) << "docked past 72 degrees";
    EXPECT_TRUE(m_Sickles[0]->IsNoInput());
    EXPECT_FALSE(m_Lock->IsFinished());
    // The pointer no longer matters.
    PointAt(0, 170.0f);
    Frames(0.5f);
    m_Map->Update(0.01f);
    EXPECT_NEAR(Rotation(0), LockRadians(90.0f), 1e-5f);
    EXPECT_TRUE(m_Lock->IsFinished());
    Frames(0.2f);
    EXPECT_EQ(FinishedCount(), 1u);
}

TEST_F(DoorLock, AFinalAngleOfZeroDocksAtTheFirstUpdateAfterThePress)
{
    AddSickle(0.0f);
    AddSickle(90.0f);
    Start();
    PointAt(0, 30.0f);
    Press(0);
    m_Map->Update(0.01f);
    EXPECT_EQ(m_Lock->GetHeldSickle(), nullptr);
    EXPECT_TRUE(m_Sickles[0]->IsNoInput());
    EXPECT_EQ(Rotation(0), 0.0f);
}

TEST_F(DoorLock, TurningAgainstTheSignKeepsZeroAndMeasuresAfresh)
{
    AddSickle(-90.0f);
    Start();
    PointAt(0, 0.0f);
    Press(0);
    // A negative final angle turns counter-clockwise only.
    PointAt(0, -30.0f);
    m_Map->Update(0.01f);
    EXPECT_EQ(Rotation(0), 0.0f);
    // From the new press point, 20 degrees back the allowed way turn by -20.
    PointAt(0, -10.0f);
    m_Map->Update(0.01f);
    EXPECT_NEAR(Rotation(0), LockRadians(-20.0f), 1e-4f);
}

TEST_F(DoorLock, LettingGoBeforeDockingTurnsBackToZeroInATenth)
{
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "leave" : "button up");
        m_Sickles.clear();
        m_Images.clear();
        StartOver();
        AddSickle(90.0f);
        Start();
        PointAt(0, 0.0f);
        Press(0);
        PointAt(0, -40.0f);
        m_Map->Update(0.01f);
        if (leave)
            m_Sickles[0]->OnMouseLeave(nullptr, vec2());
        else
            Release(0);
        EXPECT_EQ(m_Lock->GetHeldSickle(), nullptr);
        m_Map->Update(0.05f);
        EXPECT_GT(Rotation(0), 0.0f);
        m_Map->Update(0.05f);
        m_Map->Update(0.01f);
        EXPECT_NEAR(Rotation(0), 0.0f, 1e-5f);
        EXPECT_FALSE(m_Sickles[0]->IsNoInput());
    }
}

TEST_F(DoorLock, ASecondPressWhileOneIsHeldIsIgnoredAndAStrangersReleaseToo)
{
    AddSickle(90.0f);
    AddSickle(90.0f);
    Start();
    PointAt(0, 0.0f);
    Press(0);
    Press(1);
    EXPECT_EQ(m_Lock->GetHeldSickle(), m_Sickles[0]);
    Release(1);
    EXPECT_EQ(m_Lock->GetHeldSickle(), m_Sickles[0]);
    PointAt(0, -30.0f);
    m_Map->Update(0.01f);
    EXPECT_NEAR(Rotation(0), LockRadians(30.0f), 1e-4f);
    EXPECT_EQ(Rotation(1), 0.0f);
}

TEST_F(DoorLock, PressesBeforeTheStartHoldNothing)
{
    AddSickle(90.0f);
    m_Lock->InitializeOnce();
    Press(0);
    EXPECT_EQ(m_Lock->GetHeldSickle(), nullptr);
}

TEST_F(DoorLock, TheLockOpensWhenEveryImageStandsAtOrBeyondItsAngle)
{
    AddSickle(90.0f);
    AddSickle(-45.0f);
    m_Lock->InitializeOnce();
    EXPECT_FALSE(m_Lock->IsLockOpen());
    m_Images[0]->SetGlobalRotation(LockRadians(100.0f));
    EXPECT_FALSE(m_Lock->IsLockOpen());
    // Magnitudes are compared: beyond in either direction counts.
    m_Images[1]->SetGlobalRotation(LockRadians(60.0f));
    EXPECT_TRUE(m_Lock->IsLockOpen());
}

TEST_F(DoorLock, ASeventhImageKeepsTheLockClosedAndNoImagesOpenIt)
{
    m_Lock->InitializeOnce();
    EXPECT_TRUE(m_Lock->IsLockOpen());
    StartOver();
    for (int i = 0; i < 7; ++i)
        Make<CMinigameObject>("Image" + std::to_string(i), m_ImageRoot)->SetGlobalRotation(10.0f);
    m_Lock->InitializeOnce();
    ASSERT_EQ(m_Lock->GetSickleImages().size(), 7u);
    EXPECT_FALSE(m_Lock->IsLockOpen());
}

TEST_F(DoorLock, ASkipTurnsOpenImagesInThreeSecondsAndFinishesWhenTheLastTurnEnds)
{
    AddSickle(90.0f);
    AddSickle(-60.0f);
    AddSickle(30.0f);
    m_Images[2]->SetGlobalRotation(LockRadians(45.0f));
    Start();
    m_Lock->SkipMinigame();
    EXPECT_FALSE(m_Lock->IsFinished());
    Frames(2.9f);
    EXPECT_FALSE(m_Lock->IsFinished());
    EXPECT_NEAR(Rotation(2), LockRadians(45.0f), 1e-5f) << "already beyond, left alone";
    Frames(0.2f);
    m_Map->Update(0.01f);
    EXPECT_NEAR(Rotation(0), LockRadians(90.0f), 1e-5f);
    EXPECT_NEAR(Rotation(1), LockRadians(-60.0f), 1e-5f);
    EXPECT_TRUE(m_Lock->IsFinished());
    EXPECT_EQ(FinishedCount(), 1u);
}

TEST_F(DoorLock, ASkipOpensALockWhoseSickleStandsAHairShortOfItsAngle)
{
    // Where a docking turn ends short by the rounding of its sum: the skip's
    // turn of what is left is too small to move the image at all.
    AddSickle(2.0f);
    AddSickle(90.0f);
    m_Images[0]->SetGlobalRotation(std::nextafter(LockRadians(2.0f), 0.0f));
    Start();
    m_Lock->SkipMinigame();
    Frames(3.5f);
    m_Map->Update(0.01f);
    EXPECT_NEAR(Rotation(1), LockRadians(90.0f), 1e-5f);
    EXPECT_TRUE(m_Lock->IsFinished());
    EXPECT_EQ(FinishedCount(), 1u);
}

TEST_F(DoorLock, ASicklePressedWhileTheSkipTurnsItIsNotTakenAndTheLockOpens)
{
    AddSickle(90.0f);
    Start();
    m_Lock->SkipMinigame();
    Frames(1.5f);
    PointAt(0, 0.0f);
    Press(0);
    PointAt(0, 20.0f);
    Frames(0.5f);
    EXPECT_NEAR(Rotation(0), LockRadians(60.0f), 1e-3f) << "two thirds of the skip's turn";
    Frames(1.1f);
    EXPECT_TRUE(m_Lock->IsFinished());
    EXPECT_NEAR(Rotation(0), LockRadians(90.0f), 1e-5f);
}

TEST_F(DoorLock, TheFirstSetUpConnectsTheSicklesOnce)
{
    AddSickle(90.0f);
    m_Lock->InitializeOnce();
    for (const char* event : {"OnMouseButtonDown", "OnMouseButtonUp", "OnMouseLeave"}) {
        std::shared_ptr<CTrigger> trigger = m_Sickles[0]->FindTrigger(event);
        ASSERT_TRUE(trigger) << event;
        EXPECT_TRUE(trigger->HasConnection(m_Lock, event == std::string("OnMouseButtonDown") ? "SicklePressed"
                                                                                             : "SickleLostFocus"));
    }
}

// One sickle turned with the mouse through the input queue in the map read
// back: the sickle is a 400 x 400 plate round its image's centre (300, 300),
// so the pointer stays on it while it circles the image, which takes no
// input of its own.
class DoorLockPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeLock(0.0f, 90.0f));
        ASSERT_TRUE(m_Lock->IsActive());
    }
    // The images' holder sits on the image's centre, turned by the tilt;
    // the board is written, read back and entered.
    void MakeLock(float tiltDegrees, float finalDegrees)
    {
        auto lock = Make<CDoorLockMinigame>("Lock", m_Scene);
        auto sickles = Make<CWidget>("Sickles", m_Scene);
        auto images = Make<CWidget>("Images", m_Scene);
        ASSERT_TRUE(lock && sickles && images);
        Refer(lock, "Sickle MG objects", sickles);
        Refer(lock, "Sickle images", images);
        SetLibraryField(lock, "Sickle Final Angle 1", std::to_string(finalDegrees));
        auto sickle = Make<CMinigameObject>("Sickle0", sickles);
        sickle->SetPosition({100.0f, 100.0f});
        sickle->SetWidth(400.0f);
        sickle->SetHeight(400.0f);
        images->SetPosition({300.0f, 300.0f});
        images->SetWidth(1.0f);
        images->SetHeight(1.0f);
        images->SetNoInput(true);
        images->SetRotation(LockRadians(tiltDegrees));
        // The image lies over the plate and lets the pointer through to it.
        auto image = Make<CMinigameObject>("Image0", images);
        image->SetNoInput(true);
        ListActions(lock, {"OnFinished"});
        WireRoom(lock);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Lock = Find<CDoorLockMinigame>("Scene.Lock");
        m_Image = Find<CMinigameObject>("Scene.Images.Image0");
        ASSERT_TRUE(m_Lock && m_Image);
    }
    // On the circle of radius 100 round the image, counter-clockwise on
    // screen from the right.
    static vec2 Around(float degrees)
    {
        const float a = LockRadians(degrees);
        return {300.0f + 100.0f * std::cos(a), 300.0f - 100.0f * std::sin(a)};
    }

    std::shared_ptr<CDoorLockMinigame> m_Lock;
    std::shared_ptr<CMinigameObject> m_Image;
};

TEST_F(DoorLockPlay, AMouseSweepTurnsTheImageAndLettingGoEarlySpringsItBack)
{
    MouseDown(Around(0.0f));
    for (float degrees : {-10.0f, -20.0f, -30.0f, -40.0f})
        MouseMove(Around(degrees));
    EXPECT_NEAR(m_Image->GetGlobalRotation(), LockRadians(40.0f), 1e-3f);
    MouseUp(Around(-40.0f));
    Frames(12);
    EXPECT_NEAR(m_Image->GetGlobalRotation(), 0.0f, 1e-4f) << "sprung back";
    EXPECT_FALSE(m_Lock->IsFinished());
}

TEST_F(DoorLockPlay, AMouseSweepPastTheShareDocksTheSickleAndOpensTheLock)
{
    MouseDown(Around(0.0f));
    for (int step = 1; step <= 8; ++step)
        MouseMove(Around(-10.0f * static_cast<float>(step)));
    MouseUp(Around(-80.0f));
    Frames(40);
    EXPECT_NEAR(m_Image->GetGlobalRotation(), LockRadians(90.0f), 1e-4f);
    EXPECT_TRUE(m_Lock->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// The images' holder turned: each image turns from its own rest, whatever
// its parent's turn, and the lock reads its angle against its parent. A
// parent turned as far as the final angle opens nothing by itself.
struct STurnedLock
{
    float tiltDegrees;
    float finalDegrees;
};

class DoorLockTurned : public DoorLockPlay, public ::testing::WithParamInterface<STurnedLock>
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeLock(GetParam().tiltDegrees, GetParam().finalDegrees));
        ASSERT_NE(m_Image->GetParentGlobalRotation(), 0.0f);
        ASSERT_EQ(m_Image->GetGlobalPosition(), vec2(300.0f, 300.0f));
    }
    float FinalAngle() const { return LockRadians(GetParam().finalDegrees); }
    // Round the image the final angle's way, by the degrees in size, in
    // steps of ten: clockwise on screen turns the positive way.
    void Sweep(float degrees)
    {
        const float way = GetParam().finalDegrees > 0.0f ? -1.0f : 1.0f;
        std::vector<vec2> points;
        for (float at = 0.0f; at <= degrees + 1e-3f; at += 10.0f)
            points.push_back(Around(way * at));
        MouseDrag(points);
    }
};

TEST_P(DoorLockTurned, NothingOpensTheLockBeforeASweep)
{
    Frames(10);
    EXPECT_FALSE(m_Lock->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{});
    EXPECT_EQ(m_Image->GetRotation(), 0.0f);
}

TEST_P(DoorLockTurned, ASickleLetGoShortSpringsBackToItsRest)
{
    const float way = GetParam().finalDegrees > 0.0f ? -1.0f : 1.0f;
    MouseDown(Around(0.0f));
    for (float degrees : {10.0f, 20.0f, 30.0f})
        MouseMove(Around(way * degrees));
    EXPECT_NEAR(m_Image->GetRotation(), -way * LockRadians(30.0f), 1e-3f) << "turned with the pointer";
    MouseUp(Around(way * 30.0f));
    Frames(12);
    EXPECT_NEAR(m_Image->GetRotation(), 0.0f, 1e-4f) << "sprung back";
    EXPECT_FALSE(m_Lock->IsFinished());
}

TEST_P(DoorLockTurned, ASweepPastTheShareDocksTheSickleAndOpensTheLock)
{
    Sweep(std::fabs(GetParam().finalDegrees) - 10.0f);
    Frames(40);
    EXPECT_NEAR(m_Image->GetRotation(), FinalAngle(), 1e-4f);
    EXPECT_TRUE(m_Lock->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_P(DoorLockTurned, ASkipTurnsTheSickleHomeAndOpensTheLock)
{
    m_Lock->SkipMinigame();
    Frames(200);
    EXPECT_NEAR(m_Image->GetRotation(), FinalAngle(), 1e-4f);
    EXPECT_TRUE(m_Lock->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

INSTANTIATE_TEST_SUITE_P(Tilts, DoorLockTurned,
                         ::testing::Values(STurnedLock{-40.0f, 90.0f}, STurnedLock{15.0f, 120.0f},
                                           STurnedLock{30.0f, -90.0f}, STurnedLock{-20.0f, -60.0f},
                                           // Turned as far as the final angle or further.
                                           STurnedLock{90.0f, 90.0f}, STurnedLock{90.0f, -60.0f},
                                           STurnedLock{-120.0f, 60.0f}, STurnedLock{180.0f, 150.0f}),
                         [](const ::testing::TestParamInfo<STurnedLock>& info) {
                             auto name = [](float degrees) {
                                 const int whole = static_cast<int>(degrees);
                                 return (whole < 0 ? "minus" : "") + std::to_string(whole < 0 ? -whole : whole);
                             };
                             return "Tilt" + name(info.param.tiltDegrees) + "Final" + name(info.param.finalDegrees);
                         });

// One sickle on the door's plate, to be turned a quarter clockwise: a
// sweep the other way turns nothing, a short sweep springs back, a sweep
// past the share docks it and opens the lock once.
const bool kDoorLockPlayed = AddBoardPlay({
    "DoorLock",
    [](BoardPlayTest& t) {
        auto lock = t.Make<CDoorLockMinigame>("Lock", t.Scene());
        auto door = t.Placed<CWidget>("Door", t.Scene(), {50.0f, 50.0f}, {200.0f, 160.0f});
        ASSERT_TRUE(lock && door);
        auto sickles = t.Make<CWidget>("Sickles", door);
        auto images = t.Make<CWidget>("Images", door);
        ASSERT_TRUE(sickles && images);
        t.Refer(lock, "Sickle MG objects", sickles);
        t.Refer(lock, "Sickle images", images);
        SetLibraryField(lock, "Sickle Final Angle 1", "90");
        auto sickle = t.Make<CMinigameObject>("Sickle0", sickles);
        sickle->SetPosition({50.0f, 50.0f});
        sickle->SetWidth(300.0f);
        sickle->SetHeight(300.0f);
        // The image lies over the plate and lets the pointer through to it.
        auto image = t.Make<CMinigameObject>("Image0", images);
        image->SetPosition({200.0f, 200.0f});
        image->SetNoInput(true);
        t.ListActions(lock, {"OnFinished"});
        t.WireRoom(lock);
    },
    {"Scene.Door", "Scene.Door.Sickles", "Scene.Door.Images"},
    [](BoardPlayTest& t) {
        // Round the image's turning point at 100, counter-clockwise on
        // screen from the right, from 0 to the angle.
        auto sweep = [&t](const char* what, float degrees) {
            return Kelvo::Test::SPlayStep{
                what,
                [&t, degrees] {
                    const vec2 centre = t.At<CMinigameObject>("Scene.Door.Images.Image0")->GetGlobalPosition();
                    std::vector<vec2> points;
                    for (int step = 0; step <= 8; ++step) {
                        const float a = LockRadians(degrees * static_cast<float>(step) / 8.0f);
                        points.push_back(centre + vec2(100.0f * std::cos(a), -100.0f * std::sin(a)));
                    }
                    t.MouseDrag(points);
                },
                40};
        };
        auto turned = [&t](const char* what, float degrees) {
            return Kelvo::Test::SPlayStep{
                what, [&t, degrees] {
                    auto image = t.At<CMinigameObject>("Scene.Door.Images.Image0");
                    EXPECT_NEAR(image->GetGlobalRotation(), LockRadians(degrees), 1e-4f);
                    EXPECT_FALSE(t.At<CDoorLockMinigame>("Scene.Lock")->IsFinished());
                }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            sweep("a sweep the wrong way", 40.0f),
            turned("nothing turned", 0.0f),
            sweep("a short sweep", -40.0f),
            turned("sprung back", 0.0f),
            sweep("a sweep past the share", -80.0f),
        };
    },
    [](BoardPlayTest& t) {
        auto image = t.At<CMinigameObject>("Scene.Door.Images.Image0");
        EXPECT_NEAR(image->GetGlobalRotation(), LockRadians(90.0f), 1e-4f);
        EXPECT_TRUE(t.At<CDoorLockMinigame>("Scene.Lock")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
