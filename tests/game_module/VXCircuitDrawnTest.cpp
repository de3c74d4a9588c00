// Circuit boards drawn at random: a grid of connectors from one to five by
// four with a fragment or none on each edge of each cell (shared by the two
// cells beside it), any of them a source, and up to two fragments that no
// connector names. Most boards lay a run: a walk of cells from a source on
// an edge of the first to a fragment on an edge of the last, each connector
// on it open in its solved state toward the cells before and after it
// (straight on or bent) and now and then on one side more (a branch or a
// dead end); every other connector opens on any sides, none to all four.
// Now and then a side is wired past its edge to any fragment (one the
// connector names on another side too, a loose one, a far one). Each
// connector has a solved state, starts none to three quarters back from it
// (now and then in a state outside the four: negative, above 3, the largest
// int, which closes every side until clicks bring it round to state 0) and
// turns from any "initial_rotation". The targets are one to three fragments
// (one twice included; now and then none) whose power in the solved circuit
// is the one "Solution on powered" asks for, the first one that the start
// gives the other power where the board has one. The winning play clicks
// each connector from its start to its solved state, waiting out every eased
// turn. The oracle plays the rule: a click turns a connector a quarter on,
// its openings a side clockwise; after the turn power spreads from the
// sources between the fragments on the open sides of each connector; the
// board is solved when every target's power (a source's is always on) is the
// one asked for, takes no clicks from then on and finishes a second later.
// Before every click and at the end of a play the fragments' power, the
// connectors' states and resting angles and the count of power events
// raised so far are the oracle's; a skipped board's are those of its solved
// states, its power events not counted.
// Not drawn: clicks while a connector turns (a save or a leave ends the turn
// at once, which rightly changes what the next power computation sees),
// unset targets, fragments and connectors outside the board.
#include "game_module/VXCircuitMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "tests/minigames/framework/DrawnWalks.h"
#include "tests/minigames/framework/UniformDraws.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_vx_circuit {
namespace {

constexpr float kCell = 60.0f;
constexpr float kConnector = 40.0f;
constexpr float kFragment = 16.0f;
constexpr float kQuarter = 1.5707964f;
constexpr float kFullTurn = 6.2831855f;
// A quarter turn and its frame of power, then the second's wait to the finish.
constexpr int kTurnFrames = 34;
constexpr int kFinishFrames = 64;
// Sides clockwise from the top.
const std::array<const char*, 4> kSides = {"Up Side", "Right Side", "Down Side", "Left Side"};
const std::array<const char*, 4> kFlows = {"Flow up", "Flow right", "Flow down", "Flow left"};

enum EVxSlot
{
    VX_EMPTY,
    VX_PLAIN,
    VX_SOURCE,
};

struct SVxConnector
{
    // Open in state 0, per side clockwise from the top.
    std::array<bool, 4> open{};
    int solved = 0;
    // The stored "rotation_state"; outside 0 to 3 it closes every side.
    int start = 0;
    float initial = 0.0f;
    // A side wired past its edge to any fragment (one the connector names on
    // another side, a loose one, one far off), -1 for none.
    int rewired = -1;
    int rewiredTo = 0;
};

struct SVxBoard
{
    int columns = 1;
    int rows = 1;
    // Per edge of the grid: the left edges of each row's cells and the row's
    // right end first, row by row, then the top edges of each row of cells
    // and the bottom row's.
    std::vector<int> slots;
    // Fragments no connector names: whether each is a source.
    std::vector<bool> loose;
    // Row by row.
    std::vector<SVxConnector> connectors;
    bool solutionOnPowered = true;
    // Fragment numbers: the fragments on the edges in edge order, then the loose ones.
    std::vector<int> targets;
    std::vector<int> random;
};

int VerticalEdges(const SVxBoard& board)
{
    return (board.columns + 1) * board.rows;
}

// The edge left of the cell in the column (the row's right end for the last).
int LeftEdge(const SVxBoard& board, int column, int row)
{
    return row * (board.columns + 1) + column;
}

// The edge above the cell in the row (the bottom for the row past the last).
int TopEdge(const SVxBoard& board, int column, int row)
{
    return VerticalEdges(board) + row * board.columns + column;
}

// Up, right, down, left.
std::array<int, 4> ConnectorEdges(const SVxBoard& board, int connector)
{
    const int column = connector % board.columns;
    const int row = connector / board.columns;
    return {TopEdge(board, column, row), LeftEdge(board, column + 1, row), TopEdge(board, column, row + 1),
            LeftEdge(board, column, row)};
}

// The board read as fragments: which are sources, which fragment each
// connector's side names (-1 for none), and the edge each fragment sits on
// (-1 for a loose one).
struct SVxWiring
{
    std::vector<bool> sources;
    std::vector<int> edges;
    std::vector<std::array<int, 4>> sides;
};

SVxWiring Wiring(const SVxBoard& board)
{
    SVxWiring wiring;
    std::vector<int> fragmentOf(board.slots.size(), -1);
    for (size_t edge = 0; edge < board.slots.size(); ++edge)
        if (board.slots[edge] != VX_EMPTY) {
            fragmentOf[edge] = static_cast<int>(wiring.sources.size());
            wiring.sources.push_back(board.slots[edge] == VX_SOURCE);
            wiring.edges.push_back(static_cast<int>(edge));
        }
    for (bool source : board.loose) {
        wiring.sources.push_back(source);
        wiring.edges.push_back(-1);
    }
    for (size_t connector = 0; connector < board.connectors.size(); ++connector) {
        std::array<int, 4> sides{};
        const std::array<int, 4> edges = ConnectorEdges(board, static_cast<int>(connector));
        for (size_t side = 0; side < 4; ++side)
            sides[side] = fragmentOf[static_cast<size_t>(edges[side])];
        const SVxConnector& made = board.connectors[connector];
        if (made.rewired >= 0 && !wiring.sources.empty())
            sides[static_cast<size_t>(made.rewired)] = made.rewiredTo % static_cast<int>(wiring.sources.size());
        wiring.sides.push_back(sides);
    }
    return wiring;
}

bool InTurns(int state)
{
    return state >= 0 && state <= 3;
}

// The fragments powered with the connectors in the states.
std::vector<bool> Power(const SVxBoard& board, const SVxWiring& wiring, const std::vector<int>& states)
{
    std::vector<bool> powered = wiring.sources;
    for (bool spread = true; spread;) {
        spread = false;
        for (size_t index = 0; index < board.connectors.size(); ++index) {
            const int state = states[index];
            if (!InTurns(state))
                continue;
            // The fragments on the open sides are joined.
            std::vector<int> ends;
            bool any = false;
            for (int side = 0; side < 4; ++side) {
                const int fragment = wiring.sides[index][static_cast<size_t>(side)];
                if (fragment >= 0 && board.connectors[index].open[static_cast<size_t>((side - state + 4) % 4)]) {
                    ends.push_back(fragment);
                    any = any || powered[static_cast<size_t>(fragment)];
                }
            }
            for (int fragment : ends)
                if (any && !powered[static_cast<size_t>(fragment)]) {
                    powered[static_cast<size_t>(fragment)] = true;
                    spread = true;
                }
        }
    }
    return powered;
}

bool Solved(const SVxBoard& board, const std::vector<bool>& powered)
{
    for (int target : board.targets)
        if (powered[static_cast<size_t>(target)] != board.solutionOnPowered)
            return false;
    return true;
}

std::vector<int> SolvedStates(const SVxBoard& board)
{
    std::vector<int> states;
    for (const SVxConnector& connector : board.connectors)
        states.push_back(connector.solved);
    return states;
}

std::vector<int> StartStates(const SVxBoard& board)
{
    std::vector<int> states;
    for (const SVxConnector& connector : board.connectors)
        states.push_back(connector.start);
    return states;
}

// A click's state: the next, 0 after 3 and after any state above.
int NextState(int state)
{
    return state >= 3 ? 0 : state + 1;
}

// Where a connector rests in its state, up to full turns: a turn that
// reaches a full turn or more ends a full turn back.
double RestingAngle(const SVxConnector& connector, int state)
{
    const double angle = static_cast<double>(state) * static_cast<double>(kQuarter) + connector.initial;
    return angle >= static_cast<double>(kFullTurn) ? angle - static_cast<double>(kFullTurn) : angle;
}

// As stored: a state outside the turns at the angle of state 0.
float StoredAngle(const SVxConnector& connector)
{
    return static_cast<float>(InTurns(connector.start) ? RestingAngle(connector, connector.start) : connector.initial);
}

void showValue(const SVxBoard& board, std::ostream& out)
{
    const SVxWiring wiring = Wiring(board);
    // Sides up, right, down, left: the fragment named, "o" when open in state 0, "*" when wired past the edge.
    out << board.columns << " by " << board.rows << " connectors; fragments";
    for (size_t fragment = 0; fragment < wiring.sources.size(); ++fragment) {
        out << " F" << fragment << (wiring.sources[fragment] ? "(source)" : "");
        if (wiring.edges[fragment] < 0)
            out << "@loose";
        else
            out << "@edge" << wiring.edges[fragment];
    }
    out << "; connectors";
    for (size_t index = 0; index < board.connectors.size(); ++index) {
        const SVxConnector& connector = board.connectors[index];
        out << " [C" << index << " sides";
        for (size_t side = 0; side < 4; ++side)
            out << " " << wiring.sides[index][side] << (connector.open[side] ? "o" : "")
                << (connector.rewired == static_cast<int>(side) ? "*" : "");
        out << " solved " << connector.solved << " start " << connector.start << " initial " << connector.initial
            << "]";
    }
    out << "; " << (board.solutionOnPowered ? "powered" : "unpowered") << " targets";
    for (int target : board.targets)
        out << " F" << target;
    out << "; random clicks";
    for (int click : board.random)
        out << " C" << click;
}

// The fragments the solved circuit gives the power asked for and the start
// the other power.
std::vector<int> Changing(const SVxBoard& board, const SVxWiring& wiring, const std::vector<bool>& powered)
{
    const std::vector<bool> atStart = Power(board, wiring, StartStates(board));
    std::vector<int> changing;
    for (size_t fragment = 0; fragment < powered.size(); ++fragment)
        if (powered[fragment] == board.solutionOnPowered && atStart[fragment] != powered[fragment])
            changing.push_back(static_cast<int>(fragment));
    return changing;
}

// Targets among the fragments the solved circuit gives the power asked for.
// The first is one the start gives the other power; when the drawn start
// leaves none such, the connectors start a quarter or more further on, so
// that few boards are solved as they start. Failing that, the first is no
// source, when the board holds such a target.
void ChooseTargets(SVxBoard& board, const SVxWiring& wiring, int count, const std::array<int, 3>& picks)
{
    const std::vector<bool> powered = Power(board, wiring, SolvedStates(board));
    // A solved circuit that powers every fragment, or none but the sources, asks for that.
    if (std::find(powered.begin(), powered.end(), board.solutionOnPowered) == powered.end())
        board.solutionOnPowered = !board.solutionOnPowered;
    std::vector<int> changing = Changing(board, wiring, powered);
    SVxBoard shifted = board;
    for (int shift = 1; shift < 4 && changing.empty() && count > 0; ++shift) {
        for (SVxConnector& connector : shifted.connectors)
            if (InTurns(connector.start))
                connector.start = (connector.start + 1) % 4;
        changing = Changing(shifted, wiring, powered);
        if (!changing.empty())
            board.connectors = shifted.connectors;
    }
    std::vector<int> candidates;
    std::vector<int> plain;
    for (size_t fragment = 0; fragment < powered.size(); ++fragment)
        if (powered[fragment] == board.solutionOnPowered) {
            candidates.push_back(static_cast<int>(fragment));
            if (!wiring.sources[fragment])
                plain.push_back(static_cast<int>(fragment));
        }
    const std::vector<int>& first = !changing.empty() ? changing : !plain.empty() ? plain : candidates;
    for (int index = 0; index < count && !candidates.empty(); ++index) {
        const std::vector<int>& from = index == 0 ? first : candidates;
        board.targets.push_back(from[static_cast<size_t>(picks[static_cast<size_t>(index)]) % from.size()]);
    }
}

// A run the solved circuit carries power along: from a source on an edge of
// its first cell through a walk of cells to a fragment on an edge of its
// last, each connector on it open in its solved state toward the cells
// before and after it on the walk (bends where the walk turns) and, now and
// then, on one more side (a branch or a dead end).
struct SVxRun
{
    int first = 0;
    std::vector<int> walk;
    int entry = 0;
    int exit = 0;
    // Per connector: the more side, -1 for none.
    std::vector<int> branches;
};

// The side of the cell the next one lies on: up, right, down or left.
int SideToward(const SVxBoard& board, int from, int to)
{
    if (to == from + board.columns)
        return 2;
    if (to == from - board.columns)
        return 0;
    return to > from ? 1 : 3;
}

// The next side from the drawn one on that is not yet taken.
int FreeSide(int drawn, const std::array<bool, 4>& taken)
{
    for (int tried = 0; tried < 4; ++tried)
        if (!taken[static_cast<size_t>((drawn + tried) % 4)])
            return (drawn + tried) % 4;
    return drawn;
}

void LayRun(SVxBoard& board, const SVxRun& run)
{
    const std::vector<int> walk = DrawnGridWalk(board.columns, board.rows, run.first, run.walk);
    for (size_t step = 0; step < walk.size(); ++step) {
        const int cell = walk[step];
        std::array<bool, 4> open{};
        if (step > 0)
            open[static_cast<size_t>(SideToward(board, cell, walk[step - 1]))] = true;
        if (step + 1 < walk.size())
            open[static_cast<size_t>(SideToward(board, cell, walk[step + 1]))] = true;
        const std::array<int, 4> edges = ConnectorEdges(board, cell);
        // The source on the first cell's edge, the run's end on the last one's.
        if (step == 0) {
            const int side = FreeSide(run.entry, open);
            open[static_cast<size_t>(side)] = true;
            board.slots[static_cast<size_t>(edges[static_cast<size_t>(side)])] = VX_SOURCE;
        }
        if (step + 1 == walk.size()) {
            const int side = FreeSide(run.exit, open);
            open[static_cast<size_t>(side)] = true;
            int& slot = board.slots[static_cast<size_t>(edges[static_cast<size_t>(side)])];
            slot = slot == VX_EMPTY ? VX_PLAIN : slot;
        }
        // The fragments between the run's cells.
        for (size_t side = 0; side < 4; ++side) {
            int& slot = board.slots[static_cast<size_t>(edges[side])];
            if (open[side] && slot == VX_EMPTY)
                slot = VX_PLAIN;
        }
        const int branch = run.branches[static_cast<size_t>(cell)];
        if (branch >= 0)
            open[static_cast<size_t>(branch)] = true;
        // Open so in the solved state: turned back to state 0.
        SVxConnector& connector = board.connectors[static_cast<size_t>(cell)];
        for (int side = 0; side < 4; ++side)
            connector.open[static_cast<size_t>((side - connector.solved + 4) % 4)] = open[static_cast<size_t>(side)];
    }
}

rc::Gen<SVxBoard> GenVxBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 6), rc::gen::inRange(1, 5)), [](auto shape) {
        const int columns = shape.first;
        const int rows = shape.second;
        const int connectors = columns * rows;
        const size_t edges = static_cast<size_t>((columns + 1) * rows + columns * (rows + 1));
        const auto connector = rc::gen::apply(
            [](std::array<bool, 4> open, int solved, int back, std::optional<int> outside, float initial,
               std::pair<int, int> rewired) {
                // Turned back from the solved state, or stored outside the turns.
                return SVxConnector{open,    solved, outside ? *outside : (solved - back + 4) % 4,
                                    initial, rewired.first, rewired.second};
            },
            rc::gen::container<std::array<bool, 4>>(rc::gen::arbitrary<bool>()), UniformIn(0, 4),
            rc::gen::weightedOneOf<int>({{1, rc::gen::just(0)}, {4, UniformIn(1, 4)}}),
            rc::gen::weightedOneOf<std::optional<int>>(
                {{15, rc::gen::just(std::optional<int>())},
                 {1, rc::gen::map(rc::gen::element(4, 5, 9, -1, -3, std::numeric_limits<int>::max()),
                                  [](int state) { return std::optional<int>(state); })}}),
            rc::gen::weightedOneOf<float>(
                {{3, rc::gen::just(0.0f)}, {1, rc::gen::element(0.25f, kQuarter, 3.0f, 5.5f, -0.5f)}}),
            rc::gen::weightedOneOf<std::pair<int, int>>(
                {{7, rc::gen::just(std::pair<int, int>(-1, 0))},
                 {1, rc::gen::pair(UniformIn(0, 4), UniformIn(0, 1000))}}));
        return rc::gen::apply(
            [columns, rows](std::vector<int> slots, std::vector<bool> loose, std::vector<SVxConnector> made,
                            bool solutionOnPowered, int targetCount, std::array<int, 3> picks,
                            std::vector<int> random, int sourcePick, std::optional<SVxRun> run) {
                SVxBoard board{columns, rows, std::move(slots), std::move(loose), std::move(made),
                               solutionOnPowered, {}, std::move(random)};
                if (run)
                    LayRun(board, *run);
                // At least one fragment, and one of them a source.
                SVxWiring wiring = Wiring(board);
                if (wiring.sources.empty())
                    board.slots[0] = VX_SOURCE;
                else if (std::find(wiring.sources.begin(), wiring.sources.end(), true) == wiring.sources.end()) {
                    const size_t source = static_cast<size_t>(sourcePick) % wiring.sources.size();
                    if (wiring.edges[source] < 0)
                        board.loose[source - (wiring.sources.size() - board.loose.size())] = true;
                    else
                        board.slots[static_cast<size_t>(wiring.edges[source])] = VX_SOURCE;
                }
                ChooseTargets(board, Wiring(board), targetCount, picks);
                return board;
            },
            rc::gen::container<std::vector<int>>(
                edges, rc::gen::weightedOneOf<int>({{2, rc::gen::just(static_cast<int>(VX_EMPTY))},
                                                    {6, rc::gen::just(static_cast<int>(VX_PLAIN))},
                                                    {1, rc::gen::just(static_cast<int>(VX_SOURCE))}})),
            DrawnList(2, rc::gen::weightedOneOf<bool>({{3, rc::gen::just(false)}, {1, rc::gen::just(true)}})),
            rc::gen::container<std::vector<SVxConnector>>(static_cast<size_t>(connectors), connector),
            rc::gen::weightedOneOf<bool>({{1, rc::gen::just(false)}, {3, rc::gen::just(true)}}),
            rc::gen::weightedOneOf<int>({{1, rc::gen::just(0)}, {6, UniformIn(1, 4)}}),
            rc::gen::container<std::array<int, 3>>(UniformIn(0, 1000)), DrawnList(8, UniformIn(0, connectors)),
            UniformIn(0, 1000),
            rc::gen::weightedOneOf<std::optional<SVxRun>>(
                {{1, rc::gen::just(std::optional<SVxRun>())},
                 {4, rc::gen::map(rc::gen::apply(
                                      [](int first, std::vector<int> walk, int entry, int exit,
                                         std::vector<int> branches) {
                                          return SVxRun{first, std::move(walk), entry, exit, std::move(branches)};
                                      },
                                      UniformIn(0, connectors), DrawnList(connectors - 1, UniformIn(0, 4)),
                                      UniformIn(0, 4), UniformIn(0, 4),
                                      rc::gen::container<std::vector<int>>(
                                          static_cast<size_t>(connectors),
                                          rc::gen::weightedOneOf<int>(
                                              {{3, rc::gen::just(-1)}, {1, UniformIn(0, 4)}}))),
                                  [](SVxRun made) { return std::optional<SVxRun>(std::move(made)); })}}));
    });
}

