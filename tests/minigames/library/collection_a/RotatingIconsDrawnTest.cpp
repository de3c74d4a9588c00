// Rotating icons boards drawn at random: four stop points to eight, each with
// its own icon, and one rotate button to three, each tied to four drawn
// stop points (buttons sharing stop points included). A board is a solved
// board scrambled by presses; pressing each of them three more times, last
// first, wins it. The oracle plays the rule: a press moves the icons of the
// button's four stop points one place along its cycle, and the board
// finishes when the flights end with every stop point holding its own icon;
// a finished board's buttons take no presses. Not drawn: a button tied to
// one stop point twice or to an unset one, stop points without an icon,
// presses during a flight.
#include "minigames/library/collection_a/RotatingIconsMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnPresses.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// A flight lasts one second.
constexpr int kIconFlightFrames = 64;
constexpr float kIconPlace = 50.0f;
constexpr float kIconSize = 30.0f;

struct SIconsBoard
{
    int stops = 4;
    // Per button, its four stop points in cycle order.
    std::vector<std::vector<int>> buttons;
    std::vector<int> scramble;
    std::vector<int> random;
};

void showValue(const SIconsBoard& board, std::ostream& out)
{
    out << board.stops << " stop points; buttons";
    for (const auto& cycle : board.buttons) {
        out << " [";
        for (int stop : cycle)
            out << " " << stop;
        out << " ]";
    }
    out << "; scrambled by";
    for (int press : board.scramble)
        out << " " << press;
    out << "; random presses";
    for (int press : board.random)
        out << " " << press;
}

// Four distinct stop points: the first four of the stops ordered by drawn keys.
std::vector<int> CycleOf(const std::vector<int>& keys)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int a, int b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
    order.resize(4);
    return order;
}

rc::Gen<SIconsBoard> GenIconsBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(4, 9), rc::gen::inRange(1, 4)), [](auto shape) {
        const int stops = shape.first;
        const int buttons = shape.second;
        const auto button = rc::gen::inRange(0, buttons);
        return rc::gen::apply(
            [stops](std::vector<std::vector<int>> keys, std::vector<int> scramble, std::vector<int> random) {
                SIconsBoard board{stops, {}, std::move(scramble), std::move(random)};
                for (const auto& drawn : keys)
                    board.buttons.push_back(CycleOf(drawn));
                return board;
            },
            rc::gen::container<std::vector<std::vector<int>>>(
                static_cast<size_t>(buttons),
                rc::gen::container<std::vector<int>>(static_cast<size_t>(stops), rc::gen::inRange(0, 20))),
            rc::gen::resize(3, rc::gen::container<std::vector<int>>(button)),
            rc::gen::resize(3, rc::gen::container<std::vector<int>>(button)));
    });
}

struct SIconsOracle
{
    // The icon on each stop point.
    std::vector<int> on;
    bool finished = false;

    void Press(const SIconsBoard& board, int button)
    {
        if (finished)
            return;
        const std::vector<int>& cycle = board.buttons[static_cast<size_t>(button)];
        const int last = on[static_cast<size_t>(cycle[3])];
        for (size_t k = 3; k > 0; --k)
            on[static_cast<size_t>(cycle[k])] = on[static_cast<size_t>(cycle[k - 1])];
        on[static_cast<size_t>(cycle[0])] = last;
        bool solved = true;
        for (size_t stop = 0; stop < on.size(); ++stop)
            solved = solved && on[stop] == static_cast<int>(stop);
        finished = solved;
    }
};

std::vector<int> ScrambledIcons(const SIconsBoard& board)
{
    SIconsOracle oracle;
    oracle.on.resize(static_cast<size_t>(board.stops));
    std::iota(oracle.on.begin(), oracle.on.end(), 0);
    for (int press : board.scramble) {
        oracle.Press(board, press);
        oracle.finished = false;
    }
    return oracle.on;
}

std::string IconsButton(int index)
{
    return "Rotate" + std::to_string(index);
}

SDrawnSteps IconPresses(DrawnBoardTest& t, const SIconsBoard& board, const std::vector<int>& presses)
{
    SIconsOracle oracle;
    oracle.on = ScrambledIcons(board);
    // A scramble that comes back round leaves a board finished at its start.
    oracle.finished = true;
    for (size_t stop = 0; stop < oracle.on.size(); ++stop)
        oracle.finished = oracle.finished && oracle.on[stop] == static_cast<int>(stop);
    return PressSteps(t, oracle, board, presses, IconsButton, kIconFlightFrames);
}

void BuildIconsBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SIconsBoard& board)
{
    const int columns = std::min(board.stops, 4);
    const int rows = (board.stops + columns - 1) / columns;
    auto frame = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f},
                                   {kIconPlace * 4.0f, kIconPlace * static_cast<float>(rows + 1)});
    RC_ASSERT(frame != nullptr);
    auto game = t.Make<CRotatingIconsMinigame>("Game", frame);
    RC_ASSERT(game != nullptr);
    std::vector<std::shared_ptr<CRotatingIcon>> icons;
    for (int index = 0; index < board.stops; ++index) {
        auto icon = t.Placed<CRotatingIcon>("Icon" + std::to_string(index), frame, {0.0f, 0.0f},
                                            {kIconSize, kIconSize});
        RC_ASSERT(icon != nullptr);
        SetLibraryField(icon, "Good Texture", "good.png");
        SetLibraryField(icon, "Bad Texture", "bad.png");
        icons.push_back(icon);
    }
    const std::vector<int> on = ScrambledIcons(board);
    std::vector<std::shared_ptr<CRotationStopPoint>> stops;
    for (int index = 0; index < board.stops; ++index) {
        auto stop = t.Make<CRotationStopPoint>("Stop" + std::to_string(index), frame);
        RC_ASSERT(stop != nullptr);
        stop->SetPosition(vec2(kIconPlace * static_cast<float>(index % columns) + 10.0f,
                               kIconPlace * static_cast<float>(index / columns) + 10.0f));
        t.Refer(stop, "Correct Icon", icons[static_cast<size_t>(index)]);
        t.Refer(stop, "Rotating Icon", icons[static_cast<size_t>(on[static_cast<size_t>(index)])]);
        stops.push_back(stop);
    }
    for (size_t index = 0; index < board.buttons.size(); ++index) {
        auto button = t.Placed<CRotateButton>(IconsButton(static_cast<int>(index)), frame,
                                              {kIconPlace * static_cast<float>(index) + 10.0f,
                                               kIconPlace * static_cast<float>(rows) + 10.0f},
                                              {kIconSize, kIconSize});
        RC_ASSERT(button != nullptr);
        for (size_t k = 0; k < 4; ++k)
            t.Refer(button, "Stop Point " + std::to_string(k),
                    stops[static_cast<size_t>(board.buttons[index][k])]);
    }
    t.ListActions(game, {"OnFinished"});
    t.WireRoom(game);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, RotatingIcons, ())
{
    const SIconsBoard board = *GenIconsBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.minigame = "Game";
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildIconsBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.buttons.size(); ++index)
        drawn.pieces.push_back(IconsButton(static_cast<int>(index)));
    drawn.winning = [board](DrawnBoardTest& t) {
        std::vector<int> presses;
        for (auto press = board.scramble.rbegin(); press != board.scramble.rend(); ++press)
            presses.insert(presses.end(), 3, *press);
        return IconPresses(t, board, presses);
    };
    drawn.random = [board](DrawnBoardTest& t) { return IconPresses(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
