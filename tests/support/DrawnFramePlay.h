// A play broken off at a frame RapidCheck draws among all its frames where no
// button or touch is held, most of them inside what runs (a flight, a fade, a
// scenario, a scroll, a chat line, a page turn): the straight play first,
// then the play again with the drawn break (a save and a load, or a leave and
// an entry of the location) at the drawn frame, on to its end. After every
// step, at rest in both plays, and at the end the varied play must answer,
// reach input and stand, its whole stored and visible state, as the straight
// one did. A failing draw shrinks to the first frame that fails.
#pragma once

#include "tests/support/ReenteredPlay.h"

#include <functional>
#include <string>
#include <vector>

namespace Kelvo::Test {

struct SDrawnFramePlay
{
    // Names the play in a failure, and keys its straight record, which every
    // draw of one property shares.
    std::string name;
    // The host the play runs on; it counts the frames it plays.
    IPlayHost* host = nullptr;
    // A fresh start of the play, before each run; it may replace what the
    // host holds.
    std::function<void()> restart;
    // The steps of the play on the fresh start; every step ends at rest.
    std::function<std::vector<SPlayStep>()> steps;
    // The play's own answer after each step (its finished flag, say).
    std::function<std::string()> probe;
    // What the two plays may show apart, with the reasons.
    std::vector<SLeftOutItem> leftOut;
    // The breaks drawn from: by default a save and a leave and entry (where
    // the host can re-enter).
    std::vector<EFrameBreak> kinds;
    // Breaks only in the frames of the steps' waits: for a play whose break
    // in the middle of a gesture ends what the gesture goes on with, by
    // design (a save ends a chat that runs and closes the diary).
    bool inWaitsOnly = false;
    // Run on each record before the two are compared (NameByOrder, say).
    std::function<void(SPlayRecord&)> normalise;
};

// Names that differ between two builds of one play (an item instance is
// named after its id, drawn afresh at every start) told by their order of
// first appearance in the record instead: every match of the pattern in its
// whole states, what input reaches and its end becomes "<name> <k>".
void NameByOrder(SPlayRecord& record, const std::string& pattern, const std::string& name);

// An object whose place among its siblings a break may change by design (it
// is taken away and put back, after its siblings): it and what lies below it
// are listed last in the record's whole states, input reach and end.
void ListLast(SPlayRecord& record, const std::string& path);

// Each whole state of the record read, changed by the edit, and kept again.
void EditWholeStates(SPlayRecord& record, const std::function<void(SWholeState&)>& edit);

// A play with the name, on the host, from the restart, of the steps, asked
// the probe after each; no other option set.
SDrawnFramePlay DrawnFramePlay(std::string name, IPlayHost& host, std::function<void()> restart,
                               std::function<std::vector<SPlayStep>()> steps, std::function<std::string()> probe);

// The property's body: fails it (RC_FAIL) with where the break landed and
// the first difference.
void CheckPlayBrokenAtADrawnFrame(const SDrawnFramePlay& play);
// The property checked as the running test, under RapidCheck's settings; a
// failure, shrunk, fails the test.
void ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(const SDrawnFramePlay& play);

} // namespace Kelvo::Test
