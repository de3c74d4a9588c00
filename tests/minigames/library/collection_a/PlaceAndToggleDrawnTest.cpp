// Place-and-toggle boards drawn at random: one field to three by three (a
// row of four and a column of four too), square or flat fields, any fields
// missing and any active at the start, and a supply of as many pieces as
// the board has fields or one more. The oracle is a solver of the rule,
// searched breadth first over the field states: a piece dropped on an
// active field occupies it and switches every field of its row and column,
// out to the edge or the first missing field; a piece lifted off the board
// frees its field and switches them back; the board finishes at the drop
// after which every field that is not missing is occupied. The winning play
// is the shortest found, each move a drag of a piece from the supply onto a
// field or of a piece on the board back to the supply (a board the search
// cannot solve has no winning play); a random play drags drawn pieces onto
// drawn fields or off the board. What cannot be drawn: piece containers,
// fields and starts listed outside the board, a reset.
#include "minigames/library/collection_a/PlaceAndToggleMinigame.h"

#include "core/base/TextConversions.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_place_toggle {

struct SToggleBoard
{
    int width = 1;
    int height = 1;
    vec2 field{50.0f, 50.0f};
    // Per field, column after column (x * height + y): 0 missing, 1 inactive, 2 active.
    std::vector<int> start;
    int spare = 0;
    // Random drags: a piece and a field, or past the board's fields for off the board.
    std::vector<std::pair<int, int>> random;
};

void showValue(const SToggleBoard& board, std::ostream& out)
{
    out << board.width << " x " << board.height << " fields of " << board.field.x << " x " << board.field.y
        << ", start (column by column)";
    for (int state : board.start)
        out << " " << ".-#"[state];
    out << ", " << board.spare << " spare; random drags";
    for (const auto& [piece, field] : board.random)
        out << " " << piece << ">" << field;
}

rc::Gen<SToggleBoard> GenToggleBoard()
{
    const auto sizes = rc::gen::element(std::make_pair(1, 1), std::make_pair(2, 1), std::make_pair(1, 2),
                                        std::make_pair(2, 2), std::make_pair(3, 2), std::make_pair(2, 3),
                                        std::make_pair(3, 3), std::make_pair(4, 1), std::make_pair(1, 4));
    return rc::gen::mapcat(sizes, [](std::pair<int, int> size) {
        return rc::gen::apply(
            [size](bool flat, std::vector<int> start, int spare, std::vector<std::pair<int, int>> random) {
                return SToggleBoard{size.first,       size.second, flat ? vec2(60.0f, 40.0f) : vec2(50.0f, 50.0f),
                                    std::move(start), spare,       std::move(random)};
            },
            rc::gen::arbitrary<bool>(),
            rc::gen::container<std::vector<int>>(static_cast<size_t>(size.first * size.second),
                                                 rc::gen::weightedElement<int>({{1, 0}, {3, 1}, {3, 2}})),
            rc::gen::inRange(0, 2),
            rc::gen::resize(8, rc::gen::container<std::vector<std::pair<int, int>>>(
                                   rc::gen::pair(rc::gen::inRange(0, 10), rc::gen::inRange(0, 11)))));
    });
}

int Fields(const SToggleBoard& board)
{
    return board.width * board.height;
}

int Pieces(const SToggleBoard& board)
{
    int pieces = board.spare;
    for (int state : board.start)
        pieces += state != 0 ? 1 : 0;
    return pieces;
}

std::string PieceName(int piece)
{
    return "Piece" + std::to_string(piece);
}

// The field states and where each piece lies (-1 in the supply).
struct SToggleOracle
{
    const SToggleBoard* board = nullptr;
    std::vector<int> states;
    std::vector<int> on;
    bool finished = false;