std::string ConnectorName(int index)
{
    return "C" + std::to_string(index);
}

std::string FragmentName(int index)
{
    return "F" + std::to_string(index);
}

std::string FloatText(float value)
{
    std::ostringstream out;
    out << std::setprecision(9) << value;
    return out.str();
}

vec2 BoardSize(const SVxBoard& board)
{
    // A margin of half a cell round the grid's edges, and a strip below for the loose fragments.
    return {kCell * static_cast<float>(board.columns + 1), kCell * (static_cast<float>(board.rows) + 1.5f)};
}

vec2 ConnectorMiddle(const SVxBoard& board, int connector)
{
    return {kCell * static_cast<float>(connector % board.columns + 1),
            kCell * static_cast<float>(connector / board.columns + 1)};
}

vec2 FragmentMiddle(const SVxBoard& board, const SVxWiring& wiring, int fragment)
{
    const int edge = wiring.edges[static_cast<size_t>(fragment)];
    if (edge < 0) {
        const int loose = fragment - static_cast<int>(wiring.edges.size() - board.loose.size());
        return {kCell * static_cast<float>(loose + 1), kCell * (static_cast<float>(board.rows) + 1.2f)};
    }
    if (edge < VerticalEdges(board))
        return {kCell * (static_cast<float>(edge % (board.columns + 1)) + 0.5f),
                kCell * static_cast<float>(edge / (board.columns + 1) + 1)};
    const int top = edge - VerticalEdges(board);
    return {kCell * static_cast<float>(top % board.columns + 1),
            kCell * (static_cast<float>(top / board.columns) + 0.5f)};
}

