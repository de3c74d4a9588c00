// Crossed-wires boards drawn at random: one switch to six and one element to
// six, each switch wired to none to three different elements, with or
// without an overload scenario. The solution is a drawn set
// of required switches: each element's maximum is the number of wires to it
// from them, so switching them on wins. The oracle plays the rule: a switch
// flips and adds or takes away one connection for each of its wires; when the
// switch has wires, once their cross-fades end an element beyond its maximum
// starts the board over (all switches off, no connections) and a board whose
// every element holds its maximum finishes; a switch without wires changes
// nothing else. Not drawn: a switch wired twice to one element (its second
// step ends the first cross-fade at once, which can start the board over in
// the middle of the toggle), elements without a picture for every count, and
// clicks while a fade or the overload scenario runs.
#include "minigames/library/collection_b/CrossedWiresMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_crossed_wires {
namespace {

constexpr float kSlot = 50.0f;
constexpr float kPiece = 40.0f;
// A tenth of a second's fade and the overload scenario's three tenths, with a margin.
constexpr int kToggleFrames = 36;

struct SSwitch
{
    std::vector<int> wires;
    bool required = false;
};

struct SWiresBoard
{
    int elements = 1;
    bool scenario = false;
    std::vector<SSwitch> switches;
    std::vector<int> random;
};

void showValue(const SWiresBoard& board, std::ostream& out)
{
    out << board.elements << " elements" << (board.scenario ? " with an overload scenario" : "") << "; switches";
    for (const SSwitch& drawn : board.switches) {
        out << " [" << (drawn.required ? "required," : "");
        for (int wire : drawn.wires)
            out << " " << wire;
        out << " ]";
    }
    out << "; random toggles";
    for (int toggle : board.random)
        out << " " << toggle;
}

rc::Gen<SWiresBoard> GenWiresBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 7), rc::gen::inRange(1, 7)), [](auto shape) {
        const int elements = shape.first;
        const int switches = shape.second;
        const auto drawnSwitch = rc::gen::apply(
            [](std::vector<int> wires, bool required) {
                std::sort(wires.begin(), wires.end());
                wires.erase(std::unique(wires.begin(), wires.end()), wires.end());
                return SSwitch{std::move(wires), required};
            },
            rc::gen::resize(3, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, elements))),
            rc::gen::arbitrary<bool>());
        return rc::gen::apply(
            [elements](bool scenario, std::vector<SSwitch> drawn, std::vector<int> random) {
                return SWiresBoard{elements, scenario, std::move(drawn), std::move(random)};
            },
            rc::gen::arbitrary<bool>(), rc::gen::container<std::vector<SSwitch>>(static_cast<size_t>(switches), drawnSwitch),
            rc::gen::resize(10, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, switches))));
    });
}

std::vector<int> Maxima(const SWiresBoard& board)
{
    std::vector<int> maxima(static_cast<size_t>(board.elements), 0);
    for (const SSwitch& drawn : board.switches)
        if (drawn.required)
            for (int wire : drawn.wires)
                ++maxima[static_cast<size_t>(wire)];
    return maxima;
}

// Every wire of every switch at once: the most connections an element can hold.
int MostConnections(const SWiresBoard& board)
{
    int most = 0;
    for (const SSwitch& drawn : board.switches)
        most += static_cast<int>(drawn.wires.size());
    return most;
}

struct SWiresOracle
{
    std::vector<bool> on;
    std::vector<int> count;
    bool finished = false;

    void Toggle(const SWiresBoard& board, const std::vector<int>& maxima, int index)
    {
        if (finished)
            return;
        const SSwitch& drawn = board.switches[static_cast<size_t>(index)];
        on[static_cast<size_t>(index)] = !on[static_cast<size_t>(index)];
        for (int wire : drawn.wires)
            count[static_cast<size_t>(wire)] += on[static_cast<size_t>(index)] ? 1 : -1;
        // Without a fade nothing judges the board.
        if (drawn.wires.empty())
            return;
        bool over = false;
        for (size_t element = 0; element < count.size(); ++element)
            over = over || count[element] > maxima[element];
        if (over) {
            std::fill(on.begin(), on.end(), false);
            std::fill(count.begin(), count.end(), 0);
            return;
        }
        finished = count == maxima;
    }
};

