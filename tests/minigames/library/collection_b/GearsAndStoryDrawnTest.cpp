// Gear trains drawn at random: one gear to four, each engaged or not, turning
// by an angle from below zero to a full turn, linked to any gears (itself and
// loops included), rolling no picture or one of up to three (two gears on one
// picture included); gear buttons for any gears (two for one included); a
// picture may lack one of its four images. A board is a solved train
// scrambled by drawn clicks and presses; the winning play is the shortest
// found by a search of the rule from there (none when the missing images make
// it unsolvable). The oracle plays the rule: a click on an engaged gear turns
// it and every engaged gear its links reach, each once, and rolls each of
// their pictures on by one image, once, unless the picture lacks its image or
// the next; a button engages every gear and flips its own gear's state; the
// board finishes when every picture shows its correct image (at the entry when
// it starts so; never without pictures) and stays finished. The skip
// finishes. Not drawn: clicks during a turn (every click waits for it), right
// clicks and touches, and the cursor.
#include "minigames/library/collection_b/GearsAndStoryMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <queue>
#include <tuple>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_gears {
namespace {

constexpr float kGear = 50.0f;
constexpr float kCell = 70.0f;
// A turn and a roll last a second.
constexpr int kTurnFrames = 64;

struct SGear
{
    bool engaged = true;
    float angle = 120.0f;
    std::vector<int> links;
    // The picture it rolls, or -1.
    int picture = -1;
};

struct SPicture
{
    int correct = 0;
    // The image it lacks, or -1.
    int missing = -1;
};

// A click on gear g is g; a press of button b is -1 - b.
struct SGearBoard
{
    std::vector<SGear> gears;
    std::vector<SPicture> pictures;
    // Per button its gear.
    std::vector<int> buttons;
    std::vector<int> scramble;
    std::vector<int> random;
};

void showValue(const SGearBoard& board, std::ostream& out)
{
    for (size_t index = 0; index < board.gears.size(); ++index) {
        const SGear& gear = board.gears[index];
        out << "G" << index << " [" << (gear.engaged ? "engaged" : "out") << ", " << gear.angle << " deg, picture "
            << gear.picture << ", to";
        for (int link : gear.links)
            out << " " << link;
        out << "] ";
    }
    for (size_t index = 0; index < board.pictures.size(); ++index)
        out << "P" << index << " [correct " << board.pictures[index].correct << ", lacks "
            << board.pictures[index].missing << "] ";
    out << "buttons for";
    for (int gear : board.buttons)
        out << " " << gear;
    auto moves = [&out](const char* what, const std::vector<int>& list) {
        out << "; " << what;
        for (int move : list)
            out << " " << (move >= 0 ? "G" + std::to_string(move) : "B" + std::to_string(-1 - move));
    };
    moves("scrambled by", board.scramble);
    moves("random", board.random);
}

// The whole numbers from the first up to the last, each drawn as often:
// a range is drawn near its start at the small sizes the test runs with.
std::vector<int> Choices(int first, int last)
{
    std::vector<int> choices;
    for (int choice = first; choice < last; ++choice)
        choices.push_back(choice);
    return choices;
}

rc::Gen<SGearBoard> GenGearBoard()
{
    return rc::gen::mapcat(
        // Trains without pictures, which never finish, and pictures lacking
        // an image, which mostly cannot be solved, are drawn rarely.
        rc::gen::tuple(rc::gen::element(1, 2, 3, 4), rc::gen::weightedElement<int>({{1, 0}, {3, 1}, {3, 2}, {3, 3}}),
                       rc::gen::element(0, 1, 2, 3)),
        [](auto shape) {
            const auto [gears, pictures, buttons] = shape;
            const auto gear = rc::gen::apply(
                [](bool engaged, float angle, std::vector<int> links, int picture) {
                    return SGear{engaged, angle, std::move(links), picture};
                },
                rc::gen::weightedElement<bool>({{3, true}, {1, false}}),
                rc::gen::element(-30.0f, 0.0f, 45.0f, 120.0f, 360.0f),
                rc::gen::resize(3, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, gears))),
                rc::gen::elementOf(Choices(-1, pictures)));
            const auto picture =
                rc::gen::apply([](int correct, int missing) { return SPicture{correct, missing}; },
                               rc::gen::element(0, 1, 2, 3),
                               rc::gen::weightedElement<int>({{24, -1}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}));
            const auto move = rc::gen::elementOf(Choices(-buttons, gears));
            return rc::gen::apply(
                [](std::vector<SGear> g, std::vector<SPicture> p, std::vector<int> b, std::vector<int> scramble,
                   std::vector<int> random) {
                    return SGearBoard{std::move(g), std::move(p), std::move(b), std::move(scramble),
                                      std::move(random)};
                },
                rc::gen::container<std::vector<SGear>>(static_cast<size_t>(gears), gear),
                rc::gen::container<std::vector<SPicture>>(static_cast<size_t>(pictures), picture),
                rc::gen::container<std::vector<int>>(static_cast<size_t>(buttons), rc::gen::inRange(0, gears)),
                rc::gen::resize(4, rc::gen::nonEmpty(rc::gen::container<std::vector<int>>(move))),
                rc::gen::resize(5, rc::gen::container<std::vector<int>>(move)));
        });
}

