// Snow dome boards drawn at random: one element to eight in rows of one to
// four, of part types top, right, left and an unknown type 3, each with a
// path point beside it naming none, one or several others (itself and the
// same one twice included; a point named links back); one to four texture sets,
// each the solution of a part type, two possibly for the same one. A board
// is a solved one scrambled by swaps along the links; undoing them, each by a
// click on the element and one on its partner, wins it. The oracle plays the
// rule: a click on an unmarked element selects it and marks its partners, a
// click on the selected one clears the marks, a click on a partner swaps the
// two elements' sets and clears the marks; the board finishes after the
// swap that leaves every element showing a set that solves its part type,
// and a finished board takes no clicks.
// Not drawn: the first start's shuffle (the board starts as built), elements
// without a path point of their own, textures of no set.
#include "minigames/library/snow_dome/SnowdomeElements.h"
#include "minigames/library/snow_dome/SnowdomeMinigame.h"

#include "minigames/framework/Pathpoint.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnPresses.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kDomeCell = 60.0f;
constexpr float kDomeElement = 40.0f;

struct SDomeBoard
{
    int columns = 1;
    // Per set, the part type it solves.
    std::vector<int> solves;
    // Per element, its part type, and the elements its path point links.
    std::vector<int> types;
    std::vector<std::vector<int>> links;
    // Swaps of an element with one of its links: the element and the link's index.
    std::vector<std::pair<int, int>> scramble;
    std::vector<int> random;
};

void showValue(const SDomeBoard& board, std::ostream& out)
{
    out << "sets solving";
    for (int type : board.solves)
        out << " " << type;
    out << "; " << board.types.size() << " elements in rows of " << board.columns << ":";
    for (size_t element = 0; element < board.types.size(); ++element) {
        out << " " << element << " type " << board.types[element] << " ->[";
        for (int link : board.links[element])
            out << " " << link;
        out << " ]";
    }
    out << "; scrambled by";
    for (const auto& [element, link] : board.scramble)
        out << " " << element << "/" << link;
    out << "; random clicks";
    for (int click : board.random)
        out << " " << click;
}

rc::Gen<SDomeBoard> GenDomeBoard()
{
    return rc::gen::mapcat(
        rc::gen::tuple(rc::gen::inRange(1, 9), rc::gen::inRange(1, 5),
                       rc::gen::nonEmpty(rc::gen::resize(4, rc::gen::container<std::vector<int>>(
                                                                rc::gen::weightedOneOf<int>(
                                                                    {{4, rc::gen::inRange(0, 3)}, {1, rc::gen::just(3)}}))))),
        [](auto shape) {
            const auto [count, columns, solves] = shape;
            const auto element = rc::gen::inRange(0, count);
            return rc::gen::apply(
                [columns, solves](std::vector<int> types, std::vector<std::vector<int>> links,
                                  std::vector<std::pair<int, int>> scramble, std::vector<int> random) {
                    SDomeBoard board{columns, solves, std::move(types), std::move(links), {}, std::move(random)};
                    // Only swaps along a link; the drawn link's index taken round the element's links.
                    for (const auto& [at, link] : scramble)
                        if (!board.links[static_cast<size_t>(at)].empty())
                            board.scramble.emplace_back(at, link);
                    return board;
                },
                rc::gen::container<std::vector<int>>(static_cast<size_t>(count), rc::gen::elementOf(solves)),
                rc::gen::container<std::vector<std::vector<int>>>(
                    static_cast<size_t>(count), rc::gen::resize(4, rc::gen::container<std::vector<int>>(element))),
                rc::gen::resize(8, rc::gen::container<std::vector<std::pair<int, int>>>(
                                       rc::gen::pair(element, rc::gen::inRange(0, 4)))),
                rc::gen::resize(10, rc::gen::container<std::vector<int>>(element)));
        });
}

int DomeLink(const SDomeBoard& board, int element, int link)
{
    const std::vector<int>& links = board.links[static_cast<size_t>(element)];
    return links[static_cast<size_t>(link) % links.size()];
}

// The set each element shows when solved: the first set solving its type.
std::vector<int> SolvedDome(const SDomeBoard& board)
{
    std::vector<int> shows;
    for (int type : board.types)
        shows.push_back(static_cast<int>(std::find(board.solves.begin(), board.solves.end(), type) -
                                         board.solves.begin()));
    return shows;
}

std::vector<int> ScrambledDome(const SDomeBoard& board)
{
    std::vector<int> shows = SolvedDome(board);
    for (const auto& [element, link] : board.scramble)
        std::swap(shows[static_cast<size_t>(element)], shows[static_cast<size_t>(DomeLink(board, element, link))]);
    return shows;
}

// The sets shown, the selection, and the finish.
struct SDomeOracle
{
    std::vector<int> shows;
    int selected = -1;
    bool finished = false;

