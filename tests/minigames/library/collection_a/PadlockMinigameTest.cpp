// The padlock: buttons turn the dial by their steps, the end of a turn flips
// the piece the dial points at, and the minigame finishes once every piece
// shows state 1.
#include "minigames/library/collection_a/PadlockMinigame.h"

#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kPadlockFrame = 1.0f / 60.0f;
constexpr float kPadlockTurn = 6.2831855f;

// Piece i of the dial, showing the state first.
void DressPadlockPiece(const std::shared_ptr<CPadlockPiece>& piece, int number, int state)
{
    SetLibraryField(piece, "Piece number", std::to_string(number));
    SetLibraryField(piece, "Initial state", std::to_string(state));
    SetLibraryField(piece, "Texture - state 0", "off.png");
    SetLibraryField(piece, "Texture - state 1", "on.png");
    piece->OnLoad();
}

class Padlock : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Padlock = Make<CPadlockMinigame>("Padlock", m_Scene);
        m_Dial = Make<CPadlockObject>("Dial", m_Scene);
        ASSERT_TRUE(m_Padlock && m_Dial);
        ListActions(m_Padlock, {"OnFinished"});
    }
    // Pieces numbered 0 .. count - 1, made in reverse so the sort shows.
    void MakeDial(int positions, const std::vector<int>& states)
    {
        SetLibraryField(m_Dial, "Pieces count", std::to_string(positions));
        m_Pieces.assign(states.size(), nullptr);
        for (int i = static_cast<int>(states.size()) - 1; i >= 0; --i) {
            auto piece = Make<CPadlockPiece>("Piece" + std::to_string(i), m_Dial);
            DressPadlockPiece(piece, i, states[static_cast<size_t>(i)]);
            m_Pieces[static_cast<size_t>(i)] = piece;
        }
        m_Dial->OnLoad();
    }
    std::shared_ptr<CPadlockButton> MakeButton(const std::string& name, bool left, int steps)
    {
        auto button = Make<CPadlockButton>(name, m_Scene);
        SetLibraryField(button, "Left rotation", left ? "1" : "0");
        SetLibraryField(button, "Element count", std::to_string(steps));
        return button;
    }
    void Start()
    {
        m_Padlock->StartMinigame();
        ASSERT_TRUE(m_Padlock->IsActive());
        TakeMinigameLog();
    }
    static void Press(const std::shared_ptr<CPadlockButton>& button) { button->OnClick(CLICK_LEFT, vec2()); }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kPadlockFrame)
            m_Map->Update(kPadlockFrame);
    }
    std::vector<int> States() const
    {
        std::vector<int> states;
        for (const auto& piece : m_Pieces)
            states.push_back(piece->GetCurrentState());
        return states;
    }

    std::shared_ptr<CPadlockMinigame> m_Padlock;
    std::shared_ptr<CPadlockObject> m_Dial;
    std::vector<std::shared_ptr<CPadlockPiece>> m_Pieces;
};

