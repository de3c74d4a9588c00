// Basement safes drawn at random: no letter slide to five, each a ring of one
// to twelve letters starting on any of them, a wheel of two to twenty-four
// letter positions, and the map's answer to a wrong code (a reset of the safe,
// or none, so the next attempt goes on from where the slides stand); a good
// code finishes the safe. The solution is where a drawn series of attempts,
// one turn of the eight buttons per slide each, leaves the slides, so turns
// of every size both ways and past the ring's zero from both sides win it.
// The oracle plays the rule: a turn moves every slide not yet set by its
// letters (right up, left down, round the ring) and sets the first; after the
// last one the code is judged. Not drawn: a second solution letter, and turns
// pressed while the wheel or a slide still moves.
#include "minigames/library/collection_b/BasementSafeMinigame.h"

#include "logic/actions/MinigameActions.h"
#include "minigames/library/minigames_x/CipherSlideField.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_basement_safe {
namespace {

// The buttons' turns, in letters; a negative one turns left.
constexpr std::array<int, 8> kTurns{2, -2, 3, -3, 4, -4, 7, -7};
constexpr std::array<const char*, 8> kFunctions{"Rotate2Right", "Rotate2Left", "Rotate3Right", "Rotate3Left",
                                                "Rotate4Right", "Rotate4Left", "Rotate7Right", "Rotate7Left"};
constexpr float kWheelSpeed = 720.0f;
constexpr float kSwitchTime = 0.1f;

struct SSlide
{
    int letters = 10;
    int start = 0;
};

struct SSafeBoard
{
    int wheelLetters = 12;
    bool resetOnBadCode = true;
    std::vector<SSlide> slides;
    // Buttons pressed in the solving attempts, one per slide each.
    std::vector<int> solving;
    std::vector<int> random;
};

void showValue(const SSafeBoard& board, std::ostream& out)
{
    out << board.slides.size() << " slides:";
    for (const SSlide& slide : board.slides)
        out << " [" << slide.letters << " letters from " << slide.start << "]";
    out << "; wheel of " << board.wheelLetters << ", a bad code " << (board.resetOnBadCode ? "resets" : "stays")
        << "; solving turns";
    for (int button : board.solving)
        out << " " << kTurns[static_cast<size_t>(button)];
    out << "; random turns";
    for (int button : board.random)
        out << " " << kTurns[static_cast<size_t>(button)];
}

rc::Gen<SSlide> GenSlide()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 13), [](int letters) {
        return rc::gen::map(rc::gen::inRange(0, letters), [letters](int start) { return SSlide{letters, start}; });
    });
}

rc::Gen<SSafeBoard> GenSafeBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(0, 6), rc::gen::arbitrary<bool>()), [](auto shape) {
        const int count = shape.first;
        const bool reset = shape.second;
        const auto button = rc::gen::inRange(0, 8);
        // A reset sends every attempt back to the start: one attempt counts.
        const auto attempts = reset ? rc::gen::just(1) : rc::gen::inRange(1, 3);
        return rc::gen::apply(
            [reset](int wheel, std::vector<SSlide> slides, std::vector<int> solving, std::vector<int> random) {
                return SSafeBoard{wheel, reset, std::move(slides), std::move(solving), std::move(random)};
            },
            rc::gen::inRange(2, 25), rc::gen::container<std::vector<SSlide>>(static_cast<size_t>(count), GenSlide()),
            rc::gen::mapcat(attempts,
                            [count, button](int tries) {
                                return rc::gen::container<std::vector<int>>(static_cast<size_t>(count * tries), button);
                            }),
            rc::gen::resize(12, rc::gen::container<std::vector<int>>(button)));
    });
}

int Wrap(int letter, int letters)
{
    return ((letter % letters) + letters) % letters;
}

struct SSafeOracle
{
    std::vector<int> current;
    size_t index = 0;
    bool finished = false;

    void Start(const SSafeBoard& board)
    {
        current.clear();
        for (const SSlide& slide : board.slides)
            current.push_back(slide.start);
        index = 0;
    }
    // A turn without the code's judgement.
    void Move(const SSafeBoard& board, int turn)
    {
        for (size_t slide = index; slide < current.size(); ++slide)
            current[slide] = Wrap(current[slide] + turn, board.slides[slide].letters);
        ++index;
    }
    bool Good(const std::vector<int>& solution) const { return current == solution; }
    // After every frame: with every slide set the code is judged.
    void Judge(const SSafeBoard& board, const std::vector<int>& solution)
    {
        if (finished || index < current.size())
            return;
        index = 0;
        if (Good(solution))
            finished = true;
        else if (board.resetOnBadCode)
            Start(board);
    }
    void Press(const SSafeBoard& board, const std::vector<int>& solution, int button)
    {
        if (finished)
            return;
        if (index < current.size())
            Move(board, kTurns[static_cast<size_t>(button)]);
        Judge(board, solution);
    }
};

