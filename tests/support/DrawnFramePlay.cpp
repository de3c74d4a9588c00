#include "tests/support/DrawnFramePlay.h"

#include "tests/support/CaughtFailures.h"

#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

namespace Kelvo::Test {

namespace {

// One play's record and the frames a break may land on: every frame where no
// button or touch is held, busy or not (what cannot be saved halfway may not
// say that it runs).
struct SStraightPlay
{
    SPlayRecord record;
    std::vector<int> frames;
    std::string failures;
};

// The straight play never changes between draws: it is played once.
const SStraightPlay& StraightPlay(const SDrawnFramePlay& play)
{
    static std::map<std::string, SStraightPlay> played;
    auto found = played.find(play.name);
    if (found != played.end())
        return found->second;
    SStraightPlay straight;
    straight.failures = CatchTestFailures([&] {
        play.restart();
        straight.record = RecordPlay(*play.host, play.steps(), {}, play.probe, 0);
    });
    straight.frames = BreakableFrames(straight.record.frames, false);
    if (play.inWaitsOnly)
        std::erase_if(straight.frames,
                      [&](int frame) { return !straight.record.frames[static_cast<size_t>(frame - 1)].inWait; });
    if (play.normalise)
        play.normalise(straight.record);
    return played.emplace(play.name, std::move(straight)).first->second;
}

std::string StepName(const SPlayRecord& record, int step)
{
    if (step < 0)
        return "before the first step";
    if (step >= static_cast<int>(record.steps.size()))
        return "after the last step";
    return "step " + std::to_string(step) + " (" + record.steps[static_cast<size_t>(step)] + ")";
}

// Each match renamed by its order of first appearance.
class CRenamer
{
public:
    CRenamer(const std::string& pattern, std::string name) : m_Pattern(pattern), m_Name(std::move(name)) {}

    std::string operator()(const std::string& text)
    {
        std::string out;
        auto last = text.cbegin();
        for (std::sregex_iterator it(text.begin(), text.end(), m_Pattern), end; it != end; ++it) {
            out.append(last, text.cbegin() + it->position());
            auto [found, added] = m_Names.emplace(it->str(), m_Name + " " + std::to_string(m_Names.size() + 1));
            out += found->second;
            last = text.cbegin() + it->position() + it->length();
        }
        out.append(last, text.cend());
        return out;
    }

private:
    std::regex m_Pattern;
    std::string m_Name;
    std::map<std::string, std::string> m_Names;
};

// The whole state's text with each path and text rewritten; every part is
// told by its length (tests/support/PlayScript.cpp), so the text is rebuilt.
std::string RewriteWholeText(const std::string& text, CRenamer& rename)
{
    if (text.empty())
        return text;
    std::string out(1, text[0]);
    size_t at = 1;
    const auto part = [&] {
        const size_t colon = text.find(':', at);
        if (colon == std::string::npos) {
            at = text.size();
            return;
        }
        const size_t length = std::stoul(text.substr(at, colon - at));
        const std::string renamed = rename(text.substr(colon + 1, length));
        out += std::to_string(renamed.size()) + ":" + renamed;
        at = colon + 1 + length;
    };
    while (at < text.size()) {
        const char kind = text[at++];
        out += kind;
        part();
        if (kind != 'O')
            part();
    }
    return out;
}

// Whether the line or path names the object at the path or one below it.
bool Below(const std::string& line, const std::string& path)
{
    return line.starts_with(path) &&
           (line.size() == path.size() || line[path.size()] == '.' || line[path.size()] == ' ');
}

// The text's objects, the ones below the path moved last.
std::string ListLastInWholeText(const std::string& text, const std::string& path)
{
    if (text.empty())
        return text;
    std::string first(1, text[0]);
    std::string last;
    size_t at = 1;
    bool moving = false;
    while (at < text.size()) {
        const size_t start = at;
        const char kind = text[at++];
        const size_t colon = text.find(':', at);
        if (colon == std::string::npos)
            break;
        const size_t length = std::stoul(text.substr(at, colon - at));
        at = colon + 1 + length;
        if (kind == 'O')
            moving = Below(text.substr(colon + 1, length), path);
        else if (const size_t value = text.find(':', at); value != std::string::npos)
            at = value + 1 + std::stoul(text.substr(at, value - at));
        (moving ? last : first).append(text, start, at - start);
    }
    return first + last;
}

template <class Lines>
void ListLastInLines(Lines& lines, const std::string& path)
{
    std::stable_partition(lines.begin(), lines.end(), [&](const std::string& line) { return !Below(line, path); });
}

// A widget's own "No Input" the play may show apart is left out of what
// input reaches as it is of the whole state (a reach line is the path, then
// "input" or "no-input").
void LeaveOutOfReach(const std::vector<SLeftOutItem>& leftOut, SPlayRecord& record)
{
    for (const SLeftOutItem& row : leftOut) {
        if (row.item != "no input" || row.placement)
            continue;
        for (SInputReach& reach : record.reach)
            for (std::string& line : reach.lines) {
                const size_t space = line.find(' ');
                if (space == std::string::npos || !line.starts_with(row.path))
                    continue;
                const size_t end = line.find(' ', space + 1);
                line.replace(space + 1, (end == std::string::npos ? line.size() : end) - space - 1, "(input left out)");
            }
    }
}

// The state as TakeWholeStateText writes it; the busy mark is the text's first letter.
std::string WholeText(const SWholeState& state, bool busy)
{
    std::string text(1, busy ? 'B' : 'S');
    const auto sized = [&](const std::string& part) { text += std::to_string(part.size()) + ":" + part; };
    for (const SObjectState& object : state.objects) {
        if (object.path == "the map, busy")
            continue;
        text += 'O';
        sized(object.path);
        for (const SStateItem& item : object.items) {
            text += item.placement ? 'P' : 'I';
            sized(item.name);
            sized(item.text);
        }
    }
    return text;
}

} // namespace

void EditWholeStates(SPlayRecord& record, const std::function<void(SWholeState&)>& edit)
{
    for (std::string& text : record.whole) {
        if (text.empty())
            continue;
        SWholeState state = ReadWholeState(text);
        edit(state);
        text = WholeText(state, IsTakenBusy(text));
    }
}

void ListLast(SPlayRecord& record, const std::string& path)
{
    for (std::string& text : record.whole)
        text = ListLastInWholeText(text, path);
    for (SInputReach& reach : record.reach)
        ListLastInLines(reach.lines, path);
    ListLastInLines(record.end.objects, path);
}

void NameByOrder(SPlayRecord& record, const std::string& pattern, const std::string& name)
{
    CRenamer rename(pattern, name);
    for (size_t index = 0; index < record.whole.size(); ++index) {
        if (index < record.reach.size())
            for (std::string& line : record.reach[index].lines)
                line = rename(line);
        record.whole[index] = RewriteWholeText(record.whole[index], rename);
    }
    for (size_t index = record.whole.size(); index < record.reach.size(); ++index)
        for (std::string& line : record.reach[index].lines)
            line = rename(line);
    for (std::string& object : record.end.objects)
        object = rename(object);
}

void CheckPlayBrokenAtADrawnFrame(const SDrawnFramePlay& play)
{
    const SStraightPlay& straight = StraightPlay(play);
    if (!straight.failures.empty())
        RC_FAIL(play.name + ", the straight play fails: " + straight.failures);
    if (straight.frames.empty())
        RC_FAIL(play.name + ": the straight play has no frame to break at");
    std::vector<EFrameBreak> kinds = play.kinds;
    if (kinds.empty()) {
        kinds.push_back(EFrameBreak::Save);
        if (play.host->CanReenter())
            kinds.push_back(EFrameBreak::Reenter);
    }
    std::vector<std::string> names;
    for (const EFrameBreak each : kinds)
        names.push_back(FrameBreakName(each));
    const std::string name = *rc::gen::elementOf(names).as("the break");
    const EFrameBreak kind = kinds[static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin())];
    const size_t drawn = *rc::gen::inRange<size_t>(0, straight.frames.size()).as("the break's frame among those free");
    const int frame = straight.frames[drawn];
    const SFrameMoment& moment = straight.record.frames[static_cast<size_t>(frame - 1)];
    const int steps = static_cast<int>(straight.record.steps.size());
    RC_TAG(FrameBreakName(kind), MomentName(moment, steps));
    const std::string where = play.name + ": a " + FrameBreakName(kind) + " at frame " + std::to_string(frame) +
                              " of " + std::to_string(straight.record.frames.size()) + ", " +
                              MomentName(moment, steps) + " of " + StepName(straight.record, moment.step);

