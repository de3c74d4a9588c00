#include "tests/minigames/framework/BoardPlays.h"

#include "core/base/Random.h"
#include "logic/actions/CallActions.h"

namespace Kelvo::test {

using Kelvo::Test::EPlayRun;
using Kelvo::Test::SMapState;
using Kelvo::Test::SPlayStep;

namespace {

// Where the pivoted run moves its centred objects: off the corner's grid.
const vec2 kPivotedOffset{37.0f, 23.0f};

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
    return std::get<0>(info.param)->name + "_" + Kelvo::Test::PlayRunName(std::get<1>(info.param));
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
    m_Library.reset();
    SaveAndLoad();
    m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
    Log& log = MinigameLog();
    log.insert(log.begin(), before.begin(), before.end());
    if (m_Play && m_Play->services)
        m_Play->services();
    Enter();
}

void BoardPlayTest::LeaveAndEnter()
{
    Kelvo::Test::LeaveForSwitchAndStart(*m_Map);
    Enter();
}

void BoardPlayTest::EnterAsStored(uint32_t seed)
{
    m_Library.reset();
    Reload(Kelvo::Test::EMapForm::Source);
    m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
    if (m_Play && m_Play->services)
        m_Play->services();
    SeedRandom(seed);
    Enter();
}

SMapState BoardPlayTest::Run(const SBoardPlay& play, EPlayRun run)
{
    SCOPED_TRACE(std::string(Kelvo::Test::PlayRunName(run)) + " run of " + play.name);
    m_Play = &play;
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
    Kelvo::Test::RunPlaySteps(*this, play.steps(*this), run, play.stepsPerSave);
    if (::testing::Test::HasFatalFailure())
        return {};
    play.won(*this);
    return Kelvo::Test::TakeMapState(*m_Map);
}

void BoardPlayTest::RunPlay()
{
    const auto& [play, run] = GetParam();
    if (run == EPlayRun::Reentered && !play->startsAnew.empty())
        GTEST_SKIP() << play->startsAnew;
    Kelvo::Test::ExpectEndsAsStraight(
        run, [this, play](EPlayRun each) { return Run(*play, each); }, [this] { Restart(); });
}

TEST_P(BoardPlayTest, EndsAsTheStraightPlayDoes)
{
    RunPlay();
}

INSTANTIATE_TEST_SUITE_P(Minigames, BoardPlayTest,
                         ::testing::Combine(::testing::ValuesIn(BoardPlays()),
                                            ::testing::Values(EPlayRun::Straight, EPlayRun::Saved,
                                                              EPlayRun::Pivoted, EPlayRun::Reentered)),
                         BoardPlayName);

} // namespace Kelvo::test
