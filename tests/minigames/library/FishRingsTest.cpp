// The fish rings, headless and seeded: the turn of each ring by its
// reflected function, the start away from home, the test once the longest
// turn has ended, ending the turns at once, the skip and the guards against
// rings with too few positions or no speed.
#include "minigames/library/fish_rings/FishMinigame.h"

#include "core/base/Random.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace Kelvo::test {
namespace {

constexpr float kFishPi = std::numbers::pi_v<float>;
const std::array<const char*, 4> kFishRingNames = {"Outmost Ring", "Outer Ring", "Inner Ring", "Inmost Ring"};
const std::array<const char*, 4> kFishRotateNames = {"RotateOutmost", "RotateOuter", "RotateInner", "RotateInmost"};

class FishRings : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        m_Fish = Make<CFishMinigame>("Fish", m_Scene);
        ASSERT_TRUE(m_Fish);
        ListActions(m_Fish, {"OnFinished"});
        for (size_t i = 0; i < 4; ++i) {
            m_Rings[i] = Make<CPanel>(kFishRingNames[i], m_Scene);
            ReferRing(i, m_Rings[i]);
            // The map calls the ring functions through its event connections.
            m_Callers[i] = Make<CPanel>(std::string("Caller ") + kFishRotateNames[i], m_Scene);
            ASSERT_TRUE(m_Callers[i]->ConnectTriggerOnce("OnClick", m_Fish, kFishRotateNames[i]));
        }
    }
    void TearDown() override
    {
        m_Library.reset();
        MinigameTest::TearDown();
    }
    // Points a ring field at the widget; a null widget clears it.
    void ReferRing(size_t ring, const std::shared_ptr<CPanel>& widget)
    {
        std::shared_ptr<IProperty> property = m_Fish->FindProperty(kFishRingNames[ring], kFishRingNames[ring]);
        ASSERT_TRUE(property);
        property->SetId(widget ? widget->GetGUID() : MESK_GUID{});
    }
    void SetRingField(size_t ring, const std::string& name, const std::string& value)
    {
        const std::string group = kFishRingNames[ring];
        SetLibraryField(m_Fish, name, value, &group);
    }
    void Turn(size_t ring) { m_Callers[ring]->FireTrigger("OnClick"); }
    // Updates in small frames until the rings have been tested.
    void Settle()
    {
        for (int i = 0; i < 400 && (m_Fish->GetRotationTimer() > 0.0f || !m_Fish->HasNoPendingMovers()); ++i)
            m_Fish->Update(0.05f);
        m_Fish->Update(0.05f);
    }
    void Start()
    {
        SetLibraryField(m_Fish, "FirstTimeInitialized", "0");
        m_Fish->StartMinigame();
        ASSERT_TRUE(m_Fish->IsActive());
        TakeMinigameLog();
    }
    size_t Finishes() const { return MinigameLogOf("OnFinished").size(); }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CFishMinigame> m_Fish;
    std::array<std::shared_ptr<CPanel>, 4> m_Callers;
    std::array<std::shared_ptr<CPanel>, 4> m_Rings;
};

TEST_F(FishRings, DefaultTurnsTakeTheirStepAtTheDefaultSpeed)
{
    Start();
    m_Rings[0]->SetRotation(0.0f);
    m_Rings[3]->SetRotation(0.0f);
    Turn(0);
    EXPECT_NEAR(m_Fish->GetRotationTimer(), 0.625f, 1e-5f) << "an eighth of a turn at 0.2 turns a second";
    Turn(3);
    EXPECT_NEAR(m_Fish->GetRotationTimer(), 1.25f, 1e-5f) << "the longest turn sets the timer";
    float key = 0.0f;
    EXPECT_TRUE(m_Fish->IsBusy(key));
    m_Fish->Update(0.625f);
    EXPECT_NEAR(m_Rings[0]->GetRotation(), kFishPi / 4.0f, 1e-4f) << "clockwise adds";
    EXPECT_NEAR(m_Rings[3]->GetRotation(), -kFishPi / 4.0f, 1e-4f) << "half of the counter-clockwise quarter";
    m_Fish->Update(0.625f);
    EXPECT_NEAR(m_Rings[3]->GetRotation(), -kFishPi / 2.0f, 1e-4f);
}

