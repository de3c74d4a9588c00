#include "tests/minigames/framework/DrawnBoards.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "game/objects/GameObject.h"
#include "game/objects/LogicObject.h"
#include "tests/support/CaughtFailures.h"
#include "widgets/Widget.h"

#include <rapidcheck/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>

namespace Kelvo::test {

using Kelvo::Test::SPlayBreaks;
using Kelvo::Test::SPlayRecord;
using Kelvo::Test::SPlayStep;

namespace {

// The fixture's screen; pieces stay a margin inside it.
const vec2 kScreen{1024.0f, 768.0f};
constexpr float kScreenMargin = 4.0f;
// The levels' size: what a centred pivot turns about.
const vec2 kLevelSize{400.0f, 300.0f};
// Objects of the fixture that take input, drawn over the board's scene.
const char* const kFixtureObjects[] = {"Scene.Room", "Scene.Game"};
// Frames a skip may take to finish its board.
constexpr int kSkipFrames = 600;
// Frames the finished board is played on after its entry again.
constexpr int kFramesAfterTheEnd = 90;

std::string FinishedAnswer(bool finished)
{
    return finished ? "finished" : "playing";
}

// Fails the property with the message when there is one.
void FailOn(const std::string& message)
{
    if (!message.empty())
        RC_FAIL(message);
}

// The answers after each step against the oracle's finished flags.
std::string CompareWithOracle(const std::vector<std::string>& answers, const std::vector<bool>& finished)
{
    if (answers.size() != finished.size())
        return std::to_string(answers.size()) + " steps played of " + std::to_string(finished.size());
    for (size_t index = 0; index < answers.size(); ++index)
        if (!answers[index].starts_with(FinishedAnswer(finished[index]) + " "))
            return "after step " + std::to_string(index) + " the board is " + answers[index] + ", the oracle says " +
                   FinishedAnswer(finished[index]);
    return {};
}

// The dotted path of names below the map's root.
std::string PathOf(const std::shared_ptr<CHierarchyObject>& object, const std::shared_ptr<CHierarchyObject>& root)
{
    std::string path;
    for (auto at = object; at && at != root; at = at->GetParent())
        path = path.empty() ? at->GetName() : at->GetName() + "." + path;
    return path;
}

// Breaks at a frame a class does not yet go through, each with the fault it
// shows there: the property's name (the class's), the break, the fault.
struct SBreakLeftOut
{
    const char* board;
    Kelvo::Test::EFrameBreak kind;
    const char* fault;
};

const std::vector<SBreakLeftOut>& BreaksLeftOut()
{
    static const std::vector<SBreakLeftOut> rows = {
    };
    return rows;
}

// Boards not yet played on the road where the room only starts the
// minigame, with the fault a save while it is active shows.
const std::vector<std::pair<std::string, std::string>>& OnlyStartedLeftOut()
{
    static const std::vector<std::pair<std::string, std::string>> rows = {
    };
    return rows;
}

// Boards whose state goes on changing after the win by design, with why:
// the check after the end looks only at the events they raise.
const std::vector<std::pair<std::string, std::string>>& MovesAfterTheEnd()
{
    static const std::vector<std::pair<std::string, std::string>> rows = {
        {"GearsOnPins", "the motor turns the solved train on, as the straight play's does"},
    };
    return rows;
}

bool Listed(const std::vector<std::pair<std::string, std::string>>& rows, const std::string& board)
{
    return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.first == board; });
}

// The running property's name: its class's board.
std::string RunningBoard()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? info->name() : std::string();
}

// The events of the minigame's own (its action lists), not those every
// object of a room raises as the room is entered and left.
std::vector<std::string> EventNames(const CHierarchyObject& object)
{
    std::vector<std::string> names;
    const auto type = object.GetTypeInfo();
    for (int index = 0; type && index < type->GetFieldCount(); ++index) {
        auto field = type->GetFieldAt(index);
        if (!field || !(field->GetFlags() & FIELD_FLAG_EVENT))
            continue;
        const std::string& full = field->GetFullName();
        if (!CGameObject::GetStaticTypeInfo()->FindFieldByFullName(full) &&
            !CLogicObject::GetStaticTypeInfo()->FindFieldByFullName(full))
            names.push_back(field->GetName());
    }
    return names;
}

