// The safe dials played as a player meets them: the map stored and read
// back, the dial turned with the mouse through the input queue, and a save
// made the way the project makes it.
#include "minigames/library/minigames_x/SafeLockDial.h"
#include "minigames/library/minigames_x/SimpleSafeLock.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/library/LibraryPlayTest.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// A 160 x 160 dial turning about its centre at (300, 300), with five labels.
class SafeLockPlay : public LibraryPlayTest
{
protected:
    static constexpr float kStep = 0.62831855f;
    template <class T>
    std::shared_ptr<T> MakeDial()
    {
        auto lock = Make<T>("Lock", m_Scene);
        EXPECT_TRUE(lock);
        if (!lock)
            return lock;
        lock->SetWidth(160.0f);
        lock->SetHeight(160.0f);
        lock->SetPivot({80.0f, 80.0f});
        lock->SetPosition(m_Centre);
        // A piece without a texture takes no input.
        lock->SetTextureName("dial.png");
        for (int i = 0; i < 5; ++i) {
            auto label = Make<CLabel>("Label" + std::to_string(i + 1), m_Scene);
            Refer(lock, "Label" + std::to_string(i + 1), label);
        }
        return lock;
    }
    vec2 Rim(float angle) const { return m_Centre + vec2{std::cos(angle), std::sin(angle)} * 60.0f; }
    // Pressed on the rim, dragged round by the angle (clockwise positive)
    // in small moves, released.
    void Turn(float angle)
    {
        std::vector<vec2> points;
        const int moves = static_cast<int>(std::ceil(std::fabs(angle) / 0.1f));
        for (int i = 0; i <= moves; ++i)
            points.push_back(Rim(-1.0f + angle * static_cast<float>(i) / static_cast<float>(std::max(moves, 1))));
        // The pointer comes over the dial before the button goes down.
        MouseMove(points.front());
        MouseDrag(points);
        Frame();
    }
    std::string LabelText(int place) const
    {
        return Find<CLabel>("Scene.Label" + std::to_string(place))->GetText();
    }

    const vec2 m_Centre{300.0f, 300.0f};
    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
};

// The dial is stored at the digit it shows and with the code entered so
// far; after the load a press and release without turning enters that
// digit, not the one at rotation 0, as the code's next symbol.
TEST_F(SafeLockPlay, APressWithoutTurningAfterALoadEntersTheDigitTheDialShows)
{
    MakeDial<CSafeLock>();
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    Turn(3.2f * kStep);
    auto lock = Find<CSafeLock>("Scene.Lock");
    ASSERT_TRUE(lock);
    EXPECT_EQ(LabelText(1), "R7");

    LeaveToSave();
    SaveAndReadBack();
    Enter();
    lock = Find<CSafeLock>("Scene.Lock");
    ASSERT_TRUE(lock);
    Click(Rim(0.5f));
    Frame();
    EXPECT_EQ(LabelText(1), "R7");
    EXPECT_EQ(LabelText(2), "L7") << "the digit at the mark, the other way, on the next label";
    EXPECT_EQ(lock->GetEnteredCount(), 2);
}

// Whole turns and turns back to the zero mark end on zero from either side,
// however the pointer's angles round: a dial turned a full turn from 0 shows
// 0 again, not the digit one position before it.
TEST_F(SafeLockPlay, TurnsEndingOnTheZeroMarkEnterZeroFromEitherSide)
{
    MakeDial<CSafeLock>();
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    const float turns[] = {-10.0f, 10.0f, -4.0f, 4.0f, -10.0f};
    for (float digits : turns)
        Turn(digits * kStep);
    EXPECT_EQ(LabelText(1), "L0");
    EXPECT_EQ(LabelText(2), "R0");
    EXPECT_EQ(LabelText(3), "L4");
    EXPECT_EQ(LabelText(4), "R0");
    EXPECT_EQ(LabelText(5), "L0");
    auto lock = Find<CSafeLock>("Scene.Lock");
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->GetDialPosition(), 0);
    EXPECT_NEAR(std::remainder(lock->GetRotation(), kDialFullTurn), 0.0f, 1e-4f) << "drawn at the zero mark";
}