std::string SwitchName(size_t index)
{
    return "S" + std::to_string(index);
}

SDrawnSteps Toggles(DrawnBoardTest& t, const SWiresBoard& board, const std::vector<int>& toggles)
{
    const std::vector<int> maxima = Maxima(board);
    SWiresOracle oracle;
    oracle.on.assign(board.switches.size(), false);
    oracle.count.assign(static_cast<size_t>(board.elements), 0);
    SDrawnSteps play;
    for (int toggle : toggles) {
        Kelvo::Test::SPlayStep step = t.ClickPiece(SwitchName(static_cast<size_t>(toggle)));
        step.waitFrames = kToggleFrames;
        play.steps.push_back(step);
        oracle.Toggle(board, maxima, toggle);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// The required switches with wires, when any has one: without, no play wins
// and only the skip ends the board.
std::vector<int> WinningToggles(const SWiresBoard& board)
{
    std::vector<int> toggles;
    bool wired = false;
    for (size_t index = 0; index < board.switches.size(); ++index)
        if (board.switches[index].required) {
            toggles.push_back(static_cast<int>(index));
            wired = wired || !board.switches[index].wires.empty();
        }
    if (!wired)
        toggles.clear();
    return toggles;
}

void BuildWiresBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SWiresBoard& board)
{
    const size_t slots = std::max(board.switches.size(), static_cast<size_t>(board.elements));
    auto wires = t.Placed<CCrossedWiresMinigame>("Board", parent, {0.0f, 0.0f},
                                                 {kSlot * static_cast<float>(slots) + 10.0f, 2.0f * kSlot + 10.0f});
    RC_ASSERT(wires != nullptr);
    const std::vector<int> maxima = Maxima(board);
    const int most = MostConnections(board);
    std::vector<std::shared_ptr<CCrossedWiresMGElement>> elements;
    for (int index = 0; index < board.elements; ++index) {
        auto element = t.Placed<CCrossedWiresMGElement>("E" + std::to_string(index), wires,
                                                        {10.0f + kSlot * static_cast<float>(index), 10.0f + kSlot},
                                                        {kPiece, kPiece});
        RC_ASSERT(element != nullptr);
        for (int state = 0; state <= most; ++state)
            element->StateTextures().push_back("E" + std::to_string(index) + "_" + std::to_string(state) + ".png");
        element->SetMaxConnections(static_cast<uint32_t>(maxima[static_cast<size_t>(index)]));
        element->SetFadeTime(0.1f);
        if (board.scenario)
            element->SetExceededScenario(t.MakeTimedScenario("Overload" + std::to_string(index), 0.3f, wires));
        elements.push_back(element);
    }
    for (size_t index = 0; index < board.switches.size(); ++index) {
        const SSwitch& drawn = board.switches[index];
        auto button = t.Placed<CCrossedWiresMGButton>(SwitchName(index), wires,
                                                      {10.0f + kSlot * static_cast<float>(index), 10.0f},
                                                      {kPiece, kPiece});
        RC_ASSERT(button != nullptr);
        for (int wire : drawn.wires)
            button->ConnectedElements().emplace_back(elements[static_cast<size_t>(wire)]);
        button->SetRequiredForSolution(drawn.required);
    }
    t.ListActions(wires, {"OnFinished"});
    t.WireRoom(wires);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, CrossedWires, ())
{
    const SWiresBoard board = *GenWiresBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildWiresBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.switches.size(); ++index)
        drawn.pieces.push_back(SwitchName(index));
    drawn.winning = [board](DrawnBoardTest& t) { return Toggles(t, board, WinningToggles(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Toggles(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_crossed_wires