// The objects at the path and below it.
Kelvo::Test::SWholeState Below(Kelvo::Test::SWholeState state, const std::string& path)
{
    std::erase_if(state.objects, [&](const Kelvo::Test::SObjectState& object) {
        return !(object.path == path || object.path.starts_with(path + "."));
    });
    return state;
}

} // namespace

DrawnBoardTest::~DrawnBoardTest()
{
    if (m_SetUp)
        DrawnBoardTest::TearDown();
}

void DrawnBoardTest::SetUp()
{
    SetUpTestSuite();
    BoardPlayTest::SetUp();
    m_SetUp = true;
    // A piece carried as the cursor is in the hand as an item is: a save or
    // a leave puts it back, and the player's next click takes it again.
    Kelvo::Test::SetCarriedInHand([this] {
        std::shared_ptr<CBaseMinigame> board = m_Map ? Board() : nullptr;
        return board && board->IsCustomCursorShown();
    });
}

void DrawnBoardTest::TearDown()
{
    Kelvo::Test::SetCarriedInHand({});
    m_SetUp = false;
    BoardPlayTest::TearDown();
    m_Board = nullptr;
    if (std::exchange(m_ServicesInstalled, false))
        MeskServices().m_LocaleSystem.reset();
}

void DrawnBoardTest::InstallServices()
{
    if (m_Board && m_Board->services) {
        m_Board->services();
        m_ServicesInstalled = true;
    }
}

void DrawnBoardTest::AfterBreak()
{
    InstallServices();
    if (m_Board && m_Board->settleAfterBreak)
        m_Board->settleAfterBreak(*this);
}

void DrawnBoardTest::SaveAndResume()
{
    BoardPlayTest::SaveAndResume();
    AfterBreak();
}

void DrawnBoardTest::LeaveAndEnter()
{
    // The entry's frame takes none of the play's time, as after a save: what
    // runs by the clock (a pan, a glide) goes on where the straight play's does.
    BoardPlayTest::LeaveAndEnter();
    AfterBreak();
}

void DrawnBoardTest::HideAndShow()
{
    // The nearest of its parents that can be hidden, else the board itself.
    auto board = m_Map->FindObjectByPath(m_BoardPath);
    ASSERT_TRUE(board) << m_BoardPath;
    std::shared_ptr<CHierarchyObject> holder = board;
    for (auto parent = board->GetParent(); parent; parent = parent->GetParent())
        if (parent->FindProperty("Visible", "")) {
            holder = parent;
            break;
        }
    // The break's frames take none of the play's time, as a load's entry.
    Kelvo::Test::HideAndShowThroughVisible(*holder, [this] { Frame(0.0f); });
}

void DrawnBoardTest::SkipPlay()
{
    auto minigame = Board();
    ASSERT_TRUE(minigame);
    minigame->RequestSkip();
    for (int frame = 0; frame < kSkipFrames && !minigame->IsFinished(); ++frame)
        Frame();
}

std::string DrawnBoardTest::QuietAfterTheEnd()
{
    auto minigame = Board();
    if (!minigame || !minigame->IsFinished())
        return {};
    const std::vector<std::string> events = EventNames(*minigame);
    ListActions(minigame, events);
    m_Map->FinishAnimations(2);
    const Kelvo::Test::SWholeState before = Below(Kelvo::Test::TakeWholeState(*m_Map), m_BoardPath);
    const size_t logged = MinigameLog().size();
    LeaveAndEnter();
    Frames(kFramesAfterTheEnd);
    m_Map->FinishAnimations(2);
    std::string raised;
    const Log& log = MinigameLog();
    for (size_t index = logged; index < log.size(); ++index)
        if (std::find(events.begin(), events.end(), log[index]) != events.end())
            raised += " " + log[index];
    if (!raised.empty())
        return "the finished board, entered again and played on, raises" + raised;
    if (Listed(MovesAfterTheEnd(), Running()))
        return {};
    const Kelvo::Test::SWholeState after = Below(Kelvo::Test::TakeWholeState(*m_Map), m_BoardPath);
    if (const std::string difference = Kelvo::Test::DescribeWholeDifference(before, after); !difference.empty())
        return "the finished board, entered again and played on, changes:" + difference;
    return {};
}

std::shared_ptr<CBaseMinigame> DrawnBoardTest::Board() const
{
    return std::dynamic_pointer_cast<CBaseMinigame>(m_Map->FindObjectByPath(m_MinigamePath));
}

SPlayStep DrawnBoardTest::ClickPiece(const std::string& piece)
{
    const std::string path = PiecePath(piece);
    return {"click " + piece, [this, path] { ClickOn(path); }};
}