// The board as the rule leaves it: the connectors' states, the fragments'
// power, and the power events raised so far.
struct SVxOracle
{
    std::vector<int> states;
    // Turned since the start: resting at its state's angle.
    std::vector<bool> turned;
    std::vector<bool> powered;
    size_t ons = 0;
    size_t offs = 0;
    bool solved = false;

    void Spread(const SVxBoard& board, const SVxWiring& wiring)
    {
        const std::vector<bool> next = Power(board, wiring, states);
        for (size_t fragment = 0; fragment < next.size(); ++fragment) {
            ons += next[fragment] && !powered[fragment] ? 1 : 0;
            offs += !next[fragment] && powered[fragment] ? 1 : 0;
        }
        powered = next;
        solved = Solved(board, powered);
    }
    // A solved board takes no clicks.
    void Click(const SVxBoard& board, const SVxWiring& wiring, int connector)
    {
        if (solved)
            return;
        states[static_cast<size_t>(connector)] = NextState(states[static_cast<size_t>(connector)]);
        turned[static_cast<size_t>(connector)] = true;
        Spread(board, wiring);
    }
};

// The entered board: only the sources powered as stored, then the start's spread.
SVxOracle StartOracle(const SVxBoard& board, const SVxWiring& wiring)
{
    SVxOracle oracle;
    oracle.states = StartStates(board);
    oracle.turned.assign(board.connectors.size(), false);
    oracle.powered = wiring.sources;
    oracle.Spread(board, wiring);
    return oracle;
}

