#include "tests/support/ReenteredPlay.h"

#include "core/hierarchy/Hierarchy.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {

SPlayRecord RecordPlay(IPlayHost& host, const std::vector<SPlayStep>& steps, const SPlayBreaks& breaks,
                       const std::function<std::string()>& probe, int wholeFrom)
{
    SPlayRecord record;
    for (size_t index = 0; index < steps.size(); ++index) {
        const SPlayStep& step = steps[index];
        SCOPED_TRACE("step " + std::to_string(index) + ": " + step.what);
        if (step.act)
            step.act();
        for (int frame = 0; frame < step.waitFrames; ++frame)
            host.PlayFrame();
        if (static_cast<int>(index) == breaks.saveAfter)
            host.SaveAndResume();
        if (static_cast<int>(index) == breaks.reenterAfter)
            host.LeaveAndEnter();
        if (::testing::Test::HasFatalFailure())
            return record;
        record.reach.push_back(TakeInputReach(host.PlayMap()));
        record.answers.push_back(probe ? probe() : std::string());
        record.steps.push_back(step.what);
        if (wholeFrom >= 0)
            record.whole.push_back(static_cast<int>(index) >= wholeFrom ? TakeWholeStateText(host.PlayMap())
                                                                         : std::string());
    }
    record.end = TakeMapState(host.PlayMap());
    if (wholeFrom >= 0) {
        // A play may end with a fade still running that a break just before
        // the end would have settled.
        const bool settled = !record.whole.empty() && !record.whole.back().empty() && !IsTakenBusy(record.whole.back());
        if (!settled)
            host.PlayMap().FinishAnimations(2);
        record.whole.push_back(settled ? std::string() : TakeWholeStateText(host.PlayMap()));
    }
    return record;
}

namespace {

// The run's settled end: the last step's state when it was taken settled,
// else the one taken after settling.
const std::string& SettledEnd(const SPlayRecord& record)
{
    const std::vector<std::string>& states = record.whole;
    return states.back().empty() && states.size() > 1 ? states[states.size() - 2] : states.back();
}

// Empty when the two texts tell the same state where both are settled, but
// for the items left out.
std::string SettledDifference(const std::string& straight, const std::string& varied,
                              const std::vector<SLeftOutItem>& leftOut)
{
    if (straight == varied)
        return {};
    SWholeState expected = ReadWholeState(straight);
    SWholeState found = ReadWholeState(varied);
    LeaveOut(leftOut, expected);
    LeaveOut(leftOut, found);
    return DescribeSettledDifference(expected, found);
}

} // namespace

std::string CompareRecords(const SPlayRecord& straight, const SPlayRecord& varied,
                           const std::vector<SLeftOutItem>& leftOut)
{
    if (straight.reach.size() != varied.reach.size())
        return std::to_string(varied.reach.size()) + " steps recorded, " + std::to_string(straight.reach.size()) +
               " straight";
    for (size_t index = 0; index < straight.reach.size(); ++index) {
        if (straight.answers[index] != varied.answers[index])
            return "after step " + std::to_string(index) + " the board answers \"" + varied.answers[index] +
                   "\", straight \"" + straight.answers[index] + "\"";
        if (!(straight.reach[index] == varied.reach[index]))
            return "after step " + std::to_string(index) + " input reaches otherwise:" +
                   DescribeReachDifference(straight.reach[index], varied.reach[index]);
        if (index < straight.whole.size() && index < varied.whole.size())
            if (std::string difference = SettledDifference(straight.whole[index], varied.whole[index], leftOut);
                !difference.empty())
                return "after step " + std::to_string(index) + " (" + straight.steps[index] +
                       ") the state differs from the straight play's:" + difference;
    }
    if (!(straight.end == varied.end))
        return "the end differs: " + DescribeDifference(straight.end, varied.end);
    if (straight.whole.size() != varied.whole.size())
        return std::to_string(varied.whole.size()) + " whole states taken, " + std::to_string(straight.whole.size()) +
               " straight";
    // Both ends settled at the last step were compared there.
    const bool bothAtLastStep = !straight.whole.empty() && straight.whole.back().empty() && varied.whole.back().empty();
    if (!straight.whole.empty() && !bothAtLastStep)
        if (std::string difference = SettledDifference(SettledEnd(straight), SettledEnd(varied), leftOut);
            !difference.empty())
            return "at the end, settled, the state differs from the straight play's:" + difference;
    return {};
}

} // namespace Kelvo::Test