    void Press(const SDomeBoard& board, int element)
    {
        if (finished)
            return;
        if (selected < 0) {
            selected = element;
            return;
        }
        if (element == selected) {
            selected = -1;
            return;
        }
        // A path point links both ways: the ones it names and the ones naming it.
        const std::vector<int>& named = board.links[static_cast<size_t>(selected)];
        const std::vector<int>& naming = board.links[static_cast<size_t>(element)];
        if (std::find(named.begin(), named.end(), element) == named.end() &&
            std::find(naming.begin(), naming.end(), selected) == naming.end()) {
            selected = element;
            return;
        }
        std::swap(shows[static_cast<size_t>(selected)], shows[static_cast<size_t>(element)]);
        selected = -1;
        finished = true;
        for (size_t index = 0; index < shows.size(); ++index)
            finished = finished && board.solves[static_cast<size_t>(shows[index])] == board.types[index];
    }
};

std::string DomeElement(int element)
{
    return "E" + std::to_string(element);
}

std::string DomeTexture(int set, int type)
{
    return "S" + std::to_string(set) + (type == 1 ? "_Right" : type == 2 ? "_Left" : "_Top");
}

SDrawnSteps DomeClicks(DrawnBoardTest& t, const SDomeBoard& board, const std::vector<int>& clicks)
{
    return PressSteps(t, SDomeOracle{ScrambledDome(board)}, board, clicks, DomeElement, 1);
}

// The scramble's swaps again, last first.
std::vector<int> WinningDomeClicks(const SDomeBoard& board)
{
    std::vector<int> clicks;
    for (size_t index = board.scramble.size(); index-- > 0;) {
        const auto& [element, link] = board.scramble[index];
        const int partner = DomeLink(board, element, link);
        if (partner == element)
            continue;
        clicks.push_back(element);
        clicks.push_back(partner);
    }
    return clicks;
}

void BuildDomeBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SDomeBoard& board)
{
    const int count = static_cast<int>(board.types.size());
    const int rows = (count + board.columns - 1) / board.columns;
    auto dome = t.Placed<CSnowdomeMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {kDomeCell * static_cast<float>(board.columns), kDomeCell * static_cast<float>(rows)});
    RC_ASSERT(dome != nullptr);
    // The board starts as built: no shuffle at the first start.
    SetLibraryField(dome, "FirstTimeInitialized", "0");
    for (size_t set = 0; set < board.solves.size(); ++set) {
        auto textures = t.Make<CSnowdomeTextureSet>("Set" + std::to_string(set), dome);
        RC_ASSERT(textures != nullptr);
        SetLibraryField(textures, "Top texture", DomeTexture(static_cast<int>(set), 0));
        SetLibraryField(textures, "Right texture", DomeTexture(static_cast<int>(set), 1));
        SetLibraryField(textures, "Left texture", DomeTexture(static_cast<int>(set), 2));
        SetLibraryField(textures, "Solution for", std::to_string(board.solves[set]));
    }
    const std::vector<int> shows = ScrambledDome(board);
    std::vector<std::shared_ptr<CPathpoint>> points;
    for (int element = 0; element < count; ++element) {
        const float margin = (kDomeCell - kDomeElement) * 0.5f;
        const vec2 at{kDomeCell * static_cast<float>(element % board.columns) + margin,
                      kDomeCell * static_cast<float>(element / board.columns) + margin};
        auto made = t.Placed<CSnowdomeElement>(DomeElement(element), dome, at, {kDomeElement, kDomeElement});
        RC_ASSERT(made != nullptr);
        SetLibraryField(made, "Part type", std::to_string(board.types[static_cast<size_t>(element)]));
        made->SetTextureName(
            DomeTexture(shows[static_cast<size_t>(element)], board.types[static_cast<size_t>(element)]));
        points.push_back(t.Make<CPathpoint>("P" + std::to_string(element), dome));
        RC_ASSERT(points.back() != nullptr);
        points.back()->SetPosition(at + vec2(5.0f, 5.0f));
    }
    for (int element = 0; element < count; ++element)
        for (int link : board.links[static_cast<size_t>(element)])
            AppendLibraryReference(points[static_cast<size_t>(element)], "Next pathpoints",
                                   points[static_cast<size_t>(link)]);
    t.ListActions(dome, {"OnFinished"});
    t.WireRoom(dome);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Snowdome, ())
{
    const SDomeBoard board = *GenDomeBoard();
    RC_TAG(board.scramble.empty() ? "unscrambled" : "scrambled");
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildDomeBoard(t, parent, board);
    };
    for (size_t element = 0; element < board.types.size(); ++element)
        drawn.pieces.push_back(DomeElement(static_cast<int>(element)));
    drawn.winning = [board](DrawnBoardTest& t) { return DomeClicks(t, board, WinningDomeClicks(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return DomeClicks(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
