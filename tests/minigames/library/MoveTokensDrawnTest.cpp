// Move-token boards drawn at random: two slots to seven in rows of one to
// four, joined in a chain and by drawn links between any two (across the
// board included), each slot's links in a drawn order; one token to one fewer
// than the slots, each with none to two attributes. A slot that holds a token
// in the solved layout asks for its attributes or for none; a free one asks
// for none. The board starts from the solved layout moved about by drawn
// drags. The oracle plays the rule: a drag takes a token to the first free
// slot of its slot's links, a click only when there is exactly one, a drag
// pulled behind the token sends it back to its own slot; every arrival tests
// the win. The winning play is the shortest run of drags (a search of the
// layouts) to the first solved layout. A drawn start from which no drag
// reaches a solved layout has no winning play: only its random play and
// skip are checked.
#include "minigames/library/minigames1/MoveTokensMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_tokens {

constexpr float kSpacing = 70.0f;
constexpr float kSlot = 40.0f;
constexpr float kToken = 36.0f;
constexpr float kSpeed = 1500.0f;

struct STokensBoard
{
    int columns = 1;
    // Per slot: its links in order.
    std::vector<std::vector<int>> links;
    // Per token: its attributes and its slot in the solved layout.
    std::vector<std::vector<int>> tokenAttributes;
    std::vector<int> solvedSlot;
    // Per slot: whether it asks for its solved token's attributes.
    std::vector<bool> asks;
    // Tokens dragged from the solved layout to make the start.
    std::vector<int> scramble;
    // Random moves: a kind (click, drag, drag behind) and a token.
    std::vector<std::pair<int, int>> random;
};

void showValue(const STokensBoard& board, std::ostream& out)
{
    out << board.links.size() << " slots in rows of " << board.columns << ", links:";
    for (size_t slot = 0; slot < board.links.size(); ++slot) {
        out << " " << slot << (board.asks[slot] ? "*" : "") << "->[";
        for (int link : board.links[slot])
            out << " " << link;
        out << " ]";
    }
    out << "; tokens:";
    for (size_t token = 0; token < board.tokenAttributes.size(); ++token) {
        out << " " << token << " solved in " << board.solvedSlot[token] << " (";
        for (int attribute : board.tokenAttributes[token])
            out << " " << attribute;
        out << " )";
    }
    out << "; scrambled by";
    for (int token : board.scramble)
        out << " " << token;
    out << "; random moves";
    for (const auto& [kind, token] : board.random)
        out << " " << (kind == 0 ? "click " : kind == 1 ? "drag " : "behind ") << token;
}

rc::Gen<STokensBoard> GenTokensBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(2, 8), rc::gen::inRange(1, 5)), [](auto shape) {
        const int slots = shape.first;
        const int columns = shape.second;
        return rc::gen::mapcat(rc::gen::inRange(1, slots), [slots, columns](int tokens) {
            const auto slot = rc::gen::inRange(0, slots);
            return rc::gen::apply(
                [slots, columns, tokens](std::vector<std::pair<int, int>> extra, std::vector<int> turns,
                                         std::vector<std::vector<int>> attributes, std::vector<int> keys,
                                         std::vector<bool> asks, std::vector<int> scramble,
                                         std::vector<std::pair<int, int>> random) {
                    STokensBoard board;
                    board.columns = columns;
                    board.links.resize(static_cast<size_t>(slots));
                    auto link = [&board](int a, int b) {
                        auto& from = board.links[static_cast<size_t>(a)];
                        if (a == b || std::find(from.begin(), from.end(), b) != from.end())
                            return;
                        from.push_back(b);
                        board.links[static_cast<size_t>(b)].push_back(a);
                    };
                    for (int at = 0; at + 1 < slots; ++at)
                        link(at, at + 1);
                    for (const auto& [a, b] : extra)
                        link(a, b);
                    for (size_t at = 0; at < board.links.size(); ++at) {
                        auto& order = board.links[at];
                        std::rotate(order.begin(), order.begin() + turns[at] % static_cast<int>(order.size()),
                                    order.end());
                    }
                    std::vector<int> bySlot(static_cast<size_t>(slots));
                    for (int at = 0; at < slots; ++at)
                        bySlot[static_cast<size_t>(at)] = at;
                    std::stable_sort(bySlot.begin(), bySlot.end(), [&keys](int a, int b) {
                        return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
                    });
                    board.tokenAttributes = std::move(attributes);
                    board.solvedSlot.assign(bySlot.begin(), bySlot.begin() + tokens);
                    board.asks = std::move(asks);
                    board.scramble = std::move(scramble);
                    for (auto [kind, token] : random)
                        board.random.emplace_back(kind, token % tokens);
                    for (int& token : board.scramble)
                        token %= tokens;
                    return board;
                },
                rc::gen::resize(4, rc::gen::container<std::vector<std::pair<int, int>>>(rc::gen::pair(slot, slot))),
                rc::gen::container<std::vector<int>>(static_cast<size_t>(slots), rc::gen::inRange(0, 4)),
                rc::gen::container<std::vector<std::vector<int>>>(
                    static_cast<size_t>(tokens),
                    rc::gen::resize(2, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 3)))),
                rc::gen::container<std::vector<int>>(static_cast<size_t>(slots), rc::gen::inRange(0, 100)),
                rc::gen::container<std::vector<bool>>(static_cast<size_t>(slots), rc::gen::arbitrary<bool>()),
                rc::gen::resize(8, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 100))),
                rc::gen::resize(8, rc::gen::container<std::vector<std::pair<int, int>>>(
                                       rc::gen::pair(rc::gen::inRange(0, 3), rc::gen::inRange(0, 100)))));
        });
    });
}