    SPlayRecord varied;
    SPlayBreaks breaks;
    breaks.atFrame = {kind, frame};
    const std::string failures = CatchTestFailures([&] {
        play.restart();
        // Before the break the two plays are one: its whole state is taken
        // from the break's step on (from the start for a play whose records
        // are named by order of appearance).
        const int wholeFrom = play.normalise ? 0 : std::max(moment.step, 0);
        varied = RecordPlay(*play.host, play.steps(), breaks, play.probe, wholeFrom);
    });
    if (!failures.empty())
        RC_FAIL(where + ", the play fails: " + failures);
    if (play.normalise)
        play.normalise(varied);
    if (varied.brokeAt != frame)
        RC_FAIL(where + ": the break landed at frame " + std::to_string(varied.brokeAt));
    LeaveOutOfReach(play.leftOut, varied);
    SPlayRecord straightRecord = straight.record;
    LeaveOutOfReach(play.leftOut, straightRecord);
    // A step that ends while something still runs in either play is compared
    // at the next rest: a break settles what runs, where the straight play
    // goes on.
    for (size_t index = 0; index < varied.whole.size() && index < straightRecord.whole.size(); ++index)
        if ((IsTakenBusy(varied.whole[index]) || IsTakenBusy(straightRecord.whole[index])) &&
            index < varied.reach.size() && index < straightRecord.reach.size()) {
            varied.reach[index] = straightRecord.reach[index];
            varied.answers[index] = straightRecord.answers[index];
        }
    if (const std::string difference = CompareRecords(straightRecord, varied, play.leftOut); !difference.empty())
        RC_FAIL(where + ", then " + difference);
}

SDrawnFramePlay DrawnFramePlay(std::string name, IPlayHost& host, std::function<void()> restart,
                               std::function<std::vector<SPlayStep>()> steps, std::function<std::string()> probe)
{
    SDrawnFramePlay play;
    play.name = std::move(name);
    play.host = &host;
    play.restart = std::move(restart);
    play.steps = std::move(steps);
    play.probe = std::move(probe);
    return play;
}

void ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(const SDrawnFramePlay& play)
{
    rc::detail::checkGTest([&] { CheckPlayBrokenAtADrawnFrame(play); });
}

} // namespace Kelvo::Test