// A skipped board has every connector turned to its solved state and the
// power spread from there. The power events the skip's turns raise depend
// on the order the turns end: they are not counted.
void ExpectAsOracle(DrawnBoardTest& t, const SVxBoard& board, const SVxOracle& played)
{
    SVxOracle oracle = played;
    const bool skipped = !MinigameLogOf("OnSkipped").empty();
    if (skipped) {
        for (size_t index = 0; index < board.connectors.size(); ++index) {
            oracle.turned[index] = oracle.turned[index] || oracle.states[index] != board.connectors[index].solved;
            oracle.states[index] = board.connectors[index].solved;
        }
        oracle.powered = Power(board, Wiring(board), oracle.states);
    }
    for (size_t index = 0; index < oracle.powered.size(); ++index) {
        auto fragment = t.At<CVXCircuitFragment>(t.PiecePath(FragmentName(static_cast<int>(index))));
        if (!fragment) {
            ADD_FAILURE() << "no fragment " << index;
            continue;
        }
        EXPECT_EQ(fragment->IsPowered(), oracle.powered[index]) << "power of F" << index;
    }
    for (size_t index = 0; index < board.connectors.size(); ++index) {
        auto connector = t.At<CVXCircuitConnector>(t.PiecePath(ConnectorName(static_cast<int>(index))));
        if (!connector) {
            ADD_FAILURE() << "no connector " << index;
            continue;
        }
        EXPECT_EQ(connector->GetRotationState(), oracle.states[index]) << "state of C" << index;
        const SVxConnector& made = board.connectors[index];
        const double expected =
            oracle.turned[index] ? RestingAngle(made, oracle.states[index]) : static_cast<double>(StoredAngle(made));
        EXPECT_NEAR(std::remainder(connector->GetRotation() - expected, static_cast<double>(kFullTurn)), 0.0, 1e-3)
            << "angle of C" << index << ": " << connector->GetRotation() << ", resting at " << expected;
    }
    if (skipped)
        return;
    EXPECT_EQ(MinigameLogOf("OnPowerTurnedOn").size(), oracle.ons) << "power gained";
    EXPECT_EQ(MinigameLogOf("OnPowerTurnedOff").size(), oracle.offs) << "power lost";
}

