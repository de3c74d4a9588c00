// Minigame boards drawn at random by a class's property, played as the play
// table plays: built under drawn parents in the fixture's scene, read back
// from the stored form, and driven through the input queue with a frame
// after every event. One board is checked for everything at once:
// - the winning play wins and raises "OnFinished" once;
// - after every step of the winning play and of a random play the board is
//   finished exactly when the class's oracle says its win rule holds;
// - the winning play with a save and a load after one step and a leave and an
//   entry of the location (through the project's map switch) after another
//   answers, reaches input and ends as the straight play after every step,
//   and its whole state agrees with the straight play's after every step
//   where both are settled, but for what the class lists as differing;
// - a skip after the random play finishes the board (or, for a class whose
//   skip leaves the win to the map, changes nothing);
// - the winning play broken off at a drawn frame, inside a move or an
//   animation as often as not: a save and a load, the holder hidden and
//   shown, a leave and an entry (after the win too), or a skip. After the
//   break the play goes on to its end and agrees with the straight play at
//   every rest after it; after a skip, with a skip at the same frame of what
//   was settled first. Then the finished board, entered again and played on,
//   raises no event of its own and its state does not change.
// Each board draws its room's road: one that stops the minigame on leave, or
// one that only starts it (a save keeps it active).
#pragma once

#include "tests/minigames/framework/BoardPlays.h"
#include "tests/support/DrawnParents.h"
#include "tests/support/ReenteredPlay.h"

#include <rapidcheck.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {

class DrawnBoardTest;

// A play of a drawn board: its steps, and after each whether the oracle
// holds the board finished.
struct SDrawnSteps
{
    std::vector<Kelvo::Test::SPlayStep> steps;
    std::vector<bool> finished;
    // Finished before the first step, in the entry's frame.
    bool finishedBefore = false;
};

struct SDrawnBoard
{
    Kelvo::Test::SDrawnParents parents;
    // Makes the board, named "Board", under the parent, sized and with its
    // pieces, its room wired; the board's pivot is set after.
    std::function<void(DrawnBoardTest&, const std::shared_ptr<CHierarchyObject>& parent)> build;
    // Paths below the board of what the plays touch: drawn on the screen.
    std::vector<std::string> pieces;
    // Points the plays aim at on the board itself, as fractions of its size
    // (an empty cell a stroke starts on): drawn on the screen as well.
    std::vector<vec2> spots = {};
    // Points the plays aim at on a piece, as fractions of the piece's size
    // (a dial's rim): drawn on the screen too.
    std::vector<std::pair<std::string, vec2>> pieceSpots = {};
    // The minigame's path below the board, when the board is not the minigame
    // itself but what holds its pieces.
    std::string minigame;
    // Played on the entered board.
    std::function<SDrawnSteps(DrawnBoardTest&)> winning;
    std::function<SDrawnSteps(DrawnBoardTest&)> random;
    // The minigame's random numbers.
    uint32_t seed = 1;
    // A class whose skip leaves the win to the map's own actions: after the
    // skip the board is still as the random play's oracle says.
    bool skipFinishes = true;
    // Services the class needs beyond the fixture's (a locale service for a
    // board that reads a dictionary, say): installed before the first entry
    // and again after every save and load and every leave and entry. The
    // fixture takes the locale service away again when the board is done.
    std::function<void()> services = nullptr;
    // For a class that a load or an entry starts again by design (the
    // sequence shows its order anew and sets "No Input" on its objects while
    // it does): run after every save and load and every leave and entry,
    // before the step's record is taken, it plays out what was started again
    // (the showing, say), so the varied play is compared where the player
    // meets the board again. Unset for every other class: what a break
    // changes is then a difference.
    std::function<void(DrawnBoardTest&)> settleAfterBreak = nullptr;
    // Why a leave and an entry begin the board anew, for a class that starts
    // a new game at every start: such a board draws no leave-and-entry break
    // (the save and load still breaks its play).
    std::string startsAnew = {};
    // What the varied play's whole state may differ in from the straight
    // play's, each with its judgement: the paths below the board (or the
    // start of one; empty for the board and all under it) and the item. Kept
    // short: what a load sets by design goes in tests/support/FieldRoundTrip.h.
    std::vector<Kelvo::Test::SLeftOutItem> mayDiffer = {};
};

