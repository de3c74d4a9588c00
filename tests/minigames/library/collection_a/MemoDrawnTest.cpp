// Memo boards drawn at random: one placeholder to ten in rows of one to
// four (an odd one left over, and a board of no pair, included) and one
// picture to four, so pairs may share a picture. The board deals its pieces
// at random; the oracle reads the dealt tags and is a solver of the win
// rule: the winning play opens the pieces of each tag two by two; the random
// play opens two drawn pieces not yet collected. Two opened pieces of one
// tag are collected, others close again; the board finishes when the last
// pair is collected. Each step opens both pieces: a location left with one
// piece open closes it. Not drawn: a click on a collected piece or the left
// over placeholder, a third click while a pair shows, the collect effect.
#include "minigames/library/collection_a/MemoMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kMemoPlace = 50.0f;
constexpr float kMemoPiece = 40.0f;
// The opening scenario runs a tenth of a second.
constexpr int kMemoOpenFrames = 12;
constexpr int kMemoShowFrames = 20;

struct SMemoBoard
{
    int pieces = 2;
    int columns = 1;
    int pictures = 1;
    uint32_t seed = 1;
    // Drawn pairs of indices among the pieces not yet collected.
    std::vector<std::pair<int, int>> random;
};

void showValue(const SMemoBoard& board, std::ostream& out)
{
    out << board.pieces << " placeholders in rows of " << board.columns << ", " << board.pictures
        << " pictures, seed " << board.seed << "; random openings";
    for (const auto& [a, b] : board.random)
        out << " " << a << "+" << b;
}

rc::Gen<SMemoBoard> GenMemoBoard()
{
    return rc::gen::apply(
        [](int pieces, int columns, int pictures, uint32_t seed, std::vector<std::pair<int, int>> random) {
            return SMemoBoard{pieces, columns, pictures, seed, std::move(random)};
        },
        rc::gen::inRange(1, 11), rc::gen::inRange(1, 5), rc::gen::inRange(1, 5), rc::gen::inRange<uint32_t>(1, 1000),
        rc::gen::resize(6, rc::gen::container<std::vector<std::pair<int, int>>>(
                               rc::gen::pair(rc::gen::inRange(0, 10), rc::gen::inRange(0, 9)))));
}

// The dealt pieces still to collect: name and tag, in the root's order.
std::vector<std::pair<std::string, std::string>> DealtPieces(DrawnBoardTest& t)
{
    std::vector<std::pair<std::string, std::string>> pieces;
    auto root = t.At(t.PiecePath("Root"));
    RC_ASSERT(root != nullptr);
    for (int index = 0; index < root->GetChildCount(); ++index) {
        auto piece = std::dynamic_pointer_cast<CWidget>(root->GetChild(index));
        if (piece && !piece->GetTag().empty())
            pieces.emplace_back(piece->GetName(), piece->GetTag());
    }
    return pieces;
}

Kelvo::Test::SPlayStep OpenTwo(DrawnBoardTest& t, const std::string& first, const std::string& second)
{
    const std::string a = t.PiecePath("Root." + first);
    const std::string b = t.PiecePath("Root." + second);
    Kelvo::Test::SPlayStep step{"open " + first + " and " + second, [&t, a, b] {
                                    t.ClickOn(a);
                                    t.Frames(kMemoOpenFrames);
                                    t.ClickOn(b);
                                }};
    step.waitFrames = kMemoShowFrames;
    return step;
}