// The map's "Reset" spins the dial back; a room left for a save while it
// spins settles it on 0 as every settle ends a running turn, and the loaded
// dial takes a turn at once.
TEST_F(SafeLockPlay, ADialSpinningBackWhenTheRoomIsLeftForASaveStandsOnZero)
{
    auto made = MakeDial<CNewSafeLockMinigame>();
    auto reset = Make<CPanel>("Reset", m_Scene);
    auto call = MakeNamed("CCallFunctionAction", "OnClick_Reset", reset);
    ASSERT_TRUE(made && reset && call);
    reset->SetPosition({500.0f, 100.0f});
    reset->SetWidth(60.0f);
    reset->SetHeight(40.0f);
    Refer(call, "Object", made);
    SetLibraryField(call, "Function", "Reset");
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    Turn(-4.0f * kStep);
    Frames(60);
    EXPECT_EQ(LabelText(1), "L4");
    auto dial = Find<CNewSafeLockMinigame>("Scene.Lock");
    ASSERT_TRUE(dial);
    Click({530.0f, 120.0f});
    Frames(3);
    ASSERT_TRUE(dial->IsResetting());

    LeaveToSave();
    EXPECT_FALSE(dial->IsResetting());
    EXPECT_EQ(dial->GetRotation(), 0.0f);
    SaveAndReadBack();
    Enter();
    dial = Find<CNewSafeLockMinigame>("Scene.Lock");
    ASSERT_TRUE(dial);
    EXPECT_EQ(dial->GetRotation(), 0.0f);
    Turn(2.0f * kStep);
    Frames(60);
    EXPECT_EQ(LabelText(1), "R8");
}

// A solved combination is stored locked; after the load the map's "Reset"
// leaves it solved, as it does before a save.
TEST_F(SafeLockPlay, ASolvedCombinationStaysSolvedAcrossASave)
{
    auto dial = MakeDial<CNewSafeLockMinigame>();
    const char* solution[] = {"R7", "L2", "R5", "L0", "R3"};
    for (int i = 0; i < 5; ++i)
        SetLibraryField(dial, "Solution" + std::to_string(i + 1), solution[i]);
    ListActions(dial, {"OnSequenceCompleted"});
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    TakeMinigameLog();
    // Three digits clockwise: 0 - 3 wraps to 7.
    Turn(3.0f * kStep);
    Frames(60);
    EXPECT_EQ(LabelText(1), "R7");
    dial = Find<CNewSafeLockMinigame>("Scene.Lock");
    ASSERT_TRUE(dial);
    dial->ForceSolve();
    EXPECT_EQ(MinigameLogOf("OnSequenceCompleted"), Log{"OnSequenceCompleted"});

    LeaveToSave();
    SaveAndReadBack();
    Enter();
    dial = Find<CNewSafeLockMinigame>("Scene.Lock");
    ASSERT_TRUE(dial);
    dial->Reset();
    Frames(5);
    EXPECT_TRUE(dial->IsLocked());
    EXPECT_EQ(LabelText(5), "R3");
}


// The dials of the table's plays: a dial of either class turning about its
// middle in a safe set in a door, five labels beside it and a button that
// resets it, as a map calls "Reset".
constexpr const char* kPlayedDial = "Scene.Door.Safe.Dial";