bool DrawnBoardTest::Build(const SDrawnBoard& board)
{
    Restart();
    m_Board = &board;
    auto parent = Kelvo::Test::MakeDrawnParents(*m_Map, m_Scene, board.parents, kLevelSize);
    RC_ASSERT(parent != nullptr);
    board.build(*this, parent);
    auto built = std::dynamic_pointer_cast<CHierarchyObject2D>(parent->FindChild("Board"));
    RC_ASSERT(built != nullptr);
    Kelvo::Test::PlaceDrawnBoard(*built, board.parents, kScreen * 0.5f);
    m_BoardPath = PathOf(built, m_Map->GetRoot());
    m_MinigamePath = board.minigame.empty() ? m_BoardPath : PiecePath(board.minigame);
    if (!PiecesOnScreen(board))
        return false;
    InstallServices();
    EnterAsStored(board.seed);
    // The entry's set-up may move a piece (a scramble, a laid-out row).
    return PiecesOnScreen(board);
}

bool DrawnBoardTest::PiecesOnScreen(const SDrawnBoard& board) const
{
    std::vector<vec2> middles{Centre(m_BoardPath)};
    for (const std::string& piece : board.pieces)
        middles.push_back(Centre(PiecePath(piece)));
    for (const vec2& spot : board.spots)
        middles.push_back(Point(m_BoardPath, spot));
    for (const auto& [piece, spot] : board.pieceSpots)
        middles.push_back(Point(PiecePath(piece), spot));
    return InReach(middles);
}

bool DrawnBoardTest::InReach(const std::vector<vec2>& points) const
{
    if (!Kelvo::Test::AllOnScreen(points, kScreen, kScreenMargin))
        return false;
    // The fixture's own objects stand over the screen's upper left corner,
    // the room above the board: a point drawn under them takes no click.
    for (const char* path : kFixtureObjects)
        if (auto widget = std::dynamic_pointer_cast<CWidget>(m_Map->FindObjectByPath(path)))
            for (const vec2& point : points)
                if (widget->HitTest(point.x, point.y))
                    return false;
    return true;
}

std::string DrawnBoardTest::Answer() const
{
    auto board = Board();
    return FinishedAnswer(board && board->IsFinished()) + " raised " +
           std::to_string(MinigameLogOf("OnFinished").size());
}

SPlayRecord DrawnBoardTest::Play(const SDrawnBoard& board, const SDrawnSteps& steps, const SPlayBreaks& breaks,
                                 int wholeFrom, std::string* afterTheEnd)
{
    SPlayRecord record;
    const std::string failures = Kelvo::Test::CatchTestFailures([&] {
        RC_PRE(Build(board));
        record = Kelvo::Test::RecordPlay(*this, steps.steps, breaks, [this] { return Answer(); }, wholeFrom);
        if (afterTheEnd)
            *afterTheEnd = QuietAfterTheEnd();
    });
    FailOn(failures);
    return record;
}

