// Letter boards drawn at random: one ordinary box to five, each wanting its
// own letter or none, and none to two special boxes that hold a letter from
// the map, wanting it or none. The letters of the ordinary boxes wait on
// trays: one for each box that wants one, and for the boxes that want none
// none to all of them, with no special name or with one no box wants. The
// winning play takes the letters from their trays in a drawn order and puts
// each into its box with two clicks; a random play puts letters into empty
// ordinary boxes as drawn. The oracle plays the rule: once every letter sits
// in a box, the first part ends when each ordinary box that wants a letter
// holds it, and the game is won a frame later as the special boxes hold
// theirs. Every insertion raises, on its box, the flight's end events and
// then the use's: "OnGoodItemInsertedAndFlightFinished" (for a wanted letter),
// "OnItemInsertedToEmptyBox", again the good event, and
// "OnItemInsertedToBoxWithOtherObject", checked at each move; a board a skip
// has already won raises none of them. A special box
// holding a letter it does not want, which only exchanges could mend, is not
// drawn.
#include "minigames/library/minigames1/LettersMinigame.h"

#include "game/items/Inventory.h"
#include "game/items/ItemBox.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_letters {

constexpr float kCell = 80.0f;
constexpr float kBox = 60.0f;
// A letter's flight into its box, and a frame for each part's test.
constexpr int kFlightFrames = 30;

const std::vector<std::string> kLetterEvents = {"OnGoodItemInsertedAndFlightFinished", "OnItemInsertedToEmptyBox",
                                                "OnItemInsertedToBoxWithOtherObject"};

struct SLettersBoard
{
    // Per ordinary box: whether it wants its letter.
    std::vector<bool> wants;
    // Letters for the boxes that want none: whether each has a special name no box wants.
    std::vector<bool> extras;
    // Per special box: whether it wants the letter it holds.
    std::vector<bool> special;
    // Keys of the order in which the winning play places the letters.
    std::vector<int> order;
    // Random moves: a letter and an ordinary box.
    std::vector<std::pair<int, int>> random;
};

void showValue(const SLettersBoard& board, std::ostream& out)
{
    out << "ordinary boxes";
    for (bool wants : board.wants)
        out << (wants ? " wanting" : " open");
    out << "; extra letters";
    for (bool named : board.extras)
        out << (named ? " named" : " unnamed");
    out << "; special boxes";
    for (bool wants : board.special)
        out << (wants ? " wanting" : " open");
    out << "; order keys";
    for (int key : board.order)
        out << " " << key;
    out << "; random moves";
    for (const auto& [letter, box] : board.random)
        out << " " << letter << "->" << box;
}

// A letter of the trays: its object name, its special name and its box.
struct STrayLetter
{
    std::string name;
    std::string special;
    int box = 0;
};

std::vector<STrayLetter> TrayLetters(const SLettersBoard& board)
{
    std::vector<STrayLetter> letters;
    std::vector<int> open;
    for (size_t box = 0; box < board.wants.size(); ++box) {
        if (board.wants[box])
            letters.push_back({"LW" + std::to_string(box), "W" + std::to_string(box), static_cast<int>(box)});
        else
            open.push_back(static_cast<int>(box));
    }
    for (size_t extra = 0; extra < board.extras.size() && extra < open.size(); ++extra)
        letters.push_back({"LE" + std::to_string(extra), board.extras[extra] ? "Z" + std::to_string(extra) : "",
                           open[extra]});
    return letters;
}

rc::Gen<SLettersBoard> GenLettersBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 6), [](int boxes) {
        return rc::gen::apply(
            [](std::vector<bool> wants, std::vector<bool> extras, std::vector<bool> special, std::vector<int> order,
               std::vector<std::pair<int, int>> random) {
                return SLettersBoard{std::move(wants), std::move(extras), std::move(special), std::move(order),
                                     std::move(random)};
            },
            rc::gen::container<std::vector<bool>>(static_cast<size_t>(boxes), rc::gen::arbitrary<bool>()),
            rc::gen::resize(5, rc::gen::container<std::vector<bool>>(rc::gen::arbitrary<bool>())),
            rc::gen::resize(2, rc::gen::container<std::vector<bool>>(rc::gen::arbitrary<bool>())),
            rc::gen::container<std::vector<int>>(static_cast<size_t>(boxes), rc::gen::inRange(0, 100)),
            rc::gen::resize(6, rc::gen::container<std::vector<std::pair<int, int>>>(
                                   rc::gen::pair(rc::gen::inRange(0, 100), rc::gen::inRange(0, 100)))));
    });
}