// Opens the pairs, as indices among the pieces left before each opening.
SDrawnSteps MemoOpenings(DrawnBoardTest& t, const std::vector<std::pair<int, int>>& openings)
{
    std::vector<std::pair<std::string, std::string>> left = DealtPieces(t);
    std::vector<vec2> middles;
    for (const auto& piece : left)
        middles.push_back(t.Centre(t.PiecePath("Root." + piece.first)));
    // Boards whose pieces leave the screen are not counted.
    RC_PRE(Kelvo::Test::AllOnScreen(middles, {1024.0f, 768.0f}, 4.0f));
    const bool pairsAtStart = left.size() >= 2;
    SDrawnSteps play;
    bool finished = false;
    for (const auto& [drawnA, drawnB] : openings) {
        if (left.size() < 2 || finished)
            break;
        const auto a = static_cast<size_t>(drawnA) % left.size();
        auto b = static_cast<size_t>(drawnB) % (left.size() - 1);
        if (b >= a)
            ++b;
        play.steps.push_back(OpenTwo(t, left[a].first, left[b].first));
        if (left[a].second == left[b].second) {
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(std::max(a, b)));
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(std::min(a, b)));
            finished = pairsAtStart && left.size() < 2;
        }
        play.finished.push_back(finished);
    }
    return play;
}

// Each tag's pieces opened two by two.
SDrawnSteps MemoWinning(DrawnBoardTest& t)
{
    std::vector<std::pair<std::string, std::string>> left = DealtPieces(t);
    std::vector<std::pair<int, int>> openings;
    while (left.size() >= 2) {
        size_t partner = 1;
        while (partner < left.size() && left[partner].second != left[0].second)
            ++partner;
        RC_ASSERT(partner < left.size());
        openings.emplace_back(0, static_cast<int>(partner) - 1);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(partner));
        left.erase(left.begin());
    }
    return MemoOpenings(t, openings);
}

void BuildMemoBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SMemoBoard& board)
{
    const int rows = (board.pieces + board.columns - 1) / board.columns;
    auto memo = t.Placed<CMemoMinigame>("Board", parent, {0.0f, 0.0f},
                                        {kMemoPlace * static_cast<float>(board.columns) + kMemoPlace,
                                         kMemoPlace * static_cast<float>(rows)});
    RC_ASSERT(memo != nullptr);
    auto root = t.Placed<CPanel>("Root", memo, {0.0f, 0.0f},
                                 {kMemoPlace * static_cast<float>(board.columns), kMemoPlace * static_cast<float>(rows)});
    RC_ASSERT(root != nullptr);
    // The template lies beside the placeholders, in the board.
    auto pieceTemplate = t.Placed<CPanel>("Template", memo, {kMemoPlace * static_cast<float>(board.columns), 0.0f},
                                          {kMemoPiece, kMemoPiece});
    RC_ASSERT(pieceTemplate != nullptr);
    auto picture = t.Placed<CPanel>("GFX", pieceTemplate, {0.0f, 0.0f}, {kMemoPiece, kMemoPiece});
    RC_ASSERT(picture != nullptr);
    picture->SetNoInput(true);
    t.MakeTimedScenario("Select", 0.1f, pieceTemplate);
    t.MakeTimedScenario("End", 0.1f, pieceTemplate);
    for (int index = 0; index < board.pieces; ++index)
        t.Placed<CPanel>("P" + std::to_string(index), root,
                         {kMemoPlace * static_cast<float>(index % board.columns) + 5.0f,
                          kMemoPlace * static_cast<float>(index / board.columns) + 5.0f},
                         {kMemoPiece, kMemoPiece});
    t.Refer(memo, "Objects Root", root);
    t.Refer(memo, "Piece Template", pieceTemplate);
    std::vector<std::string> textures;
    for (int index = 0; index < board.pictures; ++index)
        textures.push_back("m" + std::to_string(index) + ".png");
    SetLibraryTexts(memo, "Textures", textures);
    t.ListActions(memo, {"OnFinished"});
    t.WireRoom(memo);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Memo, ())
{
    const SMemoBoard board = *GenMemoBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.seed = board.seed;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildMemoBoard(t, parent, board);
    };
    drawn.pieces.push_back("Root");
    drawn.winning = [](DrawnBoardTest& t) { return MemoWinning(t); };
    drawn.random = [board](DrawnBoardTest& t) { return MemoOpenings(t, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
