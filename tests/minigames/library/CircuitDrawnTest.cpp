// Circuit boards drawn at random: two to five fragments, one or more of them
// sources, and one to four connectors, each naming a fragment or none on
// each of its four sides (one fragment on two sides, a connector naming one
// fragment only, loops included), any open sides, and a solved orientation;
// the three targets are fragments the solved circuit powers (a source, and
// one fragment two or three times, included). A board is the solved one with
// each connector turned back none to three quarters; the winning play turns
// each connector forward again, every turn waited out. The oracle plays the
// rule: a click turns a connector a quarter clockwise, and after the turn
// power spreads from the sources through every connector whose open sides
// face the fragment it comes from and another; the board finishes a second
// after a turn (or the start) that leaves all three targets powered, and
// takes no clicks from then on.
// Not drawn: clicks while a connector turns, unset targets, connectors whose
// stored rotation disagrees with their state.
#include "minigames/library/minigames_x/CircuitMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnPresses.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <array>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kWireCell = 60.0f;
constexpr float kWireConnector = 40.0f;
// A quarter turn and its frame of power, then the second's wait to the finish.
constexpr int kWireTurnFrames = 34;
constexpr int kWireFinishFrames = 64;
// Sides clockwise from the top.
const std::array<const char*, 4> kWireSides = {"Up Side", "Right Side", "Down Side", "Left Side"};
const std::array<const char*, 4> kWireFlows = {"Flow up", "Flow right", "Flow down", "Flow left"};

struct SWireConnector
{
    // Per side clockwise from the top: the fragment named, -1 for none, and
    // whether it is open in the connector's first orientation.
    std::array<int, 4> sides{};
    std::array<bool, 4> open{};
    int solved = 0;
    // Quarter turns back from the solved orientation.
    int back = 0;
};

struct SWireBoard
{
    std::vector<bool> sources;
    std::vector<SWireConnector> connectors;
    std::array<int, 3> targets{};
    std::vector<int> random;
};

void showValue(const SWireBoard& board, std::ostream& out)
{
    out << "fragments";
    for (size_t fragment = 0; fragment < board.sources.size(); ++fragment)
        out << " " << fragment << (board.sources[fragment] ? "(source)" : "");
    out << "; connectors";
    for (const SWireConnector& connector : board.connectors) {
        out << " [";
        for (size_t side = 0; side < 4; ++side)
            out << " " << connector.sides[side] << (connector.open[side] ? "o" : "");
        out << " solved " << connector.solved << " back " << connector.back << " ]";
    }
    out << "; targets " << board.targets[0] << " " << board.targets[1] << " " << board.targets[2] << "; random clicks";
    for (int click : board.random)
        out << " " << click;
}

// The fragments powered with the connectors in the states.
std::vector<bool> WirePower(const SWireBoard& board, const std::vector<int>& states)
{
    std::vector<bool> powered = board.sources;
    for (bool spread = true; spread;) {
        spread = false;
        for (size_t index = 0; index < board.connectors.size(); ++index) {
            const SWireConnector& connector = board.connectors[index];
            // The fragments on the sides open in the state: power passes between two different ones.
            std::vector<int> ends;
            for (int side = 0; side < 4; ++side)
                if (connector.open[static_cast<size_t>((side - states[index] + 4) % 4)] &&
                    connector.sides[static_cast<size_t>(side)] >= 0)
                    ends.push_back(connector.sides[static_cast<size_t>(side)]);
            for (int from : ends)
                for (int to : ends)
                    if (from != to && powered[static_cast<size_t>(from)] && !powered[static_cast<size_t>(to)]) {
                        powered[static_cast<size_t>(to)] = true;
                        spread = true;
                    }
        }
    }
    return powered;
}

std::vector<int> SolvedWires(const SWireBoard& board)
{
    std::vector<int> states;
    for (const SWireConnector& connector : board.connectors)
        states.push_back(connector.solved);
    return states;
}

rc::Gen<SWireBoard> GenWireBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(2, 6), rc::gen::inRange(1, 5)), [](auto shape) {
        const int fragments = shape.first;
        const int connectors = shape.second;
        const auto connector = rc::gen::apply(
            [](std::array<int, 4> sides, std::array<bool, 4> open, int solved, int back) {
                return SWireConnector{sides, open, solved, back};
            },
            rc::gen::container<std::array<int, 4>>(
                rc::gen::weightedOneOf<int>({{1, rc::gen::just(-1)}, {3, rc::gen::inRange(0, fragments)}})),
            rc::gen::container<std::array<bool, 4>>(rc::gen::arbitrary<bool>()), rc::gen::inRange(0, 4),
            rc::gen::weightedOneOf<int>({{1, rc::gen::just(0)}, {3, rc::gen::inRange(1, 4)}}));
        return rc::gen::apply(
            [](std::vector<bool> sources, std::vector<SWireConnector> made, std::array<int, 3> targets,
               std::vector<int> random) {
                sources[0] = true;
                SWireBoard board{std::move(sources), std::move(made), {}, std::move(random)};
                // Targets among what the solved circuit powers.
                const std::vector<bool> powered = WirePower(board, SolvedWires(board));
                std::vector<int> reached;
                for (size_t fragment = 0; fragment < powered.size(); ++fragment)
                    if (powered[fragment])
                        reached.push_back(static_cast<int>(fragment));
                for (size_t index = 0; index < 3; ++index)
                    board.targets[index] = reached[static_cast<size_t>(targets[index]) % reached.size()];
                return board;
            },
            rc::gen::container<std::vector<bool>>(static_cast<size_t>(fragments),
                                                  rc::gen::weightedOneOf<bool>(
                                                      {{4, rc::gen::just(false)}, {1, rc::gen::just(true)}})),
            rc::gen::container<std::vector<SWireConnector>>(static_cast<size_t>(connectors), connector),
            rc::gen::container<std::array<int, 3>>(rc::gen::inRange(0, 6)),
            rc::gen::resize(6, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, connectors))));
    });
}

