// The safe dials played as a player meets them: the map stored and read
// back, the dial turned with the mouse through the input queue, and a save
// made the way the project makes it.
#include "minigames/library/minigames_x/SafeLockDial.h"
#include "minigames/library/minigames_x/SimpleSafeLock.h"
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

// The dial is stored at the digit it shows; after the load a press and
// release without turning enters that digit, not the one at rotation 0.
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
    EXPECT_EQ(LabelText(1), "L7") << "the digit at the mark; the sequence itself starts afresh";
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

} // namespace
} // namespace Kelvo::test