template <class T>
std::shared_ptr<T> SafeBoard(BoardPlayTest& t)
{
    auto door = t.Placed<CWidget>("Door", t.Scene(), {100.0f, 80.0f}, {600.0f, 440.0f});
    auto safe = t.Placed<CWidget>("Safe", door, {40.0f, 40.0f}, {500.0f, 360.0f});
    auto dial = t.Placed<T>("Dial", safe, {120.0f, 100.0f}, {160.0f, 160.0f});
    EXPECT_TRUE(dial);
    if (!dial)
        return dial;
    dial->SetPivot({80.0f, 80.0f});
    dial->SetPosition({200.0f, 180.0f});
    // A piece without a texture takes no input.
    dial->SetTextureName("dial.png");
    for (int i = 1; i <= 5; ++i) {
        auto label = t.Placed<CLabel>("Label" + std::to_string(i), safe,
                                      {20.0f + 60.0f * static_cast<float>(i), 300.0f}, {50.0f, 30.0f});
        t.Refer(dial, "Label" + std::to_string(i), label);
    }
    auto reset = t.Placed<CPanel>("Reset", safe, {400.0f, 20.0f}, {60.0f, 40.0f});
    auto call = t.MakeNamed("CCallFunctionAction", "OnClick_Reset", reset);
    EXPECT_TRUE(reset && call);
    if (!call)
        return dial;
    t.Refer(call, "Object", dial);
    SetLibraryField(call, "Function", "Reset");
    t.ListActions(reset, {"OnClick"});
    return dial;
}

std::vector<std::string> PlayedLabels(BoardPlayTest& t)
{
    std::vector<std::string> texts;
    for (int i = 1; i <= 5; ++i)
        texts.push_back(t.At<CLabel>("Scene.Door.Safe.Label" + std::to_string(i))->GetText());
    return texts;
}

// The dial pressed on its rim where it is drawn, dragged round by whole
// digits (clockwise positive) in small moves, and released.
Kelvo::Test::SPlayStep TurnDial(BoardPlayTest& t, int digits)
{
    return {"a turn by " + std::to_string(digits) + " digits", [&t, digits] {
                const vec2 centre = t.Centre(kPlayedDial);
                const float angle = static_cast<float>(digits) * CNewSafeLockMinigame::kStep;
                const int moves = static_cast<int>(std::ceil(std::fabs(angle) / 0.1f));
                std::vector<vec2> points;
                for (int i = 0; i <= moves; ++i) {
                    const float at = -1.0f + angle * static_cast<float>(i) / static_cast<float>(moves);
                    points.push_back(centre + vec2{std::cos(at), std::sin(at)} * 60.0f);
                }
                t.MouseMove(points.front());
                t.MouseDrag(points);
            }};
}

// A wrong code of five short turns locks the dial, the button resets it,
// and the right code opens it; each turn snaps to its digit after the
// release.
const bool kNewSafeLockPlayed = AddBoardPlay({
    "NewSafeLock",
    [](BoardPlayTest& t) {
        auto dial = SafeBoard<CNewSafeLockMinigame>(t);
        ASSERT_TRUE(dial);
        const char* solution[] = {"R7", "L2", "R5", "L0", "R3"};
        for (int i = 0; i < 5; ++i)
            SetLibraryField(dial, "Solution" + std::to_string(i + 1), solution[i]);
        t.ListActions(dial, {"OnSequenceCompleted", "OnWrongSequenceCompleted", "OnSequenceCorrupted"});
    },
    {"Scene.Door", "Scene.Door.Safe", kPlayedDial},
    [](BoardPlayTest& t) {
        std::vector<Kelvo::Test::SPlayStep> steps;
        auto turn = [&t, &steps](int digits) {
            steps.push_back(TurnDial(t, digits));
            steps.push_back(Kelvo::Test::Wait(10, "the snap"));
        };
        for (int digits : {1, -1, 1, -1, 1})
            turn(digits);
        steps.push_back({"the wrong code locks the dial", [&t] {
                             EXPECT_EQ(PlayedLabels(t), (std::vector<std::string>{"R9", "L0", "R9", "L0", "R9"}));
                             EXPECT_TRUE(t.At<CNewSafeLockMinigame>(kPlayedDial)->IsLocked());
                             EXPECT_EQ(MinigameLogOf("OnWrongSequenceCompleted"), Log{"OnWrongSequenceCompleted"});
                         }});
        steps.push_back(BoardPlayTest::ClickStep(t, "Scene.Door.Safe.Reset"));
        steps.push_back(Kelvo::Test::Wait(24, "the dial spins back"));
        steps.push_back({"reset", [&t] {
                             auto dial = t.At<CNewSafeLockMinigame>(kPlayedDial);
                             EXPECT_FALSE(dial->IsLocked());
                             EXPECT_EQ(dial->GetCurrentStep(), 0);
                             EXPECT_EQ(PlayedLabels(t), std::vector<std::string>(5));
                         }});
        for (int digits : {3, -5, 7, -5, 7})
            turn(digits);
        return steps;
    },
    [](BoardPlayTest& t) {
        auto dial = t.At<CNewSafeLockMinigame>(kPlayedDial);
        EXPECT_TRUE(dial->IsLocked());
        EXPECT_FALSE(dial->IsSequenceCorrupted());
        EXPECT_EQ(dial->GetCurrentStep(), 3);
        EXPECT_NEAR(std::remainder(dial->GetRotation() + 3.0f * CNewSafeLockMinigame::kStep, kDialFullTurn), 0.0f,
                    1e-3f)
            << "stands on its digit";
        EXPECT_EQ(PlayedLabels(t), (std::vector<std::string>{"R7", "L2", "R5", "L0", "R3"}));
        EXPECT_EQ(MinigameLogOf("OnSequenceCompleted"), Log{"OnSequenceCompleted"});
        EXPECT_EQ(MinigameLogOf("OnWrongSequenceCompleted"), Log{"OnWrongSequenceCompleted"});
        EXPECT_EQ(MinigameLogOf("OnSequenceCorrupted"), Log{"OnSequenceCorrupted"}) << "only the wrong code";
    },
    1,
    3,
});