void DrawnBoardTest::CheckBrokenAtAFrame(const SDrawnBoard& board, const SDrawnSteps& winning,
                                         const SPlayRecord& straight,
                                         const std::vector<Kelvo::Test::SLeftOutItem>& mayDiffer)
{
    using Kelvo::Test::EFrameBreak;
    std::vector<EFrameBreak> kinds{EFrameBreak::Save, EFrameBreak::HideAndShow};
    if (board.startsAnew.empty())
        kinds.push_back(EFrameBreak::Reenter);
    if (board.skipFinishes)
        kinds.push_back(EFrameBreak::Skip);
    const std::string running = Running();
    for (const SBreakLeftOut& row : BreaksLeftOut())
        if (running == row.board)
            std::erase(kinds, row.kind);
    std::vector<std::string> names;
    for (const EFrameBreak each : kinds)
        names.push_back(Kelvo::Test::FrameBreakName(each));
    const std::optional<std::string> foundName =
        m_Found && m_Found->kind ? std::optional(std::string(Kelvo::Test::FrameBreakName(*m_Found->kind)))
                                 : std::nullopt;
    const std::string name = Drawn(foundName, rc::gen::elementOf(names), "the break");
    const EFrameBreak kind = foundName ? *m_Found->kind
                                       : kinds[static_cast<size_t>(std::find(names.begin(), names.end(), name) -
                                                                   names.begin())];
    // Inside what runs as often as at rest, where anything runs; the frame
    // past the last is the break after the win.
    // A frame at rest inside a gesture lies between the pointer's move onto
    // a piece and its press: the press would meet a map just loaded or
    // entered that never saw the pointer arrive, which no moving hand does.
    // A move that only draws (reports itself busy to nobody) is a move as
    // well: in a wait it is the board's own.
    std::vector<int> busy = Kelvo::Test::BreakableFrames(straight.frames, true);
    std::vector<int> frames = Kelvo::Test::BreakableFrames(straight.frames, false);
    const auto atRestInAGesture = [&](int frame) {
        const Kelvo::Test::SFrameMoment& moment = straight.frames[static_cast<size_t>(frame - 1)];
        return !moment.busy && !moment.inWait;
    };
    std::erase_if(busy, atRestInAGesture);
    std::erase_if(frames, atRestInAGesture);
    const int played = static_cast<int>(straight.frames.size());
    frames.push_back(played + 1);
    const bool inAMove = !busy.empty() && Drawn(m_Found ? m_Found->inAMove : std::nullopt,
                                                rc::gen::arbitrary<bool>(), "inside a move");
    const std::vector<int>& from = inAMove ? busy : frames;
    const size_t at = Drawn(m_Found ? m_Found->frame : std::nullopt, rc::gen::inRange<size_t>(0, from.size()),
                            "the break's frame among those drawn from");
    if (at >= from.size())
        RC_FAIL("the break's frame " + std::to_string(at) + " is past the " + std::to_string(from.size()) +
                " drawn from");
    const int frame = from[at];
    const int steps = static_cast<int>(winning.steps.size());
    const Kelvo::Test::SFrameMoment moment =
        frame > played ? Kelvo::Test::SFrameMoment{steps} : straight.frames[static_cast<size_t>(frame - 1)];
    RC_TAG(RoomRoadName(m_Road), name, Kelvo::Test::MomentName(moment, steps));
    const std::string where = std::string("a ") + name + " at frame " + std::to_string(frame) + " of " +
                              std::to_string(played) + ", " + Kelvo::Test::MomentName(moment, steps) +
                              (moment.step < steps ? " of step " + std::to_string(moment.step) : std::string());

    const int wholeFrom = std::clamp(moment.step, 0, std::max(steps - 1, 0));
    // A skip is held against a skip at the same frame of what was settled first.
    SPlayRecord reference = straight;
    if (kind == EFrameBreak::Skip)
        reference = Play(board, winning, {-1, -1, {EFrameBreak::SettleAndSkip, frame}}, wholeFrom);
    std::string afterTheEnd;
    SPlayRecord varied = Play(board, winning, {-1, -1, {kind, frame}}, wholeFrom, &afterTheEnd);
    if (varied.brokeAt != std::min(frame, played))
        RC_FAIL(where + ": the break landed at frame " + std::to_string(varied.brokeAt));
    // A step that ends while something still runs in either play is compared
    // at the next rest: a break settles what runs, where the other goes on.
    for (size_t index = 0; index < varied.whole.size() && index < reference.whole.size(); ++index)
        if ((Kelvo::Test::IsTakenBusy(varied.whole[index]) || Kelvo::Test::IsTakenBusy(reference.whole[index])) &&
            index < varied.reach.size() && index < reference.reach.size()) {
            varied.reach[index] = reference.reach[index];
            varied.answers[index] = reference.answers[index];
        }
    if (const std::string difference = Kelvo::Test::CompareRecords(reference, varied, mayDiffer); !difference.empty())
        RC_FAIL(where + ", then " + difference);
    if (!afterTheEnd.empty())
        RC_FAIL(where + ": " + afterTheEnd);
}

std::string DrawnBoardTest::Running() const
{
    return m_Found ? m_Found->property : RunningBoard();
}

template <typename T>
T DrawnBoardTest::Drawn(const std::optional<T>& found, rc::Gen<T> gen, const std::string& name) const
{
    return found ? *rc::gen::just(*found).as(name) : *std::move(gen).as(name);
}

void DrawnBoardTest::CheckFound(const SDrawnBoard& board, const SFoundDraws& draws)
{
    // One case, as the property runs it, the seed fixed for what stays drawn.
    m_Found = &draws;
    rc::detail::TestParams params;
    params.seed = 1;
    params.maxSuccess = 1;
    params.disableShrinking = true;
    rc::detail::TestMetadata metadata;
    metadata.id = draws.property;
    metadata.description = metadata.id;
    const rc::detail::TestResult result =
        rc::detail::checkTestable([&] { CheckBoard(board); }, metadata, params);
    m_Found = nullptr;
    if (!result.template is<rc::detail::SuccessResult>()) {
        std::ostringstream shown;
        rc::detail::printResultMessage(result, shown);
        ADD_FAILURE() << shown.str();
    }
}