TEST_F(FishRings, SeededStartAwayFromHomeIsSolvedByTurningEachRingHome)
{
    SeedRandom(11);
    Start();
    const std::array<int, 4> steps = {8, 6, 6, 4};
    std::array<int, 4> away{};
    for (size_t i = 0; i < 4; ++i) {
        const float step = 2.0f * kFishPi / static_cast<float>(steps[i]);
        const float quotient = m_Rings[i]->GetRotation() / step;
        away[i] = static_cast<int>(std::lround(std::fabs(quotient)));
        EXPECT_NEAR(std::fabs(quotient), static_cast<float>(away[i]), 1e-4f);
        EXPECT_GE(away[i], 1) << "never at home";
        EXPECT_LT(away[i], steps[i]);
        EXPECT_EQ(quotient > 0.0f, i % 2 == 0) << "clockwise rings start positive";
    }
    for (size_t i = 0; i < 4; ++i) {
        for (int n = 0; n < steps[i] - away[i]; ++n) {
            EXPECT_EQ(Finishes(), 0u);
            Turn(i);
            Settle();
        }
    }
    EXPECT_TRUE(m_Fish->IsFinished());
    EXPECT_EQ(Finishes(), 1u);
    for (const auto& ring : m_Rings)
        EXPECT_TRUE(ring->IsNoInput()) << "the finish takes the rings' input";
}

TEST_F(FishRings, TheTestRunsOnlyInTheFrameAfterTheLongestTurnEnded)
{
    Start();
    for (const auto& ring : m_Rings)
        ring->SetRotation(0.0f);
    m_Rings[0]->SetRotation(7.0f * kFishPi / 4.0f);
    Turn(0);
    m_Fish->Update(0.6f);
    m_Fish->Update(0.1f);
    EXPECT_FALSE(m_Fish->IsFinished()) << "the timer ran out in this frame: no test yet";
    m_Fish->Update(0.01f);
    EXPECT_TRUE(m_Fish->IsFinished());
    EXPECT_EQ(Finishes(), 1u);
}

TEST_F(FishRings, TurnsFromBetweenPositionsAndNegativeRotations)
{
    Start();
    // From -pi/2 with 4 positions a counter-clockwise turn goes to -pi.
    m_Rings[3]->SetRotation(-kFishPi / 2.0f);
    Turn(3);
    Settle();
    EXPECT_NEAR(m_Rings[3]->GetRotation(), -kFishPi, 1e-4f);
    // Between two positions the turn snaps to the next one: a shorter turn.
    m_Rings[0]->SetRotation(kFishPi / 8.0f);
    Turn(0);
    EXPECT_NEAR(m_Fish->GetRotationTimer(), 0.3125f, 1e-4f);
    Settle();
    EXPECT_NEAR(m_Rings[0]->GetRotation(), kFishPi / 4.0f, 1e-4f);
}

TEST_F(FishRings, AlignmentUsesTheIntegerPartOfTheQuotient)
{
    Start();
    struct Case
    {
        float rotation;
        bool aligned;
    };
    // Outmost ring, 8 positions of pi/4.
    for (const Case& c : {Case{0.0f, true}, Case{2.0f * kFishPi, true}, Case{-2.0f * kFishPi, true},
                          Case{kFishPi / 8.0f, true}, Case{kFishPi / 4.0f, false}, Case{-kFishPi / 8.0f, true},
                          Case{2.0f * kFishPi - kFishPi / 8.0f, false}, Case{2.0f * kFishPi - 1e-5f, true}}) {
        m_Rings[0]->SetRotation(c.rotation);
        EXPECT_EQ(m_Fish->IsRingAligned(m_Fish->GetRing(0)), c.aligned) << c.rotation;
    }
}

// Ending the turns at once is what the project does before a save: the
// rings are tested as the update would, so only aligned rings win.
TEST_F(FishRings, EndingTheTurnsAtOnceTestsTheRingsAsTheUpdateWould)
{
    Start();
    for (const auto& ring : m_Rings)
        ring->SetRotation(0.0f);
    Turn(0);
    m_Fish->Update(0.1f);
    m_Fish->FinishAnimations();
    EXPECT_NEAR(m_Rings[0]->GetRotation(), kFishPi / 4.0f, 1e-4f) << "the turn ends on its end angle";
    EXPECT_FALSE(m_Fish->IsFinished()) << "the outmost ring is one step away";
    float key = 0.0f;
    EXPECT_FALSE(m_Fish->IsBusy(key));

    m_Rings[0]->SetRotation(7.0f * kFishPi / 4.0f);
    Turn(0);
    m_Fish->Update(0.1f);
    m_Fish->FinishAnimations();
    EXPECT_TRUE(m_Fish->IsFinished()) << "every ring home";
    EXPECT_EQ(Finishes(), 1u);
}

