// A play run straight, or broken off twice: a save and a load after one
// step, and a leave and an entry of its location through the project's own
// map switch after another. After every step the run records what the
// player's input may reach and what the board answers; at its end, the
// map's state; asked to, its whole state after every step from a given one
// on and at its end, settled. A broken-off run must record what the
// straight one does.
#pragma once

#include "tests/support/FrameBreaks.h"
#include "tests/support/InputReach.h"
#include "tests/support/PlayScript.h"

#include <functional>
#include <string>
#include <vector>

namespace Kelvo::Test {

// After which step the varied run saves and loads, and after which it
// leaves and enters; -1 for never. A break at a frame needs a host that
// counts its frames.
struct SPlayBreaks
{
    int saveAfter = -1;
    int reenterAfter = -1;
    SFrameBreak atFrame = {};
};

struct SPlayRecord
{
    // After each step: what input reaches, and the board's answer (its
    // finished flag, say), as the probe tells it.
    std::vector<SInputReach> reach;
    std::vector<std::string> answers;
    // What each step did, for a failure message.
    std::vector<std::string> steps;
    SMapState end;
    // The whole state's text after each step (empty for the steps before
    // the one asked for), then at the end with what still ran settled, as a
    // save settles it (empty when the last step's was taken settled: the end
    // is that one); none unless asked for.
    std::vector<std::string> whole;
    // Where the host counts its frames: what each frame was doing as it
    // ended, and where the break at a frame landed (its frame, counted from
    // 1; 0 before the first step), -1 while it has not.
    std::vector<SFrameMoment> frames;
    int brokeAt = -1;
    SFrameMoment brokeMoment;
};

// Runs the steps with the breaks, a frame after each; the probe is asked
// after every step. The whole state is taken from step wholeFrom on (-1 for
// never): before a run's first break it is the straight run, step by step.
// With a host that counts its frames, every frame's moment is recorded and
// the break at a frame runs where it lands (one due after the last frame
// runs after the last step). Stops at the first step that fails.
SPlayRecord RecordPlay(IPlayHost& host, const std::vector<SPlayStep>& steps, const SPlayBreaks& breaks,
                       const std::function<std::string()>& probe, int wholeFrom = -1);

// Empty when the varied run recorded what the straight one did; else the
// first step that differs and how (its whole state compared where both runs
// took it settled, but for the items left out), or the end's difference.
std::string CompareRecords(const SPlayRecord& straight, const SPlayRecord& varied,
                           const std::vector<SLeftOutItem>& leftOut = {});

} // namespace Kelvo::Test
