// Riddle boards drawn at random: an answer of one to seven letters from a
// small alphabet (one letter repeated, letters that share their first byte
// such as "Ä" and "Ö" included), on a row of as many letter labels or up to
// two more (the leftovers stay hidden beside the word), with a revealed share
// of 0, 1, 50, 99 or 100 percent or any between, the first letter revealed or
// not, and letters made deaf at the win or not. The answer is a dictionary
// key: the board's services give it a locale service after every load. The
// oracle reads the word's candidates once the riddle is set up and plays the
// click rule: a click shows the next candidate that looks different by its
// first byte, a locked letter takes none, and the board finishes at the click
// after which every letter of the word shows its correct candidate. The
// winning play clicks each open letter until it is right, all in one step:
// every start, a load's and a room entry's too, deals the word anew, so a
// break between the clicks would meet another deal. A random play clicks
// drawn letters of the word (a word clicks cannot solve, its look-alike
// letters passed over, has no winning play). What cannot be drawn: several
// riddles to choose from (one is connected), a riddle whose answer is missing
// from the dictionary, fewer labels than letters, a break in the middle of
// the word.
#include "minigames/library/collection_a/RiddleMinigame.h"

#include "core/engine/interface/MeskServices.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/TableLocale.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_riddle {

constexpr float kLetter = 40.0f;
constexpr float kGap = 8.0f;
const char* const kAlphabet[] = {"A", "B", "C", "Ä", "Ö"};

struct SRiddleBoard
{
    // Letters of the alphabet above.
    std::vector<int> answer{0};
    int spare = 0;
    int percent = 0;
    bool startFromFirst = true;
    bool disableOnFinish = true;
    // Random clicks: letters of the word, taken modulo its length.
    std::vector<int> random;
};

std::string AnswerOf(const SRiddleBoard& board)
{
    std::string answer;
    for (int letter : board.answer)
        answer += kAlphabet[letter];
    return answer;
}

void showValue(const SRiddleBoard& board, std::ostream& out)
{
    out << "answer \"" << AnswerOf(board) << "\" on " << board.answer.size() + static_cast<size_t>(board.spare)
        << " labels, " << board.percent << "% revealed" << (board.startFromFirst ? " from the first" : "")
        << (board.disableOnFinish ? ", deaf at the win" : "") << "; random clicks";
    for (int click : board.random)
        out << " " << click;
}

rc::Gen<int> GenPercent()
{
    return rc::gen::weightedOneOf<int>(
        {{1, rc::gen::element(0, 1, 50, 99, 100)}, {1, rc::gen::inRange(0, 101)}});
}

rc::Gen<SRiddleBoard> GenRiddleBoard()
{
    return rc::gen::apply(
        [](std::vector<int> answer, int spare, int percent, bool first, bool deaf, std::vector<int> random) {
            return SRiddleBoard{std::move(answer), spare, percent, first, deaf, std::move(random)};
        },
        rc::gen::resize(7, rc::gen::nonEmpty(rc::gen::container<std::vector<int>>(
                               rc::gen::inRange(0, static_cast<int>(std::size(kAlphabet)))))),
        rc::gen::inRange(0, 3), GenPercent(), rc::gen::arbitrary<bool>(), rc::gen::arbitrary<bool>(),
        rc::gen::resize(12, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 8))));
}

std::string LabelName(size_t index)
{
    return "Letter" + std::to_string(index);
}

// A letter of the word as the riddle set it up.
struct SOracleLetter
{
    std::string name;
    std::array<std::string, CRiddleLetter::kCandidates> candidates;
    size_t index = 0;
    bool locked = false;

    bool Correct() const { return candidates[index] == candidates[0]; }
    // The click rule: the next candidate, passed over while it looks like the shown one.
    void Click()
    {
        if (locked)
            return;
        size_t next = (index + 1) % candidates.size();
        if (candidates[next].front() == candidates[index].front())
            for (size_t step = 1; step < candidates.size(); ++step) {
                const size_t candidate = (next + step) % candidates.size();
                if (candidates[candidate].front() != candidates[next].front()) {
                    next = candidate;
                    break;
                }
            }
        index = next;
    }
};

struct SRiddleOracle
{
    std::vector<SOracleLetter> word;
    bool disableOnFinish = true;
    bool finished = false;

    bool Solved() const
    {
        for (const SOracleLetter& letter : word)
            if (!letter.Correct())
                return false;
        return true;
    }
    void Click(size_t letter)
    {
        if (finished && disableOnFinish)
            return;
        word[letter].Click();
        // A locked letter raises no click: nothing is tested.
        if (!word[letter].locked && Solved())
            finished = true;
    }
};

SRiddleOracle ReadRiddle(DrawnBoardTest& t, const SRiddleBoard& board)
{
    auto riddle = std::dynamic_pointer_cast<CRiddleMinigame>(t.Board());
    RC_ASSERT(riddle != nullptr);
    SRiddleOracle oracle;
    oracle.disableOnFinish = board.disableOnFinish;
    for (const auto& reference : riddle->GetLetters()) {
        auto letter = reference.Get();
        RC_ASSERT(letter != nullptr);
        if (!letter->IsVisibleFlagSet())
            continue;
        SOracleLetter read{letter->GetName(), {}, static_cast<size_t>(letter->GetIndex()), letter->IsLocked()};
        for (size_t index = 0; index < read.candidates.size(); ++index) {
            read.candidates[index] = letter->GetCandidate(index);
            RC_ASSERT(!read.candidates[index].empty());
        }
        oracle.word.push_back(read);
    }
    RC_ASSERT(oracle.word.size() == board.answer.size());
    return oracle;
}

