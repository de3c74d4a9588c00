#include "tests/support/ReenteredPlay.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {

SPlayRecord RecordPlay(IPlayHost& host, const std::vector<SPlayStep>& steps, const SPlayBreaks& breaks,
                       const std::function<std::string()>& probe)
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
    }
    record.end = TakeMapState(host.PlayMap());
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
    }
    if (!(straight.end == varied.end))
        return "the end differs: " + DescribeDifference(straight.end, varied.end);
    return {};
}

} // namespace Kelvo::Test