// A layout: per slot, its token or -1.
using Layout = std::vector<int>;

std::vector<std::vector<int>> SlotAttributes(const STokensBoard& board)
{
    std::vector<std::vector<int>> wanted(board.links.size());
    for (size_t token = 0; token < board.solvedSlot.size(); ++token) {
        const auto slot = static_cast<size_t>(board.solvedSlot[token]);
        if (board.asks[slot])
            wanted[slot] = board.tokenAttributes[token];
    }
    return wanted;
}

bool Solved(const STokensBoard& board, const Layout& layout)
{
    const auto wanted = SlotAttributes(board);
    for (size_t slot = 0; slot < layout.size(); ++slot)
        if (!wanted[slot].empty() &&
            (layout[slot] < 0 || board.tokenAttributes[static_cast<size_t>(layout[slot])] != wanted[slot]))
            return false;
    return true;
}

int SlotOf(const Layout& layout, int token)
{
    return static_cast<int>(std::find(layout.begin(), layout.end(), token) - layout.begin());
}

std::vector<int> FreeLinks(const STokensBoard& board, const Layout& layout, int slot)
{
    std::vector<int> free;
    for (int link : board.links[static_cast<size_t>(slot)])
        if (layout[static_cast<size_t>(link)] < 0)
            free.push_back(link);
    return free;
}

// The layout after a drag of the token, unchanged when it cannot move.
Layout Dragged(const STokensBoard& board, Layout layout, int token)
{
    const int from = SlotOf(layout, token);
    const std::vector<int> free = FreeLinks(board, layout, from);
    if (!free.empty())
        std::swap(layout[static_cast<size_t>(from)], layout[static_cast<size_t>(free.front())]);
    return layout;
}

Layout StartLayout(const STokensBoard& board)
{
    Layout layout(board.links.size(), -1);
    for (size_t token = 0; token < board.solvedSlot.size(); ++token)
        layout[static_cast<size_t>(board.solvedSlot[token])] = static_cast<int>(token);
    for (int token : board.scramble)
        layout = Dragged(board, layout, token);
    return layout;
}

// The shortest run of drags to a solved layout, one drag at least; empty
// when there is none.
std::vector<int> SolvingDrags(const STokensBoard& board)
{
    const Layout start = StartLayout(board);
    std::map<Layout, std::pair<Layout, int>> cameFrom;
    std::deque<Layout> open{start};
    while (!open.empty()) {
        const Layout at = open.front();
        open.pop_front();
        for (int token = 0; token < static_cast<int>(board.solvedSlot.size()); ++token) {
            const Layout next = Dragged(board, at, token);
            if (next == at || cameFrom.count(next) > 0)
                continue;
            cameFrom[next] = {at, token};
            if (Solved(board, next)) {
                std::vector<int> drags;
                for (Layout back = next; drags.empty() || back != start; back = cameFrom.at(back).first)
                    drags.insert(drags.begin(), cameFrom.at(back).second);
                return drags;
            }
            open.push_back(next);
        }
    }
    return {};
}

std::string SlotName(int slot)
{
    return "S" + std::to_string(slot);
}

std::string TokenName(int token)
{
    return "T" + std::to_string(token);
}

// Frames for a token to travel between the two slots, and a few more.
int TravelFrames(DrawnBoardTest& t, int from, int to)
{
    const vec2 a = t.At<CMoveTokensMGSlot>(t.PiecePath(SlotName(from)))->GetGlobalPosition();
    const vec2 b = t.At<CMoveTokensMGSlot>(t.PiecePath(SlotName(to)))->GetGlobalPosition();
    return static_cast<int>(std::ceil((b - a).Length() / kSpeed * 60.0f)) + 3;
}