// The clicks, each after a look at the board as the clicks before left it,
// and a last look; the step that solves the board waits for its finish too.
SDrawnSteps VxClicks(DrawnBoardTest& t, const SVxBoard& board, const std::vector<int>& clicks)
{
    const SVxWiring wiring = Wiring(board);
    SVxOracle oracle = StartOracle(board, wiring);
    SDrawnSteps play;
    bool finishWaited = false;
    const auto add = [&](Kelvo::Test::SPlayStep step) {
        if (oracle.solved && !finishWaited) {
            step.waitFrames += kFinishFrames;
            finishWaited = true;
        }
        play.steps.push_back(step);
        play.finished.push_back(oracle.solved);
    };
    for (int click : clicks) {
        Kelvo::Test::SPlayStep step = t.ClickPiece(ConnectorName(click));
        step.act = [&t, board, before = oracle, act = step.act] {
            ExpectAsOracle(t, board, before);
            act();
        };
        step.waitFrames = kTurnFrames;
        oracle.Click(board, wiring, click);
        add(step);
    }
    add({"look at the board", [&t, board, after = oracle] { ExpectAsOracle(t, board, after); }});
    return play;
}

// Each connector clicked from its start to its solved state.
std::vector<int> WinningClicks(const SVxBoard& board)
{
    std::vector<int> clicks;
    for (size_t index = 0; index < board.connectors.size(); ++index) {
        const SVxConnector& connector = board.connectors[index];
        // Round to state 0 from outside the turns first.
        for (int state = connector.start; !InTurns(state); state = NextState(state))
            clicks.push_back(static_cast<int>(index));
        const int from = InTurns(connector.start) ? connector.start : 0;
        clicks.insert(clicks.end(), static_cast<size_t>((connector.solved - from + 4) % 4), static_cast<int>(index));
    }
    return clicks;
}

void BuildVxBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SVxBoard& board,
                  bool pivotCentred)
{
    const SVxWiring wiring = Wiring(board);
    const vec2 size = BoardSize(board);
    // Laid out from the board's pivot, as an author lays them out.
    const vec2 corner = pivotCentred ? size * -0.5f : vec2();
    auto circuit = t.Placed<CVXCircuitMinigame>("Board", parent, {0.0f, 0.0f}, size);
    RC_ASSERT(circuit != nullptr);
    std::vector<std::shared_ptr<CVXCircuitFragment>> fragments;
    for (size_t index = 0; index < wiring.sources.size(); ++index) {
        const vec2 middle = corner + FragmentMiddle(board, wiring, static_cast<int>(index));
        auto fragment = t.Placed<CVXCircuitFragment>(FragmentName(static_cast<int>(index)), circuit,
                                                     middle - vec2(kFragment, kFragment) * 0.5f,
                                                     {kFragment, kFragment});
        RC_ASSERT(fragment != nullptr);
        if (wiring.sources[index])
            SetLibraryField(fragment, "Is Power Source", "1");
        t.ListActions(fragment, {"OnPowerTurnedOn", "OnPowerTurnedOff"});
        fragments.push_back(fragment);
    }
    for (size_t index = 0; index < board.connectors.size(); ++index) {
        const SVxConnector& made = board.connectors[index];
        const vec2 middle = corner + ConnectorMiddle(board, static_cast<int>(index));
        auto connector = t.Placed<CVXCircuitConnector>(ConnectorName(static_cast<int>(index)), circuit,
                                                       middle - vec2(kConnector, kConnector) * 0.5f,
                                                       {kConnector, kConnector});
        RC_ASSERT(connector != nullptr);
        // Turned about its middle, where the clicks aim.
        connector->SetPivot({kConnector * 0.5f, kConnector * 0.5f});
        connector->SetPosition(middle);
        for (size_t side = 0; side < 4; ++side) {
            if (const int fragment = wiring.sides[index][side]; fragment >= 0)
                DrawnBoardTest::Refer(connector, kSides[side], fragments[static_cast<size_t>(fragment)]);
            SetLibraryField(connector, kFlows[side], made.open[side] ? "1" : "0");
        }
        SetLibraryField(connector, "Rotations to solve", std::to_string(made.solved));
        SetLibraryField(connector, "rotation_state", std::to_string(made.start));
        SetLibraryField(connector, "initial_rotation", FloatText(made.initial));
        connector->SetRotation(StoredAngle(made));
    }
    for (int target : board.targets)
        AppendLibraryReference(circuit, "Targets", fragments[static_cast<size_t>(target)]);
    SetLibraryField(circuit, "Solution on powered", board.solutionOnPowered ? "1" : "0");
    t.ListActions(circuit, {"OnFinished", "OnSkipped"});
    t.WireRoom(circuit);
}

