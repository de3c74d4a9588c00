#include "tests/minigames/framework/DrawnBoards.h"

#include "tests/support/CaughtFailures.h"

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
    auto parent = Kelvo::Test::MakeDrawnParents(*m_Map, m_Scene, board.parents, kLevelSize);
    RC_ASSERT(parent != nullptr);
    board.build(*this, parent);
    auto built = std::dynamic_pointer_cast<CHierarchyObject2D>(parent->FindChild("Board"));
    RC_ASSERT(built != nullptr);
    Kelvo::Test::PlaceDrawnBoard(*built, board.parents, kScreen * 0.5f);
    m_BoardPath = PathOf(built, m_Map->GetRoot());
    m_MinigamePath = board.minigame.empty() ? m_BoardPath : PiecePath(board.minigame);
    std::vector<vec2> middles{Centre(m_BoardPath)};
    for (const std::string& piece : board.pieces)
        middles.push_back(Centre(PiecePath(piece)));
    if (!Kelvo::Test::AllOnScreen(middles, kScreen, kScreenMargin))
        return false;
    EnterAsStored(board.seed);
    return true;
}

std::string DrawnBoardTest::Answer() const
{
    auto board = Board();
    return FinishedAnswer(board && board->IsFinished()) + " raised " +
           std::to_string(MinigameLogOf("OnFinished").size());
}

SPlayRecord DrawnBoardTest::Play(const SDrawnBoard& board, const SDrawnSteps& steps, const SPlayBreaks& breaks)
{
    SPlayRecord record;
    const std::string failures = Kelvo::Test::CatchTestFailures([&] {
        RC_PRE(Build(board));
        record = Kelvo::Test::RecordPlay(*this, steps.steps, breaks, [this] { return Answer(); });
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
        winning = board.winning(*this);
    }));
    const int count = static_cast<int>(winning.steps.size());
    bool turned = false;
    for (const auto& level : board.parents.levels)
        turned = turned || level.angle != 0.0f;
    // The run's figures: how deep the parents were and whether any turned.
    RC_TAG(static_cast<int>(board.parents.levels.size()), turned ? "turned" : "unturned");

    const SPlayRecord straight = Play(board, winning, {});
    FailOn(CompareWithOracle(straight.answers, winning.finished));
    if (count > 0 && straight.answers.back() != "finished raised 1")
        RC_FAIL("the winning play ends " + straight.answers.back());

    SPlayBreaks breaks;
    if (count > 0) {
        breaks.saveAfter = *rc::gen::inRange(0, count).as("save after step");
        breaks.reenterAfter = *rc::gen::inRange(0, count).as("leave and enter after step");
    }
    const SPlayRecord varied = Play(board, winning, breaks);
    FailOn(Kelvo::Test::CompareRecords(straight, varied));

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