// With clicksDrawn, a drag with one way to go may be drawn a click instead:
// the token then travels there, a move the play can be broken off inside.
SDrawnSteps Moves(DrawnBoardTest& t, const STokensBoard& board, const std::vector<std::pair<int, int>>& moves,
                  bool clicksDrawn = false)
{
    Layout layout = StartLayout(board);
    bool finished = false;
    SDrawnSteps play;
    for (auto [kind, token] : moves) {
        const int from = SlotOf(layout, token);
        const std::vector<int> free = finished ? std::vector<int>{} : FreeLinks(board, layout, from);
        if (clicksDrawn && kind == 1 && free.size() == 1 && *rc::gen::arbitrary<bool>().as("clicked, not dragged"))
            kind = 0;
        const std::string path = t.PiecePath(TokenName(token));
        Kelvo::Test::SPlayStep step;
        if (kind == 0) {
            step = t.ClickPiece(TokenName(token));
        } else if (kind == 1) {
            const std::string to = t.PiecePath(SlotName(free.empty() ? from : free.front()));
            step = {"drag " + TokenName(token), [&t, path, to] { t.DragFromTo(path, to); }};
        } else {
            // Fifty points behind the slot, away from its first free link.
            const std::string away = t.PiecePath(SlotName(free.empty() ? from : free.front()));
            step = {"drag " + TokenName(token) + " behind its slot", [&t, path, away] {
                        const vec2 at = t.Centre(path);
                        const vec2 towards = t.Centre(away) - at;
                        const vec2 back = towards.Length() > 0.0f ? towards.Normalize() * -1.0f : vec2(1.0f, 0.0f);
                        t.MouseDrag(t.Line(at, at + back * 50.0f, 10));
                    }};
        }
        step.waitFrames = 3;
        const bool moves = !free.empty() && (kind != 0 || free.size() == 1);
        if (moves && kind != 2) {
            step.waitFrames = TravelFrames(t, from, free.front());
            std::swap(layout[static_cast<size_t>(from)], layout[static_cast<size_t>(free.front())]);
        }
        if (moves)
            finished = Solved(board, layout);
        play.steps.push_back(step);
        play.finished.push_back(finished);
    }
    return play;
}

void BuildTokensBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const STokensBoard& board)
{
    const int count = static_cast<int>(board.links.size());
    const int rows = (count + board.columns - 1) / board.columns;
    auto minigame = t.Placed<CMoveTokensMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {kSpacing * static_cast<float>(board.columns), kSpacing * static_cast<float>(rows)});
    RC_ASSERT(minigame != nullptr);
    SetLibraryField(minigame, "Token Speed", std::to_string(kSpeed));
    std::vector<std::shared_ptr<CMoveTokensMGSlot>> slots;
    const auto wanted = SlotAttributes(board);
    for (int slot = 0; slot < count; ++slot) {
        const vec2 at{kSpacing * static_cast<float>(slot % board.columns) + 15.0f,
                      kSpacing * static_cast<float>(slot / board.columns) + 15.0f};
        slots.push_back(t.Placed<CMoveTokensMGSlot>(SlotName(slot), minigame, at, {kSlot, kSlot}));
        RC_ASSERT(slots.back() != nullptr);
        slots.back()->Attributes().assign(wanted[static_cast<size_t>(slot)].begin(),
                                          wanted[static_cast<size_t>(slot)].end());
    }
    for (int slot = 0; slot < count; ++slot)
        for (int link : board.links[static_cast<size_t>(slot)])
            slots[static_cast<size_t>(slot)]->Links().emplace_back(slots[static_cast<size_t>(link)]);
    const Layout start = StartLayout(board);
    for (int token = 0; token < static_cast<int>(board.solvedSlot.size()); ++token) {
        auto made = t.Placed<CMoveTokensMGToken>(TokenName(token), minigame, {0.0f, 0.0f}, {kToken, kToken});
        RC_ASSERT(made != nullptr);
        made->Attributes().assign(board.tokenAttributes[static_cast<size_t>(token)].begin(),
                                  board.tokenAttributes[static_cast<size_t>(token)].end());
        auto& slot = slots[static_cast<size_t>(SlotOf(start, token))];
        slot->SetStartingToken(made);
        slot->OnHierarchyActivated();
        t.Refer(slots[static_cast<size_t>(board.solvedSlot[static_cast<size_t>(token)])], "Game Skipped Token", made);
    }
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, MoveTokens, ())
{
    const STokensBoard board = *GenTokensBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildTokensBoard(t, parent, board);
    };
    for (size_t slot = 0; slot < board.links.size(); ++slot)
        drawn.pieces.push_back(SlotName(static_cast<int>(slot)));
    drawn.winning = [board](DrawnBoardTest& t) {
        std::vector<std::pair<int, int>> drags;
        for (int token : SolvingDrags(board))
            drags.emplace_back(1, token);
        return Moves(t, board, drags, true);
    };
    drawn.random = [board](DrawnBoardTest& t) { return Moves(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace drawn_tokens
} // namespace
} // namespace Kelvo::test