// The draws of a board's check, for a case the property found and keeps:
// each one set is taken as it stands, each one unset is drawn.
struct SFoundDraws
{
    // The property that found it, whose rows of the left-out tables hold.
    std::string property;
    std::optional<bool> onlyStarts{};
    std::optional<int> saveAfter{};
    std::optional<int> reenterAfter{};
    std::optional<Kelvo::Test::EFrameBreak> kind{};
    std::optional<bool> inAMove{};
    // Among the frames the break is drawn from.
    std::optional<size_t> frame{};
};

class DrawnBoardTest : public BoardPlayTest
{
public:
    // Every check above on the board, the steps of the breaks drawn here; a
    // failure is the property's, so the board shrinks. Boards whose pieces
    // would leave the screen are not counted.
    void CheckBoard(const SDrawnBoard& board);
    // CheckBoard once on a board the property found, with its draws; a
    // failure is the test's.
    void CheckFound(const SDrawnBoard& board, const SFoundDraws& draws);

    // The board's path below the map's root, and a piece's below it.
    std::string BoardPath() const { return m_BoardPath; }
    std::string PiecePath(const std::string& piece) const { return m_BoardPath + "." + piece; }
    std::shared_ptr<CBaseMinigame> Board() const;
    // A click on the piece's middle.
    Kelvo::Test::SPlayStep ClickPiece(const std::string& piece);
    // Whether the player can reach every point: on the screen, a margin
    // inside, and clear of the fixture's own objects over its corner.
    bool InReach(const std::vector<vec2>& points) const;

    // The breaks, with the board's services and its settling after each.
    void SaveAndResume() override;
    void LeaveAndEnter() override;
    bool CanHideAndShow() const override { return true; }
    // The board's holder: the nearest of its parents that can be hidden.
    void HideAndShow() override;
    bool CanSkip() const override { return true; }
    void SkipPlay() override;

    // A failed or discarded board leaves the property by an exception, past
    // RapidCheck's tear-down of the fixture: the services the fixture put in
    // place must not outlive it into the next board.
    ~DrawnBoardTest() override;

protected:
    // A property's fixture is no suite of its own: the suite's set-up runs here.
    void SetUp() override;
    void TearDown() override;

private:
    // A fresh map with the board built, placed and entered as stored; false
    // when a piece is drawn off the screen, before the entry or after it.
    bool Build(const SDrawnBoard& board);
    // The board and its pieces are drawn on the screen, clear of the
    // fixture's own objects.
    bool PiecesOnScreen(const SDrawnBoard& board) const;
    // The whole state is taken from step wholeFrom on.
    // With afterTheEnd, the finished board is then checked quiet (QuietAfterTheEnd).
    Kelvo::Test::SPlayRecord Play(const SDrawnBoard& board, const SDrawnSteps& steps,
                                  const Kelvo::Test::SPlayBreaks& breaks, int wholeFrom,
                                  std::string* afterTheEnd = nullptr);
    std::string Answer() const;
    // The winning play broken off at a frame drawn among the straight play's.
    void CheckBrokenAtAFrame(const SDrawnBoard& board, const SDrawnSteps& winning,
                             const Kelvo::Test::SPlayRecord& straight,
                             const std::vector<Kelvo::Test::SLeftOutItem>& mayDiffer);
    // The finished board entered again and played on: empty when it raises
    // no event and nothing in it changes.
    std::string QuietAfterTheEnd();

    // Runs the board's services hook, when it has one.
    void InstallServices();
    // What every break ends with: the board's services and its settling.
    void AfterBreak();

    // The running property's name, or the found case's property's.
    std::string Running() const;
    // The draw, or the found case's value where it has one.
    template <typename T>
    T Drawn(const std::optional<T>& found, rc::Gen<T> gen, const std::string& name) const;

    std::string m_BoardPath;
    std::string m_MinigamePath;
    const SFoundDraws* m_Found = nullptr;
    // The board being played, for the breaks' hooks.
    const SDrawnBoard* m_Board = nullptr;
    bool m_ServicesInstalled = false;
    bool m_SetUp = false;
};

} // namespace Kelvo::test