TEST_F(Padlock, TwoPressesAfterTheirTurnsFlipTheTwoPiecesAndFinishOnce)
{
    MakeDial(2, {0, 0});
    auto button = MakeButton("Left", true, 1);
    Start();
    EXPECT_EQ(m_Padlock->GetPadlock(), m_Dial);

    Press(button);
    EXPECT_TRUE(m_Dial->IsTurning());
    Press(button);
    Run(0.1f);
    EXPECT_EQ(States(), (std::vector<int>{0, 0})) << "a press during the turn does nothing";
    Run(0.15f);
    EXPECT_FALSE(m_Dial->IsTurning());
    EXPECT_EQ(States(), (std::vector<int>{0, 1}));
    EXPECT_EQ(m_Pieces[1]->GetTextureName(), "on.png");
    EXPECT_FALSE(m_Padlock->IsFinished());

    Press(button);
    Run(0.25f);
    EXPECT_EQ(States(), (std::vector<int>{1, 1}));
    EXPECT_TRUE(m_Padlock->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    Run(0.1f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
}

TEST_F(Padlock, TurnsMoveTheDialByTheirStepsAndWrapAroundIt)
{
    struct SCase
    {
        const char* what;
        int start;
        bool left;
        int steps;
        int end;
        float rotation;
    };
    // From position p of 6 the dial rests at -p steps of 2π/6, brought into 0..2π.
    const float step = kPadlockTurn / 6.0f;
    const std::vector<SCase> cases = {
        {"two left from 1", 1, true, 2, 3, kPadlockTurn - 3 * step},
        {"one left from 5 wraps to 0", 5, true, 1, 0, kPadlockTurn},
        {"one right from 0 wraps to 5", 0, false, 1, 5, step},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        MakeDial(6, {0, 0, 0, 0, 0, 0});
        SetLibraryField(m_Dial, "Current piece", std::to_string(c.start));
        SetLibraryField(m_Dial, "Target piece", std::to_string(c.start));
        m_Dial->SetRotation(c.start == 0 ? 0.0f : kPadlockTurn - static_cast<float>(c.start) * step);
        auto button = MakeButton("B", c.left, c.steps);
        Start();
        Press(button);
        Run(0.2f * static_cast<float>(c.steps) + kPadlockFrame);
        EXPECT_EQ(m_Dial->GetCurrentPiece(), c.end);
        // Compared around the circle: 0 and 2π are the same rest.
        EXPECT_NEAR(std::remainder(m_Dial->GetRotation() - c.rotation, kPadlockTurn), 0.0f, 1e-4f);
        EXPECT_GE(m_Dial->GetRotation(), 0.0f);
        EXPECT_LE(m_Dial->GetRotation(), kPadlockTurn);
        std::vector<int> expected(6, 0);
        expected[static_cast<size_t>(c.end)] = 1;
        EXPECT_EQ(States(), expected);
    }
}

TEST_F(Padlock, APieceStartingSolvedShowsItAndASkipSolvesEveryPiece)
{
    MakeDial(3, {1, 0, 0});
    EXPECT_EQ(m_Pieces[0]->GetCurrentState(), 1);
    EXPECT_EQ(m_Pieces[0]->GetInitialState(), -1);
    EXPECT_EQ(m_Pieces[0]->GetTextureName(), "on.png");
    EXPECT_EQ(m_Pieces[1]->GetTextureName(), "off.png");
    auto button = MakeButton("B", true, 1);
    Start();
    Press(button);
    Run(0.1f);
    const float halfway = m_Dial->GetRotation();
    m_Padlock->SkipMinigame();
    EXPECT_EQ(States(), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(m_Padlock->IsFinished());
    EXPECT_EQ(m_Dial->GetRotation(), halfway) << "no animation: the dial stays where it was";
}

TEST_F(Padlock, ADialWithoutPositionsOrPiecesNeverTurns)
{
    MakeDial(0, {0, 0});
    auto button = MakeButton("B", true, 1);
    Start();
    Press(button);
    Run(0.5f);
    EXPECT_FALSE(m_Dial->IsTurning());
    EXPECT_EQ(States(), (std::vector<int>{0, 0}));
    EXPECT_FALSE(m_Padlock->IsFinished());
}

TEST_F(Padlock, ADialWithNoPiecesFinishesAtTheFirstUpdate)
{
    Start();
    EXPECT_EQ(m_Padlock->GetPadlock(), m_Dial);
    m_Map->Update(kPadlockFrame);
    EXPECT_TRUE(m_Padlock->IsFinished());
}

// Saved while the dial turns: the turn's fields are stored, so after the
// load it ends where it was going and flips its piece; the game is then won
// by a click through the input queue.
TEST_F(Padlock, ADialSavedMidTurnEndsTheTurnAfterTheLoad)
{
    MakeDial(2, {0, 0});
    auto button = MakeButton("Left", true, 1);
    button->SetPosition({400.0f, 400.0f});
    button->SetWidth(50.0f);
    button->SetHeight(50.0f);
    WireRoom(m_Padlock);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    m_Padlock = Find<CPadlockMinigame>("Scene.Padlock");
    ASSERT_TRUE(m_Padlock && m_Padlock->IsActive());
    Click({425.0f, 425.0f});
    Frames(6);
    ASSERT_TRUE(Find<CPadlockObject>("Scene.Dial")->IsTurning());

    SaveAndLoad();
    Enter();
    m_Dial = Find<CPadlockObject>("Scene.Dial");
    m_Pieces = {Find<CPadlockPiece>("Scene.Dial.Piece0"), Find<CPadlockPiece>("Scene.Dial.Piece1")};
    Frames(20);
    EXPECT_FALSE(m_Dial->IsTurning());
    EXPECT_EQ(States(), (std::vector<int>{0, 1}));
    Click({425.0f, 425.0f});
    Frames(20);
    EXPECT_EQ(States(), (std::vector<int>{1, 1}));
    EXPECT_TRUE(Find<CPadlockMinigame>("Scene.Padlock")->IsFinished());
}

// A dial of two pieces in a frame, turned by one button: two presses, each
// followed by the turn, flip both pieces.
const bool kPadlockPlayed = AddBoardPlay({
    "Padlock",
    [](BoardPlayTest& t) {
        auto padlock = t.Make<CPadlockMinigame>("Padlock", t.Scene());
        auto frame = t.Make<CWidget>("Frame", t.Scene());
        frame->SetPosition({300.0f, 200.0f});
        auto dial = t.Make<CPadlockObject>("Dial", frame);
        dial->SetPosition({40.0f, 40.0f});
        SetLibraryField(dial, "Pieces count", "2");
        for (int i = 0; i < 2; ++i)
            DressPadlockPiece(t.Make<CPadlockPiece>("Piece" + std::to_string(i), dial), i, 0);
        dial->OnLoad();
        auto button = t.Make<CPadlockButton>("Left", frame);
        SetLibraryField(button, "Left rotation", "1");
        SetLibraryField(button, "Element count", "1");
        button->SetPosition({200.0f, 200.0f});
        button->SetWidth(50.0f);
        button->SetHeight(50.0f);
        t.ListActions(padlock, {"OnFinished"});
        t.WireRoom(padlock);
    },
    {"Scene.Frame", "Scene.Frame.Dial"},
    [](BoardPlayTest& t) {
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Frame.Left"),
            Kelvo::Test::Wait(20, "the first turn"),
            {"the first piece flipped",
             [&t] {
                 EXPECT_EQ(t.At<CPadlockPiece>("Scene.Frame.Dial.Piece1")->GetCurrentState(), 1);
                 EXPECT_FALSE(t.At<CPadlockMinigame>("Scene.Padlock")->IsFinished());
             }},
            BoardPlayTest::ClickStep(t, "Scene.Frame.Left"),
            Kelvo::Test::Wait(20, "the second turn"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(t.At<CPadlockPiece>("Scene.Frame.Dial.Piece0")->GetCurrentState(), 1);
        EXPECT_EQ(t.At<CPadlockPiece>("Scene.Frame.Dial.Piece1")->GetCurrentState(), 1);
        EXPECT_TRUE(t.At<CPadlockMinigame>("Scene.Padlock")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
