// A play as a list of the player's steps, run straight, with a save and a
// load after every step, with a leave and an entry of its location after
// every step, or on boards whose pivots sit in their centres.
// Every run of one play must end in the same state: the steps name what
// they touch by path and aim the pointer where things are drawn, so they
// work on whatever map a load brings and wherever a pivot puts a board.
#pragma once

#include "core/base/MathTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo {
class CHierarchy;
class CHierarchyObject;
} // namespace Kelvo

namespace Kelvo::Test {

class CPlayedFrames;

enum class EPlayRun
{
    // The steps one after the other.
    Straight,
    // A save and a load into fresh services after every step (or every
    // few), and every few frames of a wait.
    Saved,
    // The boards' pivots in their centres at other positions, then straight.
    Pivoted,
    // The location left through the project's map switch (which empties the
    // widget filter) and entered again after every step (or every few), and
    // every few frames of a wait.
    Reentered,
};

const char* PlayRunName(EPlayRun run);

// Names a test by its run, for INSTANTIATE_TEST_SUITE_P.
struct SPlayRunTestName
{
    std::string operator()(const ::testing::TestParamInfo<EPlayRun>& info) const { return PlayRunName(info.param); }
};

// One whole gesture of the player's (a click, a tap, a drag with its
// release: never half of one) with the checks that belong right after it,
// or a wait of frames while something flies, fades, glides or counts down.
struct SPlayStep
{
    std::string what;
    std::function<void()> act;
    int waitFrames = 0;
};

SPlayStep Wait(int frames, std::string what = "wait");

// What a play drives: its frames, its save (as the project saves: busy
// objects settled, the map left, its compiled form read into fresh
// services, the room entered again), the leave and entry of its location
// where it can, and the map in play.
class IPlayHost
{
public:
    virtual ~IPlayHost() = default;
    virtual void PlayFrame() = 0;
    virtual void SaveAndResume() = 0;
    virtual CHierarchy& PlayMap() = 0;
    // Whether the location can be left and entered again mid-play.
    virtual bool CanReenter() const { return false; }
    // The location left as the project's map switch leaves it (which empties
    // the widget filter) and entered again.
    virtual void LeaveAndEnter();
    // The frames the fixture plays, every one (a gesture's own as well as a
    // wait's), where the host counts them: a play can then be broken off at
    // any of them (tests/support/FrameBreaks.h).
    virtual CPlayedFrames* PlayedFrames() { return nullptr; }
    // Whether the play's holder can be hidden and shown again mid-play.
    virtual bool CanHideAndShow() const { return false; }
    // The play's holder hidden and shown again through its "Visible" field,
    // as a close-up closed and opened again does.
    virtual void HideAndShow();
    // Whether the play can be skipped mid-play.
    virtual bool CanSkip() const { return false; }
    // The skip as the player asks for it; it returns once the skip has
    // finished what it shows.
    virtual void SkipPlay();
};

// A host for a fixture that plays its frames, saves and holds its map itself;
// with a leave and entry, it can re-enter.
class CPlayHost : public IPlayHost
{
public:
    CPlayHost(std::function<void()> frame, std::function<void()> saveAndResume, std::function<CHierarchy&()> map,
              std::function<void()> leaveAndEnter = {})
        : m_Frame(std::move(frame)), m_Save(std::move(saveAndResume)), m_Map(std::move(map)),
          m_Reenter(std::move(leaveAndEnter))
    {
    }
    // The fixture's count of the frames it plays (it calls Played after each).
    void CountFrames(CPlayedFrames& frames) { m_Frames = &frames; }
    CPlayedFrames* PlayedFrames() override { return m_Frames; }
    void PlayFrame() override { m_Frame(); }
    void SaveAndResume() override { m_Save(); }
    CHierarchy& PlayMap() override { return m_Map(); }
    bool CanReenter() const override { return static_cast<bool>(m_Reenter); }
    void LeaveAndEnter() override
    {
        if (m_Reenter)
            m_Reenter();
        else
            IPlayHost::LeaveAndEnter();
    }

private:
    std::function<void()> m_Frame;
    std::function<void()> m_Save;
    std::function<CHierarchy&()> m_Map;
    std::function<void()> m_Reenter;
    CPlayedFrames* m_Frames = nullptr;
};

// The location left as the project's map switch leaves it, and the map
// started again as the project's entry starts it; the host activates it.
void LeaveForSwitchAndStart(CHierarchy& map);

// Frames between two saves while a wait runs in the saved run.
constexpr int kFramesPerSave = 12;

// What the runs of one play must agree on at their end: every object under
// the map's root by path, with its class, whether it is shown and its reflected
// "Active" and "Finished" flags where it has them; a track by the count of
// its keys, which a save packs into it.
struct SMapState
{
    std::vector<std::string> objects;
    bool operator==(const SMapState& other) const { return objects == other.objects; }
};

SMapState TakeMapState(CHierarchy& map);
// The lines only one of the two has, for a failure message.
std::string DescribeDifference(const SMapState& expected, const SMapState& actual);
void PrintTo(const SMapState& state, std::ostream* out);

// The whole state, which the runs of a play traced step by step agree on,
// for every object under the map's root by path: its class, every stored field (the fields a load sets
// again by design left out, tests/support/FieldRoundTrip.h), references by
// the path of what they name, and what the player sees: whether it is
// shown, its alpha, where its corners are drawn, its drawing order among the
// map's drawables and which of its drawables are shown, whether it takes
// input (its own "No Input" and the widget filter's word). A track is told
// by the count of its keys, which a save packs into it. Numbers agree within
// a small tolerance.
struct SStateItem
{
    std::string name;
    std::string text;
    // Where it is drawn: a board placed on another pivot is drawn elsewhere.
    bool placement = false;
};

struct SObjectState
{
    std::string path;
    std::vector<SStateItem> items;
};

struct SWholeState
{
    std::vector<SObjectState> objects;
};

SWholeState TakeWholeState(CHierarchy& map);
// The same as one text, quicker to take, keep and compare when a play takes
// the state after every step: two texts alike are two states alike to the
// digit; ReadWholeState gives back its objects and items (none for an empty
// text).
std::string TakeWholeStateText(CHierarchy& map);
SWholeState ReadWholeState(const std::string& text);
// Whether something in the map reported itself busy as the text was taken.
bool IsTakenBusy(const std::string& text);
// The whole state after a step of a traced run; a busy map's is only its
// mark, which no trace compares.
SWholeState TakeStepState(CHierarchy& map);
// Empty when the two agree, else the first differences, for a failure message.
std::string DescribeWholeDifference(const SWholeState& expected, const SWholeState& actual);
// The same where both are settled; empty when either was taken busy (caught
// mid-animation: a save settles what runs, where the straight play goes on).
std::string DescribeSettledDifference(const SWholeState& straight, const SWholeState& varied);

// An item of the whole state the runs of a play may differ in, on every
// object whose path starts with the path, with the judgement why. A
// placement item is left out only where the boards are drawn elsewhere (the
// pivoted run): it follows where they are drawn. One left out while hidden
// is left out only where the object is not shown.
struct SLeftOutItem
{
    std::string path;
    std::string item;
    std::string reason;
    bool placement = false;
    bool whileHidden = false;
};

// The state with the listed items taken out.
void LeaveOut(const std::vector<SLeftOutItem>& items, SWholeState& state);

// The states of one run: one after each step (after its save and load in
// the saved run), then the end's, taken after the play's own checks.
struct SPlayTrace
{
    std::vector<std::string> steps;
    std::vector<SWholeState> states;
    void Add(std::string what, SWholeState state);
};

// Runs the steps in the run: in the saved run a save and a load, in the
// re-entered one a leave and an entry, after every stepsPerSave steps and
// every kFramesPerSave frames of a wait. Stops at the first step that fails.
// With a trace, the map's whole state after every step goes into it.
void RunPlaySteps(IPlayHost& host, const std::vector<SPlayStep>& steps, EPlayRun run, int stepsPerSave = 1,
                  SPlayTrace* trace = nullptr);
// The same, saved or straight.
void RunPlaySteps(IPlayHost& host, const std::vector<SPlayStep>& steps, bool saves, int stepsPerSave = 1,
                  SPlayTrace* trace = nullptr);

// The varied run agrees with the straight one after every step and at the end.
void ExpectSameTrace(const SPlayTrace& straight, const SPlayTrace& varied);
// Empty when they agree, else the first difference, for a property's failure.
std::string TraceDifference(const SPlayTrace& straight, const SPlayTrace& varied);

// The straight play; for another run, a fresh start (restart) and that run,
// which must agree with the straight play after every step.
void ExpectSameTraceAsStraight(EPlayRun run, const std::function<SPlayTrace(EPlayRun)>& play,
                               const std::function<void()>& restart = {});

// Each object at a path gets its pivot in its centre and is moved by the
// offset, so that it is drawn elsewhere from another origin.
void PivotInCentres(CHierarchy& map, const std::vector<std::string>& paths, const vec2& offset);

// The middle of what the object draws, on the screen.
vec2 DrawnCentre(CHierarchyObject& object);
// A point of what it draws, given as fractions of its width and height.
vec2 DrawnPoint(CHierarchyObject& object, const vec2& fraction);

// A widget laid at its corner with its size, as an author lays it; handed
// back so a maker can return it (a null one stays null).
template <class T>
std::shared_ptr<T> LaidAt(std::shared_ptr<T> widget, const vec2& at, const vec2& size)
{
    if (widget) {
        widget->SetPosition(at);
        widget->SetWidth(size.x);
        widget->SetHeight(size.y);
    }
    return widget;
}

} // namespace Kelvo::Test
