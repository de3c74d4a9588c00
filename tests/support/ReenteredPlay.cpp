#include "tests/support/ReenteredPlay.h"

#include "core/hierarchy/Hierarchy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace Kelvo::Test {

namespace {

// Hears the host's frames for one record: each frame's moment, and the break
// at a frame where it lands.
class CFrameWatch
{
public:
    CFrameWatch(IPlayHost& host, const SFrameBreak& due, SPlayRecord& record, int steps)
        : m_Host(host), m_Due(due), m_Record(record), m_Steps(steps), m_Frames(host.PlayedFrames()),
          m_Before(m_Frames ? m_Frames->Count() : 0), m_Drawn(DrawnDigest(host.PlayMap()))
    {
        if (m_Due.kind != EFrameBreak::None && !m_Frames)
            ADD_FAILURE() << "this play's host counts no frames: it cannot break off at one";
        if (m_Frames)
            m_Frames->Watch([this](int count) { Heard(count - m_Before); });
    }
    ~CFrameWatch()
    {
        if (m_Frames)
            m_Frames->Watch({});
    }
    CFrameWatch(const CFrameWatch&) = delete;
    CFrameWatch& operator=(const CFrameWatch&) = delete;

    void At(int step, bool inWait)
    {
        m_Step = step;
        m_InWait = inWait;
    }
    // Before the first step (a break due at frame 0), or after the last (a
    // break due past the play's frames).
    void Edge(int step)
    {
        m_Step = step;
        m_InWait = false;
        if (Pending() && (step >= m_Steps || m_Due.frame <= 0))
            Break({step, false, IsInputHeld(), IsMapBusy(m_Host.PlayMap()), Moved()}, step < 0 ? 0 : Count());
    }

private:
    bool Pending() const { return m_Due.kind != EFrameBreak::None && m_Frames && m_Record.brokeAt < 0; }
    // The play's own frames: counted from the record's start.
    int Count() const { return m_Frames ? m_Frames->Count() - m_Before : 0; }
    void Heard(int count)
    {
        const SFrameMoment moment{m_Step, m_InWait, IsInputHeld(), IsMapBusy(m_Host.PlayMap()), Moved()};
        m_Record.frames.push_back(moment);
        if (Pending() && count >= m_Due.frame && !moment.held)
            Break(moment, count);
    }
    void Break(const SFrameMoment& moment, int count)
    {
        m_Record.brokeAt = count;
        m_Record.brokeMoment = moment;
        RunFrameBreak(m_Host, m_Due.kind);
        m_Drawn = DrawnDigest(m_Host.PlayMap());
    }
    // Whether what is drawn changed since the frame before.
    bool Moved()
    {
        const uint64_t drawn = DrawnDigest(m_Host.PlayMap());
        return std::exchange(m_Drawn, drawn) != drawn;
    }

    IPlayHost& m_Host;
    SFrameBreak m_Due;
    SPlayRecord& m_Record;
    int m_Steps;
    CPlayedFrames* m_Frames;
    int m_Before;
    int m_Step = -1;
    bool m_InWait = false;
    uint64_t m_Drawn;
};

} // namespace

SPlayRecord RecordPlay(IPlayHost& host, const std::vector<SPlayStep>& steps, const SPlayBreaks& breaks,
                       const std::function<std::string()>& probe, int wholeFrom)
{
    SPlayRecord record;
    const int count = static_cast<int>(steps.size());
    CFrameWatch watch(host, breaks.atFrame, record, count);
    watch.Edge(-1);
    for (size_t index = 0; index < steps.size(); ++index) {
        const SPlayStep& step = steps[index];
        SCOPED_TRACE("step " + std::to_string(index) + ": " + step.what);
        watch.At(static_cast<int>(index), false);
        if (step.act)
            step.act();
        watch.At(static_cast<int>(index), true);
        for (int frame = 0; frame < step.waitFrames; ++frame)
            host.PlayFrame();
        if (static_cast<int>(index) == breaks.saveAfter)
            host.SaveAndResume();
        if (static_cast<int>(index) == breaks.reenterAfter)
            host.LeaveAndEnter();
        if (::testing::Test::HasFatalFailure())
            return record;
        if (index + 1 == steps.size())
            watch.Edge(count);
        if (::testing::Test::HasFatalFailure())
            return record;
        record.reach.push_back(TakeInputReach(host.PlayMap()));
        record.answers.push_back(probe ? probe() : std::string());
        record.steps.push_back(step.what);
        if (wholeFrom >= 0)
            record.whole.push_back(static_cast<int>(index) >= wholeFrom ? TakeWholeStateText(host.PlayMap())
                                                                         : std::string());
    }
    if (steps.empty())
        watch.Edge(count);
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
        // A run takes the whole state only from a given step on.
        if (index < straight.whole.size() && index < varied.whole.size() && !straight.whole[index].empty() &&
            !varied.whole[index].empty())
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
