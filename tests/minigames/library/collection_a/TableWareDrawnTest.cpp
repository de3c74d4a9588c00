// Table ware boards drawn at random: no place to four, each a plate with a
// bowl over it, piles holding as many plates and as many bowls as there are
// places or up to two more, and no cutlery pair to four, each a wrong and a
// right piece drawn on one spot, dealt by the first start with the drawn
// seed. The winning play swaps every wrong piece the deal shows for its
// twin, then carries a plate and a bowl from the piles to each place. The
// oracle plays the rule on the deal read after the entry: a pile's click
// takes its top piece unless the other kind is held, or puts the held one
// back; a place's click (its bowl, or the plate under a bowl that takes no
// clicks) puts a held bowl into an empty bowl, or a held plate onto an empty
// place, or with nothing held takes the bowl, else the plate; a place with
// both takes no clicks; a cutlery click shows the twin. The board finishes
// when every plate and bowl is in and every right piece shows. A random
// play ends by putting back what the hand holds: a piece carried as the
// cursor puts off a skip. Not drawn:
// the active elements' cutlery to turn on, pieces marked for the five sets,
// an inventory item in hand.
#include "minigames/library/collection_a/TableWareMinigame.h"

#include "core/reflection/Property.h"
#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_table_ware {

const vec2 kBoard{440.0f, 300.0f};
constexpr float kPlate = 80.0f;
constexpr float kBowl = 50.0f;
constexpr float kPlaceStep = 100.0f;
constexpr float kCutleryStep = 60.0f;

// Clicks: a place, a cutlery pair, or a pile.
constexpr int kPlatePile = -1;
constexpr int kBowlPile = -2;

struct STableBoard
{
    int places = 0;
    int cutlery = 0;
    int extraPlates = 0;
    int extraBowls = 0;
    // Random clicks: a pile (negative), a place, or a cutlery pair after the places.
    std::vector<int> random;
};

void showValue(const STableBoard& board, std::ostream& out)
{
    out << board.places << " places, " << board.cutlery << " cutlery pairs, piles of "
        << board.places + board.extraPlates << " plates and " << board.places + board.extraBowls
        << " bowls; random clicks";
    for (int click : board.random)
        out << " " << (click == kPlatePile ? std::string("plates") : click == kBowlPile ? std::string("bowls")
                                                                                          : std::to_string(click));
}

rc::Gen<STableBoard> GenTableBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(0, 5), rc::gen::inRange(0, 5)), [](auto counts) {
        const int places = counts.first;
        const int cutlery = counts.second;
        return rc::gen::apply(
            [places, cutlery](int extraPlates, int extraBowls, std::vector<int> random) {
                return STableBoard{places, cutlery, extraPlates, extraBowls, std::move(random)};
            },
            rc::gen::inRange(0, 3), rc::gen::inRange(0, 3),
            rc::gen::resize(12, rc::gen::container<std::vector<int>>(rc::gen::inRange(-2, places + cutlery))));
    });
}

std::string PlateName(int index)
{
    return "Plates.Plate" + std::to_string(index);
}

std::string WrongName(int index)
{
    return "Wrong.Wrong" + std::to_string(index);
}

std::string GoodName(int index)
{
    return "Good.Good" + std::to_string(index);
}

struct STableOracle
{
    std::vector<bool> plateIn;
    std::vector<bool> bowlIn;
    std::vector<bool> goodShown;
    int platePile = 0;
    int bowlPile = 0;
    bool holdingPlate = false;
    bool holdingBowl = false;
    bool finished = false;