// The simpler dial: a first turn the wrong way corrupts the code, the
// button resets it, and five turns in alternating directions enter the
// right one.
const bool kSafeLockPlayed = AddBoardPlay({
    "SafeLock",
    [](BoardPlayTest& t) {
        auto dial = SafeBoard<CSafeLock>(t);
        ASSERT_TRUE(dial);
        const int solution[] = {3, 1, 4, 1, 5};
        for (int i = 0; i < 5; ++i)
            SetLibraryField(dial, "Solution" + std::to_string(i + 1), std::to_string(solution[i]));
        t.ListActions(dial, {"OnSequenceCompleted", "OnSequenceCorrupted"});
    },
    {"Scene.Door", "Scene.Door.Safe", kPlayedDial},
    [](BoardPlayTest& t) {
        std::vector<Kelvo::Test::SPlayStep> steps{
            TurnDial(t, -2),
            {"the wrong way first", [&t] {
                 EXPECT_EQ(PlayedLabels(t)[0], "L2");
                 EXPECT_TRUE(t.At<CSafeLock>(kPlayedDial)->IsCorrupted());
             }},
            BoardPlayTest::ClickStep(t, "Scene.Door.Safe.Reset"),
            {"reset", [&t] {
                 EXPECT_EQ(t.At<CSafeLock>(kPlayedDial)->GetEnteredCount(), 0);
                 EXPECT_EQ(PlayedLabels(t), std::vector<std::string>(5));
             }},
        };
        for (int digits : {7, -8, 7, -7, 6})
            steps.push_back(TurnDial(t, digits));
        return steps;
    },
    [](BoardPlayTest& t) {
        auto dial = t.At<CSafeLock>(kPlayedDial);
        EXPECT_EQ(dial->GetEnteredCount(), 5);
        EXPECT_FALSE(dial->IsCorrupted());
        EXPECT_EQ(dial->GetDialPosition(), 5);
        EXPECT_EQ(PlayedLabels(t), (std::vector<std::string>{"R3", "L1", "R4", "L1", "R5"}));
        EXPECT_EQ(MinigameLogOf("OnSequenceCompleted"), Log{"OnSequenceCompleted"});
        EXPECT_EQ(MinigameLogOf("OnSequenceCorrupted"), Log{"OnSequenceCorrupted"}) << "only the wrong way first";
    },
});

} // namespace
} // namespace Kelvo::test
