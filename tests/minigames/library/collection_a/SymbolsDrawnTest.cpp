// Symbols machines drawn at random: a keyboard of one place to three, each a
// letter key (any letter, a letter twice and z included) over a number key
// (0 to 9), as many labels, a print time of a twentieth to three tenths of a
// second; the expected word is what a drawn arrangement of the keys prints,
// and the board starts from the keys of that arrangement exchanged by drawn
// swaps. The winning play puts each letter and each number in its place by
// swaps through the hand (a click takes a key, a click on another place puts
// it there and takes that one, a click on the empty place puts it back) and
// pushes the lever. The oracle plays the rule: a click on a place with the
// other kind's key in hand is refused; the lever is refused while a key is
// in hand, else it prints, from the last place to the first, each letter
// shifted forward by its number (wrapping once past z), and the board
// finishes when the print spells the expected word. Places lie more than the
// grab's same-place distance apart on the screen. Not drawn: loose keys,
// keys from the inventory, spare keys beyond the keyboard's eight, drags.
#include "minigames/library/collection_a/SymbolsMinigame.h"

#include "core/reflection/Property.h"
#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_symbols {

constexpr float kKey = 50.0f;
// Farther than the grab's same-place distance at the smallest drawn scale.
constexpr float kSpacing = 200.0f;
// Clicks: a letter place, a number place after the letters, or the lever.
constexpr int kLever = -1;

struct SSymbolsBoard
{
    // The solved arrangement.
    std::string letters;
    std::string digits;
    float printTime = 0.3f;
    // Swaps from the solution: a list (0 letters, 1 numbers) and two places.
    std::vector<std::pair<int, std::pair<int, int>>> scramble;
    std::vector<int> random;
};

void showValue(const SSymbolsBoard& board, std::ostream& out)
{
    out << "solution " << board.letters << " / " << board.digits << ", print time " << board.printTime
        << "; scramble";
    for (const auto& [list, places] : board.scramble)
        out << " " << (list == 0 ? "L" : "N") << places.first << "-" << places.second;
    out << "; random clicks";
    for (int click : board.random)
        out << " " << (click == kLever ? std::string("lever") : std::to_string(click));
}

rc::Gen<SSymbolsBoard> GenSymbolsBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 4), [](int count) {
        const auto size = static_cast<size_t>(count);
        return rc::gen::apply(
            [](std::string letters, std::string digits, float printTime,
               std::vector<std::pair<int, std::pair<int, int>>> scramble, std::vector<int> random) {
                return SSymbolsBoard{std::move(letters), std::move(digits), printTime, std::move(scramble),
                                     std::move(random)};
            },
            rc::gen::container<std::string>(size, rc::gen::oneOf(rc::gen::element('a', 'z'),
                                                                  rc::gen::inRange('a', static_cast<char>('z' + 1)))),
            rc::gen::container<std::string>(size, rc::gen::inRange('0', static_cast<char>('9' + 1))),
            rc::gen::element(0.05f, 0.1f, 0.3f),
            rc::gen::resize(6, rc::gen::container<std::vector<std::pair<int, std::pair<int, int>>>>(
                                   rc::gen::pair(rc::gen::inRange(0, 2),
                                                 rc::gen::pair(rc::gen::inRange(0, count), rc::gen::inRange(0, count))))),
            rc::gen::resize(10, rc::gen::container<std::vector<int>>(rc::gen::inRange(-1, 2 * count))));
    });
}

// The letter shifted by the digit, wrapping once past z, in upper case.
char Cipher(char letter, char digit)
{
    int shifted = letter + (digit - '0');
    if (shifted > 'z')
        shifted -= 26;
    return static_cast<char>(shifted - 'a' + 'A');
}

// The print, from the last place to the first.
std::string Printed(const std::string& letters, const std::string& digits)
{
    std::string word;
    for (size_t place = letters.size(); place-- > 0;)
        word += Cipher(letters[place], digits[place]);
    return word;
}

std::string Scrambled(const SSymbolsBoard& board, int list)
{
    std::string keys = list == 0 ? board.letters : board.digits;
    for (const auto& [which, places] : board.scramble)
        if (which == list)
            std::swap(keys[static_cast<size_t>(places.first)], keys[static_cast<size_t>(places.second)]);
    return keys;
}

std::string KeyName(int click, int count)
{
    return click < count ? "Letters.L" + std::to_string(click) : "Numbers.N" + std::to_string(click - count);
}

struct SSymbolsOracle
{
    // By list: the keys, the place the hand took from (-1 none) and its key.
    std::string keys[2];
    int heldFrom[2] = {-1, -1};
    char held[2] = {0, 0};
    std::string expected;
    bool finished = false;

    void Click(int click, int count)
    {
        if (finished)
            return;
        if (click == kLever) {
            if (heldFrom[0] < 0 && heldFrom[1] < 0)
                finished = Printed(keys[0], keys[1]) == expected;
            return;
        }
        const int list = click < count ? 0 : 1;
        const auto place = static_cast<size_t>(click - list * count);
        if (heldFrom[1 - list] >= 0)
            return;
        if (heldFrom[list] < 0) {
            heldFrom[list] = static_cast<int>(place);
            held[list] = keys[list][place];
        } else if (heldFrom[list] == static_cast<int>(place)) {
            keys[list][place] = held[list];
            heldFrom[list] = -1;
        } else {
            std::swap(keys[list][place], held[list]);
        }
    }
};