struct SGearState
{
    std::vector<bool> engaged;
    std::vector<int> shown;
    bool finished = false;

    bool operator<(const SGearState& other) const
    {
        return std::tie(engaged, shown) < std::tie(other.engaged, other.shown);
    }

    bool Solved(const SGearBoard& board) const
    {
        if (board.pictures.empty())
            return false;
        for (size_t index = 0; index < shown.size(); ++index)
            if (shown[index] != board.pictures[index].correct)
                return false;
        return true;
    }
    void Turn(const SGearBoard& board, int gear, std::vector<bool>& turned, std::vector<bool>& rolled) const
    {
        if (!engaged[static_cast<size_t>(gear)] || turned[static_cast<size_t>(gear)])
            return;
        turned[static_cast<size_t>(gear)] = true;
        const SGear& drawn = board.gears[static_cast<size_t>(gear)];
        if (drawn.picture >= 0)
            rolled[static_cast<size_t>(drawn.picture)] = true;
        for (int link : drawn.links)
            Turn(board, link, turned, rolled);
    }
    void Move(const SGearBoard& board, int move)
    {
        if (move < 0) {
            const size_t gear = static_cast<size_t>(board.buttons[static_cast<size_t>(-1 - move)]);
            const bool was = engaged[gear];
            engaged.assign(engaged.size(), true);
            engaged[gear] = !was;
        } else {
            std::vector<bool> turned(board.gears.size(), false);
            std::vector<bool> rolled(board.pictures.size(), false);
            Turn(board, move, turned, rolled);
            for (size_t index = 0; index < rolled.size(); ++index) {
                const int next = (shown[index] + 1) % 4;
                const int missing = board.pictures[index].missing;
                if (rolled[index] && missing != shown[index] && missing != next)
                    shown[index] = next;
            }
        }
        finished = finished || Solved(board);
    }
};

SGearState SolvedState(const SGearBoard& board)
{
    SGearState state;
    for (const SGear& gear : board.gears)
        state.engaged.push_back(gear.engaged);
    for (const SPicture& picture : board.pictures)
        state.shown.push_back(picture.correct);
    return state;
}

SGearState ScrambledState(const SGearBoard& board)
{
    SGearState state = SolvedState(board);
    for (int move : board.scramble)
        state.Move(board, move);
    state.finished = state.Solved(board);
    return state;
}

// The shortest play to a solved board, by a search over engagements and
// shown images; empty when solved already or unsolvable.
std::vector<int> Solve(const SGearBoard& board)
{
    const SGearState start = ScrambledState(board);
    if (start.Solved(board))
        return {};
    std::map<SGearState, std::pair<SGearState, int>> came;
    std::queue<SGearState> open;
    open.push(start);
    came.emplace(start, std::pair{start, 0});
    const int gears = static_cast<int>(board.gears.size());
    const int buttons = static_cast<int>(board.buttons.size());
    while (!open.empty()) {
        const SGearState at = open.front();
        open.pop();
        for (int move = -buttons; move < gears; ++move) {
            SGearState next = at;
            next.Move(board, move);
            next.finished = false;
            if (!came.emplace(next, std::pair{at, move}).second)
                continue;
            if (next.Solved(board)) {
                std::vector<int> moves;
                for (SGearState back = next; back < start || start < back; back = came.at(back).first)
                    moves.push_back(came.at(back).second);
                std::reverse(moves.begin(), moves.end());
                return moves;
            }
            open.push(next);
        }
    }
    return {};
}