    explicit SToggleOracle(const SToggleBoard& drawn) : board(&drawn), states(drawn.start)
    {
        on.assign(static_cast<size_t>(Pieces(drawn)), -1);
    }
    void ToggleCross(int field)
    {
        const int x0 = field / board->height;
        const int y0 = field % board->height;
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& step : steps)
            for (int x = x0, y = y0; x >= 0 && x < board->width && y >= 0 && y < board->height;
                 x += step[0], y += step[1]) {
                int& state = states[static_cast<size_t>(x * board->height + y)];
                if (state == 0)
                    break;
                if (state != 3)
                    state = 3 - state;
            }
    }
    bool Solved() const
    {
        for (int state : states)
            if (state == 1 || state == 2)
                return false;
        return true;
    }
    // The piece lifted and let go over the field (-1 off the board).
    void Drag(int piece, int field)
    {
        if (finished)
            return;
        int& at = on[static_cast<size_t>(piece)];
        if (at >= 0) {
            ToggleCross(at);
            states[static_cast<size_t>(at)] = 2;
            at = -1;
        }
        if (field < 0 || states[static_cast<size_t>(field)] != 2)
            return;
        states[static_cast<size_t>(field)] = 3;
        ToggleCross(field);
        at = field;
        finished = Solved();
    }
};

// The shortest run of drags that solves the board: each a field to fill
// from the supply, or a filled one to empty (its field plus the count of
// fields); empty when none is found.
std::vector<int> Solve(const SToggleBoard& board)
{
    const int fields = Fields(board);
    const int pieces = Pieces(board);
    SToggleOracle start(board);
    std::map<std::vector<int>, std::pair<std::vector<int>, int>> from{{start.states, {{}, -1}}};
    std::deque<std::vector<int>> queue{start.states};
    while (!queue.empty()) {
        const std::vector<int> states = queue.front();
        queue.pop_front();
        int placed = 0;
        for (int state : states)
            placed += state == 3 ? 1 : 0;
        for (int move = 0; move < 2 * fields; ++move) {
            SToggleOracle next(board);
            next.states = states;
            const int field = move % fields;
            if (move < fields) {
                if (states[static_cast<size_t>(field)] != 2 || placed >= pieces)
                    continue;
                next.states[static_cast<size_t>(field)] = 3;
                next.ToggleCross(field);
            } else {
                if (states[static_cast<size_t>(field)] != 3)
                    continue;
                next.ToggleCross(field);
                next.states[static_cast<size_t>(field)] = 2;
            }
            if (from.count(next.states))
                continue;
            from[next.states] = {states, move};
            if (move < fields && next.Solved()) {
                std::vector<int> moves;
                for (std::vector<int> at = next.states; from.at(at).second >= 0; at = from.at(at).first)
                    moves.insert(moves.begin(), from.at(at).second);
                return moves;
            }
            queue.push_back(next.states);
        }
    }
    return {};
}

// Where a field's middle, or a point below the board, is drawn.
vec2 FieldPoint(DrawnBoardTest& t, const SToggleBoard& board, int field)
{
    auto toggle = std::dynamic_pointer_cast<CHierarchyObject2D>(t.Board());
    RC_ASSERT(toggle != nullptr);
    const vec2 local = field < 0 ? vec2(board.field.x * 0.5f, board.field.y * (static_cast<float>(board.height) + 2.5f))
                                 : vec2(board.field.x * (static_cast<float>(field / board.height) + 0.5f),
                                        board.field.y * (static_cast<float>(field % board.height) + 0.5f));
    return toggle->LocalToGlobal(local, true);
}