TEST_F(FishRings, SkipTurnsEveryRingOntoAWholeTurnAndTheUpdateFinishes)
{
    Start();
    m_Rings[0]->SetRotation(kFishPi / 2.0f);
    m_Rings[1]->SetRotation(-kFishPi / 3.0f);
    m_Rings[2]->SetRotation(2.0f * kFishPi);
    m_Rings[3]->SetRotation(-5.0f * kFishPi / 2.0f);
    m_Fish->PerformSkip();
    EXPECT_FALSE(m_Fish->IsFinished()) << "the skip only turns";
    Settle();
    const std::array<float, 4> ends = {2.0f * kFishPi, -2.0f * kFishPi, 4.0f * kFishPi, -4.0f * kFishPi};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(m_Rings[i]->GetRotation(), ends[i], 1e-3f) << i;
    EXPECT_TRUE(m_Fish->IsFinished());
    EXPECT_EQ(Finishes(), 1u);
}

TEST_F(FishRings, RingsWithTooFewPositionsOrMissingAreSkippedAndNoSpeedTurnsAtOnce)
{
    ReferRing(1, nullptr);
    SetRingField(2, "Possible steps", "1");
    SetRingField(3, "Possible steps", "0");
    SetLibraryField(m_Fish, "Rotation speed", "0");
    m_Rings[2]->SetRotation(0.5f);
    Start();
    EXPECT_FLOAT_EQ(m_Rings[2]->GetRotation(), 0.5f) << "the start leaves a one-position ring alone";
    EXPECT_FLOAT_EQ(m_Rings[1]->GetRotation(), 0.0f);
    Turn(2);
    Turn(3);
    EXPECT_FLOAT_EQ(m_Rings[2]->GetRotation(), 0.5f);
    m_Rings[0]->SetRotation(7.0f * kFishPi / 4.0f);
    Turn(0);
    EXPECT_NEAR(m_Rings[0]->GetRotation(), 2.0f * kFishPi, 1e-4f) << "no speed: the turn is done at once";
    m_Fish->Update(0.01f);
    EXPECT_TRUE(m_Fish->IsFinished()) << "the skipped rings count as aligned";
}


// Played on a map read back: knobs clicked through the input queue call the
// ring functions through their connections, and saves are made the way the
// project makes them. Two rings of two positions start half a turn away.
class FishPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        auto fish = Make<CFishMinigame>("Fish", m_Scene);
        ASSERT_TRUE(fish);
        ListActions(fish, {"OnFinished"});
        for (size_t i = 0; i < 2; ++i) {
            auto ring = Make<CPanel>(kFishRingNames[i], m_Scene);
            const std::string group = kFishRingNames[i];
            std::shared_ptr<IProperty> property = fish->FindProperty(kFishRingNames[i], kFishRingNames[i]);
            ASSERT_TRUE(property);
            property->SetId(ring->GetGUID());
            SetLibraryField(fish, "Possible steps", "2", &group);
            auto knob = Make<CPanel>("Knob" + std::to_string(i), m_Scene);
            knob->SetPosition({100.0f + 200.0f * static_cast<float>(i), 500.0f});
            knob->SetWidth(50.0f);
            knob->SetHeight(50.0f);
            ASSERT_TRUE(knob->ConnectTrigger("OnClick", fish, kFishRotateNames[i]));
        }
        WireRoom(fish);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        ASSERT_TRUE(Fish()->IsActive());
        TakeMinigameLog();
    }
    std::shared_ptr<CFishMinigame> Fish() const { return Find<CFishMinigame>("Scene.Fish"); }
    float Rotation(size_t ring) const { return Find<CPanel>(std::string("Scene.") + kFishRingNames[ring])->GetRotation(); }
    void Press(size_t knob) { Click({125.0f + 200.0f * static_cast<float>(knob), 525.0f}); }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
};