std::string MoveName(int move)
{
    return move >= 0 ? "G" + std::to_string(move) : "B" + std::to_string(-1 - move);
}

SDrawnSteps Moves(DrawnBoardTest& t, const SGearBoard& board, const std::vector<int>& moves)
{
    SGearState oracle = ScrambledState(board);
    SDrawnSteps play;
    play.finishedBefore = oracle.finished;
    for (int move : moves) {
        Kelvo::Test::SPlayStep step = t.ClickPiece(MoveName(move));
        step.waitFrames = move >= 0 ? kTurnFrames : 0;
        play.steps.push_back(step);
        oracle.Move(board, move);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildGearBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SGearBoard& board)
{
    const float columns = static_cast<float>(
        std::max({board.gears.size(), board.pictures.size(), board.buttons.size(), static_cast<size_t>(1)}));
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, {kCell * columns, kCell * 3.0f});
    auto minigame = t.Make<CGearsAndStoryMinigame>("Gears", holder);
    RC_ASSERT(holder && minigame);
    const SGearState scrambled = ScrambledState(board);
    std::vector<std::shared_ptr<CStoryPartGAS>> pictures;
    for (size_t index = 0; index < board.pictures.size(); ++index) {
        auto picture = t.Placed<CStoryPartGAS>("P" + std::to_string(index), holder,
                                               {kCell * static_cast<float>(index) + 10.0f, kCell * 2.0f + 10.0f},
                                               {kGear, kGear * 0.8f});
        RC_ASSERT(picture != nullptr);
        for (int image = 0; image < 4; ++image)
            if (image != board.pictures[index].missing)
                picture->SetTexture(image, "story" + std::to_string(image) + ".png");
        picture->SetNumbers(scrambled.shown[index], board.pictures[index].correct);
        pictures.push_back(picture);
    }
    std::vector<std::shared_ptr<CGearGAS>> gears;
    for (size_t index = 0; index < board.gears.size(); ++index) {
        auto gear = t.Placed<CGearGAS>(MoveName(static_cast<int>(index)), holder,
                                       {kCell * static_cast<float>(index) + 10.0f, 10.0f}, {kGear, kGear});
        RC_ASSERT(gear != nullptr);
        gear->SetTextures("gear_on.png", "gear_over.png", "gear_off.png");
        gear->SetPivotInCenter(true);
        gear->SetRotationAngle(board.gears[index].angle);
        gear->SetEngaged(scrambled.engaged[index]);
        if (board.gears[index].picture >= 0)
            gear->SetStoryPart(pictures[static_cast<size_t>(board.gears[index].picture)]);
        gears.push_back(gear);
    }
    for (size_t index = 0; index < board.gears.size(); ++index)
        for (int link : board.gears[index].links)
            gears[index]->ConnectedGears().emplace_back(gears[static_cast<size_t>(link)]);
    for (size_t index = 0; index < board.buttons.size(); ++index) {
        auto button = t.Placed<CGearButtonGAS>(MoveName(-1 - static_cast<int>(index)), holder,
                                               {kCell * static_cast<float>(index) + 10.0f, kCell + 20.0f},
                                               {kGear, kGear * 0.6f});
        RC_ASSERT(button != nullptr);
        button->SetGear(gears[static_cast<size_t>(board.buttons[index])]);
    }
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, GearsAndStory, ())
{
    const SGearBoard board = *GenGearBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildGearBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.gears.size(); ++index)
        drawn.pieces.push_back(MoveName(static_cast<int>(index)));
    for (size_t index = 0; index < board.buttons.size(); ++index)
        drawn.pieces.push_back(MoveName(-1 - static_cast<int>(index)));
    drawn.minigame = "Gears";
    drawn.winning = [board](DrawnBoardTest& t) { return Moves(t, board, Solve(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Moves(t, board, board.random); };
    // How many drawn boards the search can win.
    RC_TAG(ScrambledState(board).Solved(board) ? "solved at the start"
           : Solve(board).empty()              ? "no win found"
                                               : "won by the search");
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_gears