    void Pile(int& pile, bool& holding, bool otherHeld)
    {
        if (otherHeld)
            return;
        if (holding) {
            ++pile;
            holding = false;
        } else if (pile > 0) {
            --pile;
            holding = true;
        }
    }
    void Place(size_t place)
    {
        const bool complete = plateIn[place] && bowlIn[place];
        if (complete)
            return;
        if (holdingBowl) {
            if (!bowlIn[place]) {
                bowlIn[place] = true;
                holdingBowl = false;
            }
        } else if (!holdingPlate) {
            if (bowlIn[place]) {
                bowlIn[place] = false;
                holdingBowl = true;
            } else if (plateIn[place]) {
                plateIn[place] = false;
                holdingPlate = true;
            }
        } else if (!plateIn[place] && !bowlIn[place]) {
            plateIn[place] = true;
            holdingPlate = false;
        }
    }
    void Click(int click)
    {
        if (finished)
            return;
        const auto places = static_cast<int>(plateIn.size());
        if (click == kPlatePile)
            Pile(platePile, holdingPlate, holdingBowl);
        else if (click == kBowlPile)
            Pile(bowlPile, holdingBowl, holdingPlate);
        else if (click < places)
            Place(static_cast<size_t>(click));
        else
            goodShown[static_cast<size_t>(click - places)] = !goodShown[static_cast<size_t>(click - places)];
        Check();
    }
    void Check()
    {
        bool solved = true;
        for (const auto* list : {&plateIn, &bowlIn, &goodShown})
            for (bool in : *list)
                solved = solved && in;
        finished = finished || solved;
    }
};

STableOracle ReadDeal(DrawnBoardTest& t, const STableBoard& board)
{
    STableOracle oracle;
    oracle.plateIn.assign(static_cast<size_t>(board.places), false);
    oracle.bowlIn.assign(static_cast<size_t>(board.places), false);
    oracle.platePile = board.places + board.extraPlates;
    oracle.bowlPile = board.places + board.extraBowls;
    for (int pair = 0; pair < board.cutlery; ++pair) {
        auto good = t.At<CMinigameObject>(t.PiecePath(GoodName(pair)));
        auto wrong = t.At<CMinigameObject>(t.PiecePath(WrongName(pair)));
        RC_ASSERT(good && wrong);
        // One of the twins shows.
        RC_ASSERT(good->IsVisibleInTree() != wrong->IsVisibleInTree());
        oracle.goodShown.push_back(good->IsVisibleInTree());
    }
    oracle.Check();
    return oracle;
}

// A step a group of clicks: a carry is one step, as a save or a leave puts
// back what the hand holds.
SDrawnSteps Clicks(DrawnBoardTest& t, const STableBoard& board, const std::vector<std::vector<int>>& groups)
{
    STableOracle oracle = ReadDeal(t, board);
    SDrawnSteps play;
    play.finishedBefore = oracle.finished;
    for (const std::vector<int>& clicks : groups) {
        std::vector<std::string> paths;
        std::string what = "click";
        for (int click : clicks) {
            std::string piece;
            if (click == kPlatePile)
                piece = "PlateButton";
            else if (click == kBowlPile)
                piece = "BowlButton";
            else if (click < board.places)
                piece = PlateName(click);
            else {
                // The shown twin: both lie on one spot.
                const int pair = click - board.places;
                piece = oracle.goodShown[static_cast<size_t>(pair)] ? GoodName(pair) : WrongName(pair);
            }
            paths.push_back(t.PiecePath(piece));
            what += " " + piece;
            oracle.Click(click);
        }
        play.steps.push_back({what, [&t, paths] {
                                  for (const std::string& path : paths)
                                      t.ClickOn(path);
                              }});
        play.finished.push_back(oracle.finished);
    }
    return play;
}

std::vector<std::vector<int>> WinningClicks(DrawnBoardTest& t, const STableBoard& board)
{
    const STableOracle deal = ReadDeal(t, board);
    std::vector<std::vector<int>> clicks;
    for (int pair = 0; pair < board.cutlery; ++pair)
        if (!deal.goodShown[static_cast<size_t>(pair)])
            clicks.push_back({board.places + pair});
    for (int place = 0; place < board.places; ++place) {
        clicks.push_back({kPlatePile, place});
        clicks.push_back({kBowlPile, place});
    }
    return clicks;
}

std::shared_ptr<CMinigameObject> Piece(DrawnBoardTest& t, const std::string& name,
                                       const std::shared_ptr<CHierarchyObject>& parent, const std::string& texture,
                                       const vec2& at, const vec2& size)
{
    auto piece = t.Placed<CMinigameObject>(name, parent, at, size);
    RC_ASSERT(piece != nullptr);
    piece->SetTextureName(texture);
    piece->OnLoad();
    return piece;
}

void BuildTableBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const STableBoard& board)
{
    auto cloth = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, kBoard);
    RC_ASSERT(cloth != nullptr);
    auto table = t.Make<CTableWareMinigame>("Table", cloth);
    RC_ASSERT(table != nullptr);
    const char* fields[] = {"Wrong cutlery", "Good cutlery", "Plates", "Plates pile", "Bowls", "Bowls pile"};
    const char* names[] = {"Wrong", "Good", "Plates", "PlatesPile", "Bowls", "BowlsPile"};
    std::shared_ptr<CPanel> boxes[6];
    for (size_t box = 0; box < 6; ++box) {
        boxes[box] = t.Placed<CPanel>(names[box], cloth, {0.0f, 0.0f}, kBoard);
        RC_ASSERT(boxes[box] != nullptr);
        boxes[box]->SetNoInput(true);
        t.Refer(table, fields[box], boxes[box]);
    }
    for (int place = 0; place < board.places; ++place) {
        const vec2 at{20.0f + kPlaceStep * static_cast<float>(place), 20.0f};
        const std::string index = std::to_string(place);
        Piece(t, "Plate" + index, boxes[2], "plate_" + index + "x.png", at, {kPlate, kPlate});
        Piece(t, "Bowl" + index, boxes[4], "bowl_" + index + "x.png", at + vec2(kPlate - kBowl, kPlate - kBowl) * 0.5f,
              {kBowl, kBowl});
    }
    for (int pair = 0; pair < board.cutlery; ++pair) {
        const vec2 at{20.0f + kCutleryStep * static_cast<float>(pair), 120.0f};
        const std::string index = std::to_string(pair);
        Piece(t, "Wrong" + index, boxes[0], "fork" + index + "_wrong_x.png", at, {40.0f, 60.0f});
        Piece(t, "Good" + index, boxes[1], "fork" + index + "_good_x.png", at, {40.0f, 60.0f});
    }
    for (int plate = 0; plate < board.places + board.extraPlates; ++plate)
        Piece(t, "PilePlate" + std::to_string(plate), boxes[3], "pile_plate.png",
              {200.0f + 12.0f * static_cast<float>(plate), 230.0f}, {10.0f, 10.0f});
    for (int bowl = 0; bowl < board.places + board.extraBowls; ++bowl)
        Piece(t, "PileBowl" + std::to_string(bowl), boxes[5], "pile_bowl.png",
              {200.0f + 12.0f * static_cast<float>(bowl), 260.0f}, {10.0f, 10.0f});
    t.Refer(table, "Plates pile button", Piece(t, "PlateButton", cloth, "plate_button.png", {20.0f, 220.0f}, {60.0f, 60.0f}));
    t.Refer(table, "Bowls pile button", Piece(t, "BowlButton", cloth, "bowl_button.png", {100.0f, 220.0f}, {60.0f, 60.0f}));
    table->FindProperty("Plate Cursor tex", "")->SetString("plate_cursor.png");
    table->FindProperty("Bowl Cursor tex", "")->SetString("bowl_cursor.png");
    t.ListActions(table, {"OnFinished"});
    t.WireRoom(table);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, TableWare, ())
{
    const STableBoard board = *GenTableBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.seed = *rc::gen::inRange<uint32_t>(1, 1000).as("seed");
    drawn.minigame = "Table";
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildTableBoard(t, parent, board);
    };
    drawn.pieces = {"PlateButton", "BowlButton"};
    for (int place = 0; place < board.places; ++place)
        drawn.pieces.push_back(PlateName(place));
    for (int pair = 0; pair < board.cutlery; ++pair)
        drawn.pieces.push_back(GoodName(pair));
    drawn.winning = [board](DrawnBoardTest& t) { return Clicks(t, board, WinningClicks(t, board)); };
    drawn.random = [board](DrawnBoardTest& t) {
        std::vector<std::vector<int>> clicks;
        STableOracle oracle = ReadDeal(t, board);
        for (int click : board.random) {
            clicks.push_back({click});
            oracle.Click(click);
        }
        // What the hand holds goes back: a piece carried as the cursor puts off a skip.
        if (!oracle.finished && (oracle.holdingPlate || oracle.holdingBowl))
            clicks.push_back({oracle.holdingPlate ? kPlatePile : kBowlPile});
        return Clicks(t, board, clicks);
    };
    CheckBoard(drawn);
}

} // namespace drawn_table_ware
} // namespace
} // namespace Kelvo::test