std::string BoxName(int box)
{
    return "Box" + std::to_string(box);
}

std::string TrayName(int letter)
{
    return "Tray" + std::to_string(letter);
}

// Moves of tray letters into ordinary boxes, each into an empty box.
SDrawnSteps Moves(DrawnBoardTest& t, const SLettersBoard& board, const std::vector<std::pair<int, int>>& moves)
{
    const std::vector<STrayLetter> letters = TrayLetters(board);
    std::vector<int> held(board.wants.size(), -1);
    std::vector<bool> placed(letters.size(), false);
    size_t count = 0;
    bool finished = false;
    SDrawnSteps play;
    for (const auto& [letter, box] : moves) {
        const auto at = static_cast<size_t>(letter);
        if (placed[at] || held[static_cast<size_t>(box)] >= 0)
            continue;
        placed[at] = true;
        held[static_cast<size_t>(box)] = letter;
        ++count;
        const bool good = !letters[at].special.empty() && letters[at].special == "W" + std::to_string(box);
        std::vector<std::string> expected;
        if (good)
            expected.push_back(kLetterEvents[0]);
        expected.push_back(kLetterEvents[1]);
        if (good)
            expected.push_back(kLetterEvents[0]);
        expected.push_back(kLetterEvents[2]);
        const std::string tray = t.PiecePath(TrayName(letter));
        const std::string into = t.PiecePath(BoxName(box));
        Kelvo::Test::SPlayStep step{
            "letter " + letters[at].name + " into " + BoxName(box), [&t, tray, into, expected] {
                // A board a skip has won before the step takes no letter:
                // its boxes are off, and nothing is raised.
                auto minigame = t.Board();
                const bool won = minigame && minigame->IsFinished();
                const size_t before = MinigameLog().size();
                t.ClickOn(tray);
                t.ClickOn(into);
                // The hand's emptied filter entry goes at the next pick, and
                // a box of a finished board takes no input: the pointer
                // passes over the emptied tray.
                t.MouseMove(t.Centre(tray));
                std::vector<std::string> raised;
                for (size_t entry = before; entry < MinigameLog().size(); ++entry)
                    if (std::ranges::find(kLetterEvents, MinigameLog()[entry]) != kLetterEvents.end())
                        raised.push_back(MinigameLog()[entry]);
                EXPECT_EQ(raised, won ? std::vector<std::string>{} : expected)
                    << "the box's events of the insertion" << (won ? ", the board won before" : "");
            }};
        step.waitFrames = kFlightFrames;
        play.steps.push_back(step);
        if (count == letters.size()) {
            finished = true;
            for (size_t index = 0; index < held.size(); ++index)
                if (board.wants[index])
                    finished = finished && held[index] >= 0 &&
                               letters[static_cast<size_t>(held[index])].special == "W" + std::to_string(index);
        }
        play.finished.push_back(finished);
    }
    return play;
}

std::vector<std::pair<int, int>> WinningMoves(const SLettersBoard& board)
{
    const std::vector<STrayLetter> letters = TrayLetters(board);
    std::vector<int> indices;
    for (size_t letter = 0; letter < letters.size(); ++letter)
        indices.push_back(static_cast<int>(letter));
    std::ranges::stable_sort(indices, [&board](int a, int b) {
        return board.order[static_cast<size_t>(a)] < board.order[static_cast<size_t>(b)];
    });
    std::vector<std::pair<int, int>> moves;
    for (int letter : indices)
        moves.emplace_back(letter, letters[static_cast<size_t>(letter)].box);
    return moves;
}

std::shared_ptr<CLetterItem> MakeLetter(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                                        const std::string& name, const std::string& special)
{
    auto letter = t.Placed<CLetterItem>(name, parent, {0.0f, 0.0f}, {kBox, kBox});
    RC_ASSERT(letter != nullptr);
    letter->SetSpecialName(special);
    letter->SetSecondTextureName(name + "_second.png");
    letter->SetCollectable(false);
    letter->SetNoInput(true);
    return letter;
}