SDrawnSteps Drags(DrawnBoardTest& t, const SToggleBoard& board, const std::vector<std::pair<int, int>>& drags)
{
    SToggleOracle oracle(board);
    SDrawnSteps play;
    for (const auto& [piece, field] : drags) {
        const std::string path = t.PiecePath(PieceName(piece));
        const vec2 to = FieldPoint(t, board, field);
        Kelvo::Test::SPlayStep step{"drag " + PieceName(piece) + " to field " + std::to_string(field),
                                    [&t, path, to] { t.MouseDrag(t.Line(t.Centre(path), to, 8)); }};
        step.waitFrames = 1;
        play.steps.push_back(step);
        oracle.Drag(piece, field);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// The solver's moves as drags of pieces.
std::vector<std::pair<int, int>> WinningDrags(const SToggleBoard& board)
{
    const int fields = Fields(board);
    SToggleOracle oracle(board);
    std::vector<std::pair<int, int>> drags;
    for (int move : Solve(board)) {
        const int field = move % fields;
        int piece = 0;
        const int wanted = move < fields ? -1 : field;
        while (oracle.on[static_cast<size_t>(piece)] != wanted)
            ++piece;
        drags.emplace_back(piece, move < fields ? field : -1);
        oracle.Drag(piece, drags.back().second);
    }
    return drags;
}

// Drawn drags, but none that lets a piece go where it was taken.
std::vector<std::pair<int, int>> RandomDrags(const SToggleBoard& board)
{
    SToggleOracle oracle(board);
    std::vector<std::pair<int, int>> drags;
    for (const auto& [drawnPiece, drawnField] : board.random) {
        const int piece = drawnPiece % static_cast<int>(oracle.on.size());
        const int field = drawnField >= Fields(board) ? -1 : drawnField;
        if (oracle.on[static_cast<size_t>(piece)] == field)
            continue;
        drags.emplace_back(piece, field);
        oracle.Drag(piece, field);
    }
    return drags;
}

void BuildToggleBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SToggleBoard& board)
{
    const vec2 size{board.field.x * static_cast<float>(board.width), board.field.y * static_cast<float>(board.height)};
    auto toggle = t.Placed<CPlaceAndToggleMinigame>("Board", parent, {0.0f, 0.0f}, size);
    RC_ASSERT(toggle != nullptr);
    SetLibraryField(toggle, "Board Size",
                    Vec2ToString(vec2(static_cast<float>(board.width), static_cast<float>(board.height))));
    SetLibraryField(toggle, "Field Size", Vec2ToString(board.field));
    std::vector<std::string> excluded;
    std::vector<std::string> active;
    for (int field = 0; field < Fields(board); ++field) {
        const vec2 at(static_cast<float>(field / board.height), static_cast<float>(field % board.height));
        if (board.start[static_cast<size_t>(field)] == 0)
            excluded.push_back(Vec2ToString(at));
        if (board.start[static_cast<size_t>(field)] == 2)
            active.push_back(Vec2ToString(at));
    }
    SetLibraryTexts(toggle, "Excluded Fields", excluded);
    SetLibraryTexts(toggle, "Start Fields", active);
    SetLibraryField(toggle, "Active Field Texture", "on.png");
    SetLibraryField(toggle, "Inactive Field Texture", "off.png");
    // The supply in a row below the board, a field apart.
    for (int piece = 0; piece < Pieces(board); ++piece) {
        const vec2 at(board.field.x * (0.5f + static_cast<float>(piece % 4)),
                      size.y + board.field.y * (0.5f + static_cast<float>(piece / 4)) + 10.0f);
        auto element = t.Placed<CPlaceAndToggleMinigameElement>(PieceName(piece), toggle, at, board.field);
        RC_ASSERT(element != nullptr);
        element->SetPivotInCenter(true);
    }
    t.ListActions(toggle, {"OnFinished"});
    t.WireRoom(toggle);
}

SDrawnBoard DrawnToggle(const SToggleBoard& board, const Kelvo::Test::SDrawnParents& parents)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildToggleBoard(t, parent, board);
    };
    for (int piece = 0; piece < Pieces(board); ++piece)
        drawn.pieces.push_back(PieceName(piece));
    drawn.winning = [board](DrawnBoardTest& t) { return Drags(t, board, WinningDrags(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Drags(t, board, RandomDrags(board)); };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, PlaceAndToggle, ())
{
    const SToggleBoard board = *GenToggleBoard();
    RC_PRE(Pieces(board) > 0);
    CheckBoard(DrawnToggle(board, *Kelvo::Test::GenDrawnParents()));
}

// Found by the property: the holder hidden and shown after the first drop
// showed the missing field's image again.
TEST_F(DrawnBoardTest, PlaceAndToggleHiddenAndShownDrawsNoMissingField)
{
    SToggleBoard board;
    board.width = 2;
    board.height = 3;
    board.start = {2, 2, 1, 0, 2, 1};
    CheckFound(DrawnToggle(board, {}),
               {.property = "PlaceAndToggle", .onlyStarts = false, .saveAfter = 0, .reenterAfter = 0,
                .kind = Kelvo::Test::EFrameBreak::HideAndShow, .inAMove = false, .frame = 0});
}

} // namespace drawn_place_toggle
} // namespace
} // namespace Kelvo::test