void DrawnBoardTest::CheckBoard(const SDrawnBoard& board)
{
    const bool onlyStarts = !Listed(OnlyStartedLeftOut(), Running()) &&
                            Drawn(m_Found ? m_Found->onlyStarts : std::nullopt, rc::gen::arbitrary<bool>(),
                                  "the room only starts the minigame");
    m_Road = onlyStarts ? ERoomRoad::OnlyStarts : ERoomRoad::StopsOnLeave;
    // The plays are made on the entered board, whose paths they name.
    SDrawnSteps winning;
    FailOn(Kelvo::Test::CatchTestFailures([&] {
        RC_PRE(Build(board));
        // What a failure shows of the parents: the chain as the entered map
        // holds it, which a replay builds again.
        if (auto built = std::dynamic_pointer_cast<CHierarchyObject2D>(m_Map->FindObjectByPath(m_BoardPath))) {
            std::ostringstream shown;
            showValue(Kelvo::Test::ReadDrawnParents(*built), shown);
            RC_LOG() << "built under " << shown.str() << "\n";
        }
        winning = board.winning(*this);
    }));
    const int count = static_cast<int>(winning.steps.size());
    bool turned = false;
    for (const auto& level : board.parents.levels)
        turned = turned || level.angle != 0.0f;
    // The run's figures are where the break at a frame landed; how deep the
    // parents were and whether any turned goes to the failure's log.
    RC_LOG() << board.parents.levels.size() << " levels, " << (turned ? "turned" : "unturned") << "\n";

    SPlayBreaks breaks;
    if (count > 0) {
        breaks.saveAfter =
            Drawn(m_Found ? m_Found->saveAfter : std::nullopt, rc::gen::inRange(0, count), "save after step");
        if (board.startsAnew.empty())
            breaks.reenterAfter = Drawn(m_Found ? m_Found->reenterAfter : std::nullopt, rc::gen::inRange(0, count),
                                        "leave and enter after step");
    }
    // Before the varied play's first break the two plays are one.
    const int firstBreak = std::max(0, breaks.saveAfter < 0 || breaks.reenterAfter < 0
                                           ? std::max(breaks.saveAfter, breaks.reenterAfter)
                                           : std::min(breaks.saveAfter, breaks.reenterAfter));
    // The break at a frame may land in any step: the straight play's whole
    // state is taken after every one.
    const SPlayRecord straight = Play(board, winning, {}, 0);
    FailOn(CompareWithOracle(straight.answers, winning.finished));
    if (count > 0 && straight.answers.back() != "finished raised 1")
        RC_FAIL("the winning play ends " + straight.answers.back());

    const SPlayRecord varied = Play(board, winning, breaks, firstBreak);
    // The class's list names paths below the board, wherever the parents put it.
    std::vector<Kelvo::Test::SLeftOutItem> mayDiffer = board.mayDiffer;
    for (Kelvo::Test::SLeftOutItem& item : mayDiffer)
        item.path = item.path.empty() ? m_BoardPath : PiecePath(item.path);
    FailOn(Kelvo::Test::CompareRecords(straight, varied, mayDiffer));
    if (count > 0)
        CheckBrokenAtAFrame(board, winning, straight, mayDiffer);

    FailOn(Kelvo::Test::CatchTestFailures([&] {
        RC_PRE(Build(board));
        const SDrawnSteps random = board.random(*this);
        const SPlayRecord record = Kelvo::Test::RecordPlay(*this, random.steps, {}, [this] { return Answer(); });
        FailOn(CompareWithOracle(record.answers, random.finished));
        auto minigame = Board();
        RC_ASSERT(minigame != nullptr);
        minigame->RequestSkip();
        for (int frame = 0; frame < kSkipFrames && !minigame->IsFinished(); ++frame)
            Frame();
        const bool expected =
            board.skipFinishes || (random.finished.empty() ? random.finishedBefore : random.finished.back());
        if (minigame->IsFinished() != expected)
            RC_FAIL("after the random play and a skip the board is " + Answer());
    }));
}

} // namespace Kelvo::test
