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
        if (wholeFrom >= 0)
            record.whole.Add("after step " + std::to_string(index) + ": " + step.what,
                             static_cast<int>(index) >= wholeFrom ? TakeWholeState(host.PlayMap()) : SWholeState());
    }
    record.end = TakeMapState(host.PlayMap());
    if (wholeFrom >= 0) {
        // The straight play may end with a fade still running that a break
        // just before the end would have settled.
        host.PlayMap().FinishAnimations(2);
        record.whole.Add("at the end", TakeWholeState(host.PlayMap()));
    }
    return record;
}

std::string CompareRecords(const SPlayRecord& straight, const SPlayRecord& varied)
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
        if (index < straight.whole.states.size() && index < varied.whole.states.size())
            if (std::string difference =
                    DescribeSettledDifference(straight.whole.states[index], varied.whole.states[index]);
                !difference.empty())
                return straight.whole.steps[index] + " the state differs from the straight play's:" + difference;
    }
    if (!(straight.end == varied.end))
        return "the end differs: " + DescribeDifference(straight.end, varied.end);
    if (straight.whole.states.size() != varied.whole.states.size())
        return std::to_string(varied.whole.states.size()) + " whole states taken, " +
               std::to_string(straight.whole.states.size()) + " straight";
    if (!straight.whole.states.empty())
        if (std::string difference = DescribeSettledDifference(straight.whole.states.back(), varied.whole.states.back());
            !difference.empty())
            return "at the end, settled, the state differs from the straight play's:" + difference;
    return {};
}

} // namespace Kelvo::Test