TEST_F(FishPlay, ASaveDuringATurnNeitherWinsNorReshufflesAndTheGameIsWonAfterTheLoad)
{
    ASSERT_NEAR(Rotation(0), kFishPi, 1e-5f);
    ASSERT_NEAR(Rotation(1), -kFishPi, 1e-5f);
    Press(0);
    Frames(10);
    ASSERT_TRUE(Fish()->GetRotationTimer() > 0.0f);

    LeaveToSave();
    EXPECT_NEAR(Rotation(0), 2.0f * kFishPi, 1e-4f) << "the settle ends the turn";
    EXPECT_FALSE(Fish()->IsFinished()) << "the inner ring is still half a turn away";
    SaveAndLoad();
    Enter();
    EXPECT_NEAR(Rotation(0), 2.0f * kFishPi, 1e-4f) << "the rings stay where the player left them";
    EXPECT_NEAR(Rotation(1), -kFishPi, 1e-4f);
    EXPECT_FALSE(Fish()->IsFinished());

    Press(1);
    Frames(200);
    EXPECT_TRUE(Fish()->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished").size(), 1u);
}

TEST_F(FishPlay, LeavingAndEnteringAgainKeepsTheRings)
{
    Press(0);
    Frames(200);
    ASSERT_NEAR(Rotation(0), 2.0f * kFishPi, 1e-4f);
    Leave();
    Enter();
    EXPECT_NEAR(Rotation(0), 2.0f * kFishPi, 1e-4f);
    EXPECT_NEAR(Rotation(1), -kFishPi, 1e-4f);
    Press(1);
    Frames(200);
    EXPECT_TRUE(Fish()->IsFinished());
}

// Saved in the one frame between the end of the last turn and its test: the
// solved rings still win after the load.
TEST_F(FishPlay, ASaveBetweenTheLastTurnAndItsTestStillWins)
{
    Press(0);
    Frames(200);
    Press(1);
    while (Fish()->GetRotationTimer() > 0.0f)
        Frame();
    ASSERT_FALSE(Fish()->IsFinished());
    LeaveToSave();
    // The read-back starts a fresh log.
    size_t finishes = MinigameLogOf("OnFinished").size();
    SaveAndLoad();
    Enter();
    Frames(3);
    EXPECT_TRUE(Fish()->IsFinished());
    finishes += MinigameLogOf("OnFinished").size();
    EXPECT_EQ(finishes, 1u);
}

// Two rings of three positions, the outmost turning clockwise and the outer
// against it, set away from home by the seeded start: each knob pressed
// until its ring is home, every turn waited out.
const bool kFishRingsPlayed = AddBoardPlay({
    "FishRings",
    [](BoardPlayTest& t) {
        auto fish = t.Make<CFishMinigame>("Fish", t.Scene());
        fish->SetPosition({50.0f, 50.0f});
        fish->SetWidth(600.0f);
        fish->SetHeight(500.0f);
        SetLibraryField(fish, "Rotation speed", "1");
        auto board = t.Make<CWidget>("Board", fish);
        board->SetPosition({50.0f, 50.0f});
        board->SetWidth(500.0f);
        board->SetHeight(400.0f);
        for (size_t i = 0; i < 2; ++i) {
            auto ring = t.Make<CPanel>(kFishRingNames[i], board);
            const float size = 300.0f - 100.0f * static_cast<float>(i);
            ring->SetWidth(size);
            ring->SetHeight(size);
            ring->SetPivot({size / 2.0f, size / 2.0f});
            ring->SetPosition({200.0f, 150.0f});
            ring->SetNoInput(true);
            std::shared_ptr<IProperty> property = fish->FindProperty(kFishRingNames[i], kFishRingNames[i]);
            ASSERT_TRUE(property);
            property->SetId(ring->GetGUID());
            const std::string group = kFishRingNames[i];
            SetLibraryField(fish, "Possible steps", "3", &group);
            auto knob = t.Make<CPanel>(std::string("Knob") + std::to_string(i), board);
            knob->SetPosition({400.0f, 50.0f + 100.0f * static_cast<float>(i)});
            knob->SetWidth(50.0f);
            knob->SetHeight(50.0f);
            ASSERT_TRUE(knob->ConnectTrigger("OnClick", fish, kFishRotateNames[i]));
        }
        t.ListActions(fish, {"OnFinished"});
        t.WireRoom(fish);
    },
    {"Scene.Fish", "Scene.Fish.Board"},
    [](BoardPlayTest& t) {
        std::vector<Kelvo::Test::SPlayStep> steps;
        const float unit = 2.0f * kFishPi / 3.0f;
        for (size_t i = 0; i < 2; ++i) {
            auto ring = t.At<CPanel>(std::string("Scene.Fish.Board.") + kFishRingNames[i]);
            const int away = static_cast<int>(std::lround(std::fabs(ring->GetRotation()) / unit)) % 3;
            EXPECT_NE(away, 0) << "the start sets every ring away from home";
            const std::string knob = "Scene.Fish.Board.Knob" + std::to_string(i);
            for (int press = away; press < 3; ++press) {
                steps.push_back(BoardPlayTest::ClickStep(t, knob));
                steps.push_back(Kelvo::Test::Wait(25, "the ring turns"));
            }
        }
        return steps;
    },
    [](BoardPlayTest& t) {
        for (size_t i = 0; i < 2; ++i) {
            const float rotation = t.At<CPanel>(std::string("Scene.Fish.Board.") + kFishRingNames[i])->GetRotation();
            EXPECT_NEAR(std::remainder(rotation, 2.0f * kFishPi), 0.0f, 1e-4f) << i;
        }
        EXPECT_TRUE(t.At<CFishMinigame>("Scene.Fish")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
    3,
});

} // namespace
} // namespace Kelvo::test