std::shared_ptr<CLetterItemBox> MakeBox(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                                        const std::string& name, const std::string& wanted, bool special,
                                        const vec2& at)
{
    auto box = t.Placed<CLetterItemBox>(name, parent, at, {kBox, kBox});
    RC_ASSERT(box != nullptr);
    SetLibraryField(box, "Good Item Pattern Name", wanted);
    // Every letter's name begins so: each box takes any letter.
    SetLibraryField(box, "Item Pattern Name", "L");
    box->SetSpecial(special);
    return box;
}

void BuildLettersBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                       const SLettersBoard& board)
{
    t.Make<CInventory>("Bag");
    const std::vector<STrayLetter> letters = TrayLetters(board);
    const size_t columns = std::max({board.wants.size(), letters.size(), board.special.size()});
    auto minigame = t.Placed<CLettersMinigame>("Board", parent, {0.0f, 0.0f},
                                               {kCell * static_cast<float>(columns), kCell * 3.0f});
    RC_ASSERT(minigame != nullptr);
    auto column = [](size_t index, int row) {
        return vec2(kCell * static_cast<float>(index) + 10.0f, kCell * static_cast<float>(row) + 10.0f);
    };
    for (size_t box = 0; box < board.wants.size(); ++box)
        MakeBox(t, minigame, BoxName(static_cast<int>(box)), board.wants[box] ? "W" + std::to_string(box) : "",
                false, column(box, 0));
    for (size_t letter = 0; letter < letters.size(); ++letter) {
        auto tray = t.Placed<CItemBox>(TrayName(static_cast<int>(letter)), minigame, column(letter, 1), {kBox, kBox});
        RC_ASSERT(tray != nullptr);
        SetLibraryField(tray, "Item Pattern Name", letters[letter].name);
        RC_ASSERT(tray->PlaceItem(std::static_pointer_cast<CItem>(
            MakeLetter(t, minigame, letters[letter].name, letters[letter].special))));
    }
    for (size_t box = 0; box < board.special.size(); ++box) {
        const std::string name = "S" + std::to_string(box);
        auto made = MakeBox(t, minigame, "Special" + std::to_string(box), board.special[box] ? name : "", true,
                            column(box, 2));
        RC_ASSERT(made->PlaceItem(std::static_pointer_cast<CItem>(MakeLetter(t, minigame, "L" + name, name))));
    }
    t.ListActions(minigame, {"OnFinished", "OnFirstPartCompleted"});
    for (size_t box = 0; box < board.wants.size(); ++box)
        t.ListActions(minigame->FindChild(BoxName(static_cast<int>(box))), kLetterEvents);
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Letters, ())
{
    const SLettersBoard board = *GenLettersBoard();
    const size_t letters = TrayLetters(board).size();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildLettersBoard(t, parent, board);
    };
    for (size_t box = 0; box < board.wants.size(); ++box)
        drawn.pieces.push_back(BoxName(static_cast<int>(box)));
    for (size_t letter = 0; letter < letters; ++letter)
        drawn.pieces.push_back(TrayName(static_cast<int>(letter)));
    drawn.winning = [board](DrawnBoardTest& t) { return Moves(t, board, WinningMoves(board)); };
    std::vector<std::pair<int, int>> random;
    for (const auto& [letter, box] : board.random)
        if (letters > 0)
            random.emplace_back(letter % static_cast<int>(letters), box % static_cast<int>(board.wants.size()));
    drawn.random = [board, random](DrawnBoardTest& t) { return Moves(t, board, random); };
    CheckBoard(drawn);
}

// Found by the property: a skip early in the play wins the board, and the
// next letter's step still looked for the insertion's events. The skip's win
// stands; a won board takes no letter.
TEST_F(DrawnBoardTest, LettersSkippedEarlyTakeNoLetterAfterTheWin)
{
    SLettersBoard board;
    board.wants = {false, false};
    board.extras = {false, false};
    board.order = {0, 0};
    SDrawnBoard drawn;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildLettersBoard(t, parent, board);
    };
    drawn.pieces = {BoxName(0), BoxName(1), TrayName(0), TrayName(1)};
    drawn.winning = [board](DrawnBoardTest& t) { return Moves(t, board, WinningMoves(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Moves(t, board, {}); };
    CheckFound(drawn,
               {.property = "Letters", .onlyStarts = false, .saveAfter = 0, .reenterAfter = 0,
                .kind = Kelvo::Test::EFrameBreak::Skip, .inAMove = false, .frame = 0});
}

} // namespace drawn_letters
} // namespace
} // namespace Kelvo::test