SDrawnSteps Clicks(DrawnBoardTest& t, SRiddleOracle oracle, const std::vector<size_t>& clicks)
{
    SDrawnSteps play;
    play.finishedBefore = oracle.finished;
    for (size_t letter : clicks) {
        play.steps.push_back(t.ClickPiece(oracle.word[letter].name));
        oracle.Click(letter);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// Each open letter clicked on until it is right.
std::vector<size_t> WinningClicks(SRiddleOracle oracle)
{
    std::vector<size_t> clicks;
    for (size_t letter = 0; letter < oracle.word.size() && !oracle.finished; ++letter)
        for (int click = 0; click < 4 && !oracle.word[letter].locked && !oracle.word[letter].Correct(); ++click) {
            clicks.push_back(letter);
            oracle.Click(letter);
        }
    return clicks;
}

void BuildRiddleBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SRiddleBoard& board)
{
    const size_t labels = board.answer.size() + static_cast<size_t>(board.spare);
    auto root = t.Placed<CPanel>("Board", parent, {0.0f, 0.0f},
                                 {(kLetter + kGap) * static_cast<float>(labels) + kGap, kLetter + 2 * kGap});
    RC_ASSERT(root != nullptr);
    auto riddle = t.Make<CRiddleMinigame>("Riddle", root);
    RC_ASSERT(riddle != nullptr);
    t.Refer(riddle, "Letters Root", root);
    SetLibraryField(riddle, "Disable Letters On Finish", board.disableOnFinish ? "true" : "false");
    auto word = t.Make<CWordRiddle>("Riddles_Drawn", riddle);
    RC_ASSERT(word != nullptr);
    SetLibraryField(word, "Riddle Answer", "DRAWN_ANSWER");
    SetLibraryField(word, "Riddle Description", "DRAWN_TEXT");
    SetLibraryField(word, "Percent", std::to_string(board.percent));
    SetLibraryField(word, "Start From First", board.startFromFirst ? "true" : "false");
    for (size_t index = 0; index < labels; ++index) {
        auto letter = t.Placed<CRiddleLetter>(
            LabelName(index), root, {kGap + (kLetter + kGap) * static_cast<float>(index), kGap}, {kLetter, kLetter});
        RC_ASSERT(letter != nullptr);
        // A fixed height: the test has no font to measure a line with.
        SetLibraryField(letter, "Vertical Align", "1");
        letter->SetHeight(kLetter);
    }
    t.ListActions(riddle, {"OnFinished"});
    t.WireRoom(riddle);
}

SDrawnBoard DrawnRiddle(const SRiddleBoard& board, const Kelvo::Test::SDrawnParents& parents, uint32_t seed)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.seed = seed;
    drawn.minigame = "Riddle";
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildRiddleBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.answer.size() + static_cast<size_t>(board.spare); ++index)
        drawn.pieces.push_back(LabelName(index));
    const std::string answer = AnswerOf(board);
    drawn.services = [answer] {
        MeskServices().m_LocaleSystem = std::make_shared<Kelvo::Test::CTableLocale>(
            std::map<std::string, std::string>{{"DRAWN_ANSWER", answer}, {"DRAWN_TEXT", "Drawn"}});
    };
    // The winning clicks are one step: every start sets the riddle up anew,
    // a save's and an entry's too, so a break between them would meet
    // another deal of the word.
    drawn.winning = [board](DrawnBoardTest& t) {
        SRiddleOracle oracle = ReadRiddle(t, board);
        SDrawnSteps play;
        play.finishedBefore = oracle.finished;
        std::vector<std::string> paths;
        for (size_t letter : WinningClicks(oracle)) {
            paths.push_back(t.PiecePath(oracle.word[letter].name));
            oracle.Click(letter);
        }
        // Clicks pass over candidates that look alike by their first byte:
        // a letter among look-alikes ("Ä" shown as "Ö") may never come round,
        // and such a word has no winning play.
        if (paths.empty() || !oracle.finished)
            return play;
        play.steps.push_back({"every open letter clicked until it is right", [&t, paths] {
                                  for (const std::string& path : paths)
                                      t.ClickOn(path);
                              }});
        play.finished.push_back(oracle.finished);
        return play;
    };
    drawn.random = [board](DrawnBoardTest& t) {
        const SRiddleOracle oracle = ReadRiddle(t, board);
        std::vector<size_t> clicks;
        for (int click : board.random)
            clicks.push_back(static_cast<size_t>(click) % oracle.word.size());
        return Clicks(t, oracle, clicks);
    };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Riddle, ())
{
    const SRiddleBoard board = *GenRiddleBoard();
    const Kelvo::Test::SDrawnParents parents = *Kelvo::Test::GenDrawnParents();
    CheckBoard(DrawnRiddle(board, parents, *rc::gen::inRange<uint32_t>(1, 1000).as("seed")));
}

// "AÄÖ", half of it revealed: a letter clicks can never show right leaves the
// board without a winning play.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, RiddleOfLookAlikeLetters, ())
{
    SRiddleBoard board;
    board.answer = {0, 3, 4};
    board.percent = 50;
    board.startFromFirst = false;
    board.disableOnFinish = false;
    CheckBoard(DrawnRiddle(board, {}, 13));
}

// Two different letters: a break after a first click would deal them anew.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, RiddleOfTwoDifferentLetters, ())
{
    SRiddleBoard board;
    board.answer = {1, 0};
    board.startFromFirst = false;
    board.disableOnFinish = false;
    CheckBoard(DrawnRiddle(board, {}, 1));
}

} // namespace drawn_riddle
} // namespace
} // namespace Kelvo::test
