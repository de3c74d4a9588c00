#include "tests/minigames/framework/BoardPlays.h"

#include "core/base/Random.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/Property.h"
#include "logic/actions/CallActions.h"

#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {

using Kelvo::Test::EPlayRun;
using Kelvo::Test::SPlayTrace;
using Kelvo::Test::SPlayStep;

namespace {

// Where the pivoted run moves its centred objects: off the corner's grid.
const vec2 kPivotedOffset{37.0f, 23.0f};

// The room entered again after a save or a leave. Its first frame takes none
// of the play's time: the next step's frames go on where the straight play's
// do, so what runs by the clock (a motor, a bouncing gem) agrees.
void ResumeAfterBreak(BoardPlayTest& play)
{
    play.Map()->Activate();
    play.Frame(0.0f);
}

// What one play's runs may differ in at their end, each with its judgement:
// the play, the object's path (or the start of it), the item of its state.
struct SLeftOut
{
    const char* play;
    const char* path;
    const char* item;
    const char* reason;
};

const std::vector<SLeftOut>& LeftOut()
{
    static const std::vector<SLeftOut> rows = {
        {"MemoGate", "Scene.Frame.Slots.Gem", "\"Time Since Hit Sound\"", "the gap that keeps knock sounds apart: when the last knock sounded depends on where a settle left a falling gem"},
        {"MemoGate", "Scene.Frame.Slots.Gem", "\"Velocity\"", "a gem lying in its slot keeps the speed of its last drop, which the drag's path on a moved board and a settle change; not seen"},
        {"Picross", "Scene.Cross", "\"Color\"", "the hidden error cross: a settle ends its fade-out before its fade-in (movers end last first), and its next showing fades in from nothing"},
        {"Picross", "Scene.Cross", "alpha", "the hidden error cross: a settle ends its fade-out before its fade-in (movers end last first), and its next showing fades in from nothing"},
        {"Relief", "Scene.Frame.Relief", "drawn order", "a won relief board makes no pieces when it loads"},
        {"Relief", "Scene.Frame.Relief", "drawables shown", "a won relief board makes no pieces when it loads"},
        {"IntersectingCircles", "Scene.Table.Plate", "drawables shown", "which of two rings shows its image at a crossing they share: a load hides the images its rings leave to another, the play the images of the ring not turned last; both show the crossing's one type in the same place"},
    };
    return rows;
}

// Plays not yet run on the road where the room only starts the minigame,
// with the fault a save while it is active shows there.
const char* OnlyStartedFault(const std::string& play)
{
    static const std::vector<std::pair<std::string, const char*>> rows = {
    };
    for (const auto& [name, fault] : rows)
        if (name == play)
            return fault;
    return nullptr;
}

void LeaveOut(const std::string& play, Kelvo::Test::SWholeState& state)
{
    std::vector<Kelvo::Test::SLeftOutItem> items;
    for (const SLeftOut& row : LeftOut())
        if (play == row.play)
            items.push_back({row.path, row.item, row.reason});
    Kelvo::Test::LeaveOut(items, state);
}

} // namespace

// A deque: the tests hold pointers to its plays while it grows.
static std::deque<SBoardPlay>& PlayTable()
{
    static std::deque<SBoardPlay> table;
    return table;
}

bool AddBoardPlay(SBoardPlay play)
{
    PlayTable().push_back(std::move(play));
    return true;
}

SBoardPlay StartsAnewOnEntry(SBoardPlay play, std::string why)
{
    play.startsAnew = std::move(why);
    return play;
}

std::vector<const SBoardPlay*> BoardPlays()
{
    std::vector<const SBoardPlay*> plays;
    for (const SBoardPlay& play : PlayTable())
        plays.push_back(&play);
    return plays;
}

std::string BoardPlayName(const ::testing::TestParamInfo<BoardPlayParam>& info)
{
    const std::string name = std::get<0>(info.param)->name + "_" + Kelvo::Test::PlayRunName(std::get<1>(info.param));
    return std::get<2>(info.param) == ERoomRoad::OnlyStarts ? name + "_" + RoomRoadName(ERoomRoad::OnlyStarts) : name;
}

void BoardPlayTest::SetUp()
{
    MinigamePlayTest::SetUp();
    m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
}

void BoardPlayTest::TearDown()
{
    MinigamePlayTest::TearDown();
    m_Library.reset();
}

void BoardPlayTest::Restart()
{
    TearDown();
    // The window's cursor in its corner, as the first run meets it, not
    // where the last run's pointer left it: a board that follows the
    // pointer takes it in the entry's frame.
    m_PlaySource->cursor = vec2();
    m_Map = CHierarchy::Create(false);
    m_OtherMaps.clear();
    SetUp();
}

std::shared_ptr<CHierarchyObject> BoardPlayTest::At(const std::string& path) const
{
    return Find<CHierarchyObject>(path);
}

std::shared_ptr<CPanel> BoardPlayTest::SendButton(const std::string& name,
                                                  const std::shared_ptr<CHierarchyObject>& parent, const vec2& at,
                                                  const vec2& size, const std::shared_ptr<CHierarchyObject>& target,
                                                  const std::string& value)
{
    auto button = Placed<CPanel>(name, parent, at, size);
    auto send = std::dynamic_pointer_cast<CSendValueAction>(MakeNamed("CSendValueAction", "OnClick_Send", button));
    EXPECT_TRUE(button && send) << name;
    if (!send)
        return button;
    Refer(send, "Target", target);
    send->FindProperty("Value", "")->SetString(value);
    return button;
}