// Where the solving attempts leave the slides.
std::vector<int> Solution(const SSafeBoard& board)
{
    SSafeOracle oracle;
    oracle.Start(board);
    for (int button : board.solving) {
        oracle.Move(board, kTurns[static_cast<size_t>(button)]);
        if (oracle.index == oracle.current.size())
            oracle.index = 0;
    }
    return oracle.current;
}

std::string ButtonName(size_t button)
{
    return std::string("Buttons.") + kFunctions[button];
}

SDrawnSteps Presses(DrawnBoardTest& t, const SSafeBoard& board, const std::vector<int>& buttons)
{
    const std::vector<int> solution = Solution(board);
    SSafeOracle oracle;
    oracle.Start(board);
    SDrawnSteps play;
    oracle.Judge(board, solution);
    play.finishedBefore = oracle.finished;
    for (int button : buttons) {
        Kelvo::Test::SPlayStep step = t.ClickPiece(ButtonName(static_cast<size_t>(button)));
        // The wheel's turn, the slides' move, and a reset's turn back.
        const float turnSeconds = 7.0f * 360.0f / static_cast<float>(board.wheelLetters) / kWheelSpeed;
        step.waitFrames = static_cast<int>(std::ceil((2.0f * turnSeconds + 0.25f + 2.0f * kSwitchTime) * 60.0f)) + 4;
        play.steps.push_back(step);
        oracle.Press(board, solution, button);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildSafeBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SSafeBoard& board)
{
    const std::vector<int> solution = Solution(board);
    auto safe = t.Placed<CBasementSafeMinigame>("Board", parent, {0.0f, 0.0f}, {370.0f, 180.0f});
    RC_ASSERT(safe != nullptr);
    auto buttons = t.Placed<CPanel>("Buttons", safe, {0.0f, 0.0f}, {370.0f, 50.0f});
    auto wheel = t.Placed<CPanel>("Wheel", safe, {10.0f, 60.0f}, {100.0f, 100.0f});
    auto cipher = t.Placed<CPanel>("Cipher", safe, {120.0f, 60.0f}, {240.0f, 110.0f});
    RC_ASSERT(buttons && wheel && cipher);
    // The wheel turns about its corner over the buttons: it takes no clicks.
    wheel->SetNoInput(true);
    for (size_t index = 0; index < kFunctions.size(); ++index) {
        auto button = t.Placed<CPanel>(kFunctions[index], buttons, {5.0f + 45.0f * static_cast<float>(index), 10.0f},
                                       {40.0f, 30.0f});
        RC_ASSERT(button && button->ConnectTrigger("OnClick", safe, kFunctions[index]));
    }
    for (size_t index = 0; index < board.slides.size(); ++index) {
        const SSlide& drawn = board.slides[index];
        auto slide = t.Placed<CCipherSlideField>("Slide" + std::to_string(index), cipher,
                                                 {48.0f * static_cast<float>(index), 0.0f}, {40.0f, 100.0f});
        RC_ASSERT(slide != nullptr);
        SetLibraryField(slide, "Symbol count", std::to_string(drawn.letters));
        SetLibraryField(slide, "Initial position", std::to_string(drawn.start));
        SetLibraryField(slide, "Solution position", std::to_string(solution[index]));
        SetLibraryField(slide, "Switch time", std::to_string(kSwitchTime));
        // The player turns the slides with the wheel only.
        slide->SetNoInput(true);
    }
    t.Refer(safe, "Wheel", wheel);
    t.Refer(safe, "Cipher parent", cipher);
    SetLibraryField(safe, "Letter count", std::to_string(board.wheelLetters));
    SetLibraryField(safe, "Wheel Speed", std::to_string(kWheelSpeed));
    t.ListActions(safe, {"OnGoodCode", "OnBadCode", "OnFinished"});
    t.Refer(t.Make<CFinishMinigameAction>("OnGoodCode_Finish", safe), "Target", safe);
    if (board.resetOnBadCode)
        t.Refer(t.Make<CResetMGAction>("OnBadCode_Reset", safe), "Minigame", safe);
    t.WireRoom(safe);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, BasementSafe, ())
{
    const SSafeBoard board = *GenSafeBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildSafeBoard(t, parent, board);
    };
    for (size_t index = 0; index < kFunctions.size(); ++index)
        drawn.pieces.push_back(ButtonName(index));
    drawn.winning = [board](DrawnBoardTest& t) { return Presses(t, board, board.solving); };
    drawn.random = [board](DrawnBoardTest& t) { return Presses(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_basement_safe