std::string WireConnector(int index)
{
    return "C" + std::to_string(index);
}

std::string WireFragment(int index)
{
    return "F" + std::to_string(index);
}

std::vector<int> ScrambledWires(const SWireBoard& board)
{
    std::vector<int> states;
    for (const SWireConnector& connector : board.connectors)
        states.push_back((connector.solved - connector.back + 4) % 4);
    return states;
}

struct SWireOracle
{
    std::vector<int> states;
    // The targets are powered: the connectors take no clicks, the finish follows.
    bool complete = false;
    bool finished = false;

    bool Complete(const SWireBoard& board) const
    {
        const std::vector<bool> powered = WirePower(board, states);
        for (int target : board.targets)
            if (!powered[static_cast<size_t>(target)])
                return false;
        return true;
    }
    void Press(const SWireBoard& board, int connector)
    {
        if (!complete) {
            states[static_cast<size_t>(connector)] = (states[static_cast<size_t>(connector)] + 1) % 4;
            complete = Complete(board);
        }
        finished = complete;
    }
};

SDrawnSteps WireClicks(DrawnBoardTest& t, const SWireBoard& board, const std::vector<int>& clicks)
{
    SWireOracle oracle{ScrambledWires(board)};
    oracle.complete = oracle.Complete(board);
    SDrawnSteps play = PressSteps(t, oracle, board, clicks, WireConnector, kWireTurnFrames);
    // The second's wait after the turn (or the start) that completes the circuit.
    for (size_t step = 0; step < play.steps.size(); ++step)
        if (play.finished[step] && (step == 0 || !play.finished[step - 1]))
            play.steps[step].waitFrames += kWireFinishFrames;
    return play;
}

std::vector<int> WinningWireClicks(const SWireBoard& board)
{
    std::vector<int> clicks;
    for (size_t index = 0; index < board.connectors.size(); ++index)
        clicks.insert(clicks.end(), static_cast<size_t>(board.connectors[index].back), static_cast<int>(index));
    return clicks;
}

void BuildWireBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SWireBoard& board)
{
    const int fragments = static_cast<int>(board.sources.size());
    const int connectors = static_cast<int>(board.connectors.size());
    auto circuit = t.Placed<CCircuitMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {kWireCell * static_cast<float>(std::max(fragments, connectors)), 2.0f * kWireCell});
    RC_ASSERT(circuit != nullptr);
    std::vector<std::shared_ptr<CCircuitFragment>> made;
    for (int index = 0; index < fragments; ++index) {
        auto fragment = t.Placed<CCircuitFragment>(WireFragment(index), circuit,
                                                   {kWireCell * static_cast<float>(index) + 15.0f, 15.0f},
                                                   {30.0f, 30.0f});
        RC_ASSERT(fragment != nullptr);
        fragment->SetNoInput(true);
        if (board.sources[static_cast<size_t>(index)])
            SetLibraryField(fragment, "Is Power Source", "1");
        made.push_back(fragment);
    }
    const std::vector<int> states = ScrambledWires(board);
    for (int index = 0; index < connectors; ++index) {
        const SWireConnector& wire = board.connectors[static_cast<size_t>(index)];
        const float middle = kWireCell * static_cast<float>(index) + kWireCell * 0.5f;
        auto connector = t.Placed<CCircuitConnector>(WireConnector(index), circuit,
                                                     {middle - kWireConnector * 0.5f, kWireCell + 10.0f},
                                                     {kWireConnector, kWireConnector});
        RC_ASSERT(connector != nullptr);
        connector->SetPivot({kWireConnector * 0.5f, kWireConnector * 0.5f});
        connector->SetPosition({middle, kWireCell * 1.5f});
        for (size_t side = 0; side < 4; ++side) {
            if (wire.sides[side] >= 0)
                t.Refer(connector, kWireSides[side], made[static_cast<size_t>(wire.sides[side])]);
            SetLibraryField(connector, kWireFlows[side], wire.open[side] ? "1" : "0");
        }
        SetLibraryField(connector, "Rotations to solve", std::to_string(wire.solved));
        SetLibraryField(connector, "rotation_state", std::to_string(states[static_cast<size_t>(index)]));
        connector->SetRotation(static_cast<float>(states[static_cast<size_t>(index)]) * std::numbers::pi_v<float> * 0.5f);
    }
    for (size_t target = 0; target < 3; ++target)
        t.Refer(circuit, "Target " + std::to_string(target + 1), made[static_cast<size_t>(board.targets[target])]);
    t.ListActions(circuit, {"OnFinished"});
    t.WireRoom(circuit);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Circuit, ())
{
    const SWireBoard board = *GenWireBoard();
    SWireOracle start{ScrambledWires(board)};
    RC_TAG(start.Complete(board) ? "complete at the start" : "incomplete at the start");
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildWireBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.connectors.size(); ++index)
        drawn.pieces.push_back(WireConnector(static_cast<int>(index)));
    drawn.winning = [board](DrawnBoardTest& t) { return WireClicks(t, board, WinningWireClicks(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return WireClicks(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