vec2 BoardPlayTest::Centre(const std::string& path) const
{
    return Point(path, {0.5f, 0.5f});
}

vec2 BoardPlayTest::Point(const std::string& path, const vec2& fraction) const
{
    auto object = At(path);
    return object ? Kelvo::Test::DrawnPoint(*object, fraction) : vec2();
}

vec2 BoardPlayTest::PointOfLocal(const std::string& path, const vec2& local) const
{
    auto placed = std::dynamic_pointer_cast<CHierarchyObject2D>(At(path));
    EXPECT_TRUE(placed) << path << " is not drawn";
    return placed ? placed->LocalToGlobal(local, false) : vec2();
}

void BoardPlayTest::ClickOn(const std::string& path, uint32_t button)
{
    Click(Centre(path), button);
}

void BoardPlayTest::DragFromTo(const std::string& from, const std::string& to, int steps)
{
    MouseDrag(Line(Centre(from), Centre(to), steps));
}

SPlayStep BoardPlayTest::ClickStep(BoardPlayTest& play, const std::string& path)
{
    return {"click " + path, [&play, path] { play.ClickOn(path); }};
}

SPlayStep BoardPlayTest::DragStep(BoardPlayTest& play, const std::string& from, const std::string& to)
{
    return {"drag " + from + " to " + to, [&play, from, to] { play.DragFromTo(from, to); }};
}

void BoardPlayTest::SaveAndResume()
{
    LeaveToSave();
    // The log of the whole play, across the fresh services a load brings,
    // with what settling the map before the save fired.
    const Log before = MinigameLog();
    SaveAndLoad();
    Log& log = MinigameLog();
    log.insert(log.begin(), before.begin(), before.end());
    if (m_Play && m_Play->services)
        m_Play->services();
    ResumeAfterBreak(*this);
}

void BoardPlayTest::LeaveAndEnter()
{
    Kelvo::Test::LeaveForSwitchAndStart(*m_Map);
    ResumeAfterBreak(*this);
}

void BoardPlayTest::EnterAsStored(uint32_t seed)
{
    m_Library.reset();
    // What draws at random while it loads (a scramble, a random start state)
    // draws the same on every build of the board; the entry is seeded again
    // so that what the start draws stays as before.
    SeedRandom(seed);
    Reload(Kelvo::Test::EMapForm::Source);
    m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
    if (m_Play && m_Play->services)
        m_Play->services();
    SeedRandom(seed);
    Enter();
}

SPlayTrace BoardPlayTest::Run(const SBoardPlay& play, EPlayRun run)
{
    SCOPED_TRACE(std::string(Kelvo::Test::PlayRunName(run)) + " run of " + play.name);
    m_Play = &play;
    // What draws at random while the board is built (an editor laying a
    // board when its size is set) draws the same in every run, whatever drew
    // random numbers before it in the program.
    SeedRandom(play.seed);
    play.build(*this);
    if (::testing::Test::HasFatalFailure())
        return {};
    if (run == EPlayRun::Pivoted) {
        Kelvo::Test::PivotInCentres(*m_Map, play.pivots, kPivotedOffset);
        if (::testing::Test::HasFatalFailure())
            return {};
    }
    EnterAsStored(play.seed);
    if (::testing::Test::HasFatalFailure())
        return {};
    SPlayTrace trace;
    Kelvo::Test::RunPlaySteps(*this, play.steps(*this), run, play.stepsPerSave, &trace);
    for (Kelvo::Test::SWholeState& each : trace.states)
        LeaveOut(play.name, each);
    if (::testing::Test::HasFatalFailure())
        return {};
    play.won(*this);
    // Every run ends settled, as a save settles it: the straight play may end
    // with a scenario or a fade still running that a save would have ended.
    m_Map->FinishAnimations(2);
    Kelvo::Test::SWholeState state = Kelvo::Test::TakeWholeState(*m_Map);
    LeaveOut(play.name, state);
    trace.Add("at the end", std::move(state));
    return trace;
}

void BoardPlayTest::RunPlay()
{
    const auto& [play, run, road] = GetParam();
    m_Road = road;
    if (road == ERoomRoad::OnlyStarts)
        if (const char* fault = OnlyStartedFault(play->name))
            GTEST_SKIP() << fault;
    if (run == EPlayRun::Reentered && !play->startsAnew.empty())
        GTEST_SKIP() << play->startsAnew;
    Kelvo::Test::ExpectSameTraceAsStraight(
        run, [this, play](EPlayRun each) { return Run(*play, each); }, [this] { Restart(); });
}

TEST_P(BoardPlayTest, EndsAsTheStraightPlayDoes)
{
    RunPlay();
}

INSTANTIATE_TEST_SUITE_P(Minigames, BoardPlayTest,
                         ::testing::Combine(::testing::ValuesIn(BoardPlays()),
                                            ::testing::Values(EPlayRun::Straight, EPlayRun::Saved,
                                                              EPlayRun::Pivoted, EPlayRun::Reentered),
                                            ::testing::Values(ERoomRoad::StopsOnLeave)),
                         BoardPlayName);

// The project's own road: the room only starts the minigame, so a save keeps
// it active and the load's entry starts nothing again.
INSTANTIATE_TEST_SUITE_P(OnlyStarted, BoardPlayTest,
                         ::testing::Combine(::testing::ValuesIn(BoardPlays()),
                                            ::testing::Values(EPlayRun::Saved, EPlayRun::Pivoted,
                                                              EPlayRun::Reentered),
                                            ::testing::Values(ERoomRoad::OnlyStarts)),
                         BoardPlayName);

} // namespace Kelvo::test