SDrawnBoard DrawnVxCircuit(const SVxBoard& board, const Kelvo::Test::SDrawnParents& parents)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.build = [board, centred = parents.boardPivotCentred](DrawnBoardTest& t,
                                                               const std::shared_ptr<CHierarchyObject>& parent) {
        BuildVxBoard(t, parent, board, centred);
    };
    const SVxWiring wiring = Wiring(board);
    for (size_t index = 0; index < wiring.sources.size(); ++index)
        drawn.pieces.push_back(FragmentName(static_cast<int>(index)));
    for (size_t index = 0; index < board.connectors.size(); ++index)
        drawn.pieces.push_back(ConnectorName(static_cast<int>(index)));
    drawn.winning = [board](DrawnBoardTest& t) { return VxClicks(t, board, WinningClicks(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return VxClicks(t, board, board.random); };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, VXCircuit, ())
{
    const SVxBoard board = *GenVxBoard();
    const SVxWiring wiring = Wiring(board);
    RC_TAG(StartOracle(board, wiring).solved ? "solved at the start" : "unsolved at the start",
           board.solutionOnPowered ? "powered targets" : "unpowered targets");
    CheckBoard(DrawnVxCircuit(board, *Kelvo::Test::GenDrawnParents()));
}

} // namespace
} // namespace Kelvo::test::drawn_vx_circuit