SSymbolsOracle StartOf(const SSymbolsBoard& board)
{
    SSymbolsOracle oracle;
    oracle.keys[0] = Scrambled(board, 0);
    oracle.keys[1] = Scrambled(board, 1);
    oracle.expected = Printed(board.letters, board.digits);
    return oracle;
}

// A step a group of clicks: the hand's work is one step, as a save or a
// leave puts back the key in hand.
SDrawnSteps Clicks(DrawnBoardTest& t, const SSymbolsBoard& board, const std::vector<std::vector<int>>& groups)
{
    const auto count = static_cast<int>(board.letters.size());
    SSymbolsOracle oracle = StartOf(board);
    // The print: a label a print time, and a few frames more.
    const int printFrames = static_cast<int>(std::ceil(60.0f * board.printTime * static_cast<float>(count))) + 4;
    SDrawnSteps play;
    for (const std::vector<int>& clicks : groups) {
        std::vector<std::string> paths;
        std::string what = "click";
        for (int click : clicks) {
            const std::string piece = click == kLever ? "Lever" : KeyName(click, count);
            paths.push_back(t.PiecePath(piece));
            what += " " + piece;
            oracle.Click(click, count);
        }
        Kelvo::Test::SPlayStep step{what, [&t, paths] {
                                        for (const std::string& path : paths)
                                            t.ClickOn(path);
                                    }};
        if (clicks.back() == kLever)
            step.waitFrames = printFrames;
        play.steps.push_back(step);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// Swaps through the hand that put every key of both lists in its place, then the lever.
std::vector<std::vector<int>> WinningClicks(const SSymbolsBoard& board)
{
    const auto count = static_cast<int>(board.letters.size());
    std::vector<std::vector<int>> clicks;
    for (int list = 0; list < 2; ++list) {
        std::string keys = Scrambled(board, list);
        const std::string& solved = list == 0 ? board.letters : board.digits;
        for (int place = 0; place < count; ++place) {
            if (keys[static_cast<size_t>(place)] == solved[static_cast<size_t>(place)])
                continue;
            int from = place + 1;
            while (keys[static_cast<size_t>(from)] != solved[static_cast<size_t>(place)])
                ++from;
            // Take the place's key, put it where the right one is, which
            // comes into the hand, and put that one into the place.
            clicks.push_back({list * count + place, list * count + from, list * count + place});
            std::swap(keys[static_cast<size_t>(place)], keys[static_cast<size_t>(from)]);
        }
    }
    clicks.push_back({kLever});
    return clicks;
}

void BuildSymbolsBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SSymbolsBoard& board)
{
    const auto count = static_cast<int>(board.letters.size());
    const float width = kSpacing * static_cast<float>(count + 1);
    auto desk = t.Placed<CPanel>("Board", parent, {0.0f, 0.0f}, {width, 2.0f * kSpacing + kKey});
    RC_ASSERT(desk != nullptr);
    auto machine = t.Make<CSymbolsMinigame>("Machine", desk);
    RC_ASSERT(machine != nullptr);
    const std::string keys[] = {Scrambled(board, 0), Scrambled(board, 1)};
    const char* boxes[][2] = {{"Letters", "L"}, {"Numbers", "N"}};
    for (int list = 0; list < 2; ++list) {
        auto box = t.Placed<CPanel>(boxes[list][0], desk, {0.0f, kSpacing * static_cast<float>(list)},
                                    {width, kKey});
        RC_ASSERT(box != nullptr);
        t.Refer(machine, boxes[list][0], box);
        for (int place = 0; place < count; ++place) {
            auto key = t.Placed<CMinigameObject>(boxes[list][1] + std::to_string(place), box,
                                                 {kSpacing * static_cast<float>(place), 0.0f}, {kKey, kKey});
            RC_ASSERT(key != nullptr);
            key->SetTextureName(std::string("key_") + keys[list][static_cast<size_t>(place)] + ".png");
        }
    }
    auto labels = t.Make<CPanel>("Labels", desk);
    RC_ASSERT(labels != nullptr);
    labels->SetPosition({0.0f, 2.0f * kSpacing});
    labels->SetNoInput(true);
    t.Refer(machine, "Labels", labels);
    for (int label = 0; label < count; ++label)
        t.Make<CLabel>("Label" + std::to_string(label), labels)->SetNoInput(true);
    auto lever = t.Placed<CPanel>("Lever", desk, {kSpacing * static_cast<float>(count), kSpacing / 2.0f},
                                  {kKey, kKey});
    RC_ASSERT(lever != nullptr);
    t.Refer(machine, "Lever", lever);
    machine->FindProperty("Expected word", "")->SetString(Printed(board.letters, board.digits));
    machine->FindProperty("Letter Print Time", "")->SetFloat(board.printTime);
    t.ListActions(machine, {"OnFinished"});
    t.WireRoom(machine);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Symbols, ())
{
    const SSymbolsBoard board = *GenSymbolsBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.minigame = "Machine";
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildSymbolsBoard(t, parent, board);
    };
    const auto count = static_cast<int>(board.letters.size());
    for (int click = 0; click < 2 * count; ++click)
        drawn.pieces.push_back(KeyName(click, count));
    drawn.pieces.push_back("Lever");
    drawn.winning = [board](DrawnBoardTest& t) { return Clicks(t, board, WinningClicks(board)); };
    drawn.random = [board](DrawnBoardTest& t) {
        std::vector<std::vector<int>> clicks;
        for (int click : board.random)
            clicks.push_back({click});
        return Clicks(t, board, clicks);
    };
    CheckBoard(drawn);
}

} // namespace drawn_symbols
} // namespace
} // namespace Kelvo::test
