#include "tests/minigames/framework/DrawnBoards.h"

#include "core/engine/interface/MeskServices.h"
#include "tests/support/CaughtFailures.h"
#include "widgets/Widget.h"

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
}

void DrawnBoardTest::TearDown()
{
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
                                 int wholeFrom)
{
    SPlayRecord record;
    const std::string failures = Kelvo::Test::CatchTestFailures([&] {
        RC_PRE(Build(board));
        record = Kelvo::Test::RecordPlay(*this, steps.steps, breaks, [this] { return Answer(); }, wholeFrom);
    });
    FailOn(failures);
    return record;
}

void DrawnBoardTest::CheckBoard(const SDrawnBoard& board)
{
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
    // The run's figures: how deep the parents were and whether any turned.
    RC_TAG(static_cast<int>(board.parents.levels.size()), turned ? "turned" : "unturned");

    SPlayBreaks breaks;
    if (count > 0) {
        breaks.saveAfter = *rc::gen::inRange(0, count).as("save after step");
        if (board.startsAnew.empty())
            breaks.reenterAfter = *rc::gen::inRange(0, count).as("leave and enter after step");
    }
    // Before the varied play's first break the two plays are one.
    const int firstBreak = std::max(0, breaks.saveAfter < 0 || breaks.reenterAfter < 0
                                           ? std::max(breaks.saveAfter, breaks.reenterAfter)
                                           : std::min(breaks.saveAfter, breaks.reenterAfter));
    const SPlayRecord straight = Play(board, winning, {}, firstBreak);
    FailOn(CompareWithOracle(straight.answers, winning.finished));
    if (count > 0 && straight.answers.back() != "finished raised 1")
        RC_FAIL("the winning play ends " + straight.answers.back());

    const SPlayRecord varied = Play(board, winning, breaks, firstBreak);
    // The class's list names paths below the board, wherever the parents put it.
    std::vector<Kelvo::Test::SLeftOutItem> mayDiffer = board.mayDiffer;
    for (Kelvo::Test::SLeftOutItem& item : mayDiffer)
        item.path = item.path.empty() ? m_BoardPath : PiecePath(item.path);
    FailOn(Kelvo::Test::CompareRecords(straight, varied, mayDiffer));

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
