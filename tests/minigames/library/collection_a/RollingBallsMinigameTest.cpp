// The rolling balls: the board text generates walls, balls and finish
// points, a selected ball shows arrows on its free neighbouring cells, an
// arrow rolls it to the nearest blocker or the edge, and covering every
// finish point with a ball of its pattern finishes the minigame.
#include "minigames/library/collection_a/RollingBallsMinigame.h"

#include "core/reflection/Property.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/ReflectedCalls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kRollFrame = 1.0f / 60.0f;

TEST(RollingBallsText, TypedLineBreaksSplitTheBoardIntoRows)
{
    EXPECT_EQ(CRollingBallsMinigame::SplitBoardLines("#\\n#"), (std::vector<std::string>{"#", "#"}));
    EXPECT_EQ(CRollingBallsMinigame::SplitBoardLines("#@\n._"), (std::vector<std::string>{"#@", "._"}));
    EXPECT_EQ(CRollingBallsMinigame::SplitBoardLines("a\\\\nb"), (std::vector<std::string>{"a\\nb"}))
        << "two backslashes are one";
    EXPECT_TRUE(CRollingBallsMinigame::SplitBoardLines("").empty());
}

class RollingBalls : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Board = Make<CRollingBallsMinigame>("Board", m_Scene);
        ASSERT_TRUE(m_Board);
        ListActions(m_Board, {"OnFinished"});
    }
    void Describe(const std::string& text)
    {
        SetLibraryField(m_Board, "Board description", text);
        m_Board->OnPropertyChanged(m_Board->FindProperty("Board description", "")->GetField());
    }
    template <class T>
    std::shared_ptr<T> Piece(const std::string& name) const
    {
        for (const char* group : {"Obstacles", "FinishPoints", "Balls", "MoveButtons"})
            if (std::shared_ptr<CHierarchyObject> box = m_Board->FindChild(group))
                if (auto found = std::dynamic_pointer_cast<T>(box->FindChild(name)))
                    return found;
        return nullptr;
    }
    std::shared_ptr<CRBMoveButton> Button(const std::string& direction) const
    {
        return Piece<CRBMoveButton>("MoveButton_" + direction);
    }
    std::vector<std::string> ShownButtons() const
    {
        std::vector<std::string> shown;
        for (const char* direction : {"Up", "Down", "Left", "Right"})
            if (Button(direction)->IsVisibleInTree())
                shown.push_back(direction);
        return shown;
    }
    void Start()
    {
        m_Board->StartMinigame();
        ASSERT_TRUE(m_Board->IsActive());
        TakeMinigameLog();
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kRollFrame)
            m_Map->Update(kRollFrame);
    }
    using MinigamePlayTest::Click;
    static void Click(const std::shared_ptr<CWidget>& widget) { widget->OnClick(CLICK_LEFT, vec2()); }

    std::shared_ptr<CRollingBallsMinigame> m_Board;
};

TEST_F(RollingBalls, OneLineGivesItsObjectsNamedByTheirRunningNumber)
{
    Describe("#@._");
    EXPECT_EQ(m_Board->GetBoardWidth(), 4u);
    EXPECT_EQ(m_Board->GetBoardHeight(), 1u);
    auto wall = Piece<CRBObstacle>("Obstacle1");
    auto ball = Piece<CRBBall>("Ball2");
    auto finish = Piece<CRBFinishPoint>("FinishPoint4");
    ASSERT_TRUE(wall && ball && finish);
    EXPECT_TRUE(wall->IsOn(0, 0));
    EXPECT_TRUE(ball->IsOn(1, 0));
    EXPECT_EQ(ball->GetStartX(), 1);
    EXPECT_EQ(ball->GetStartY(), 0);
    EXPECT_TRUE(finish->IsOn(3, 0));
    EXPECT_EQ(ball->GetPosition(), vec2(30.0f, 0.0f));
    EXPECT_EQ(ball->GetWidth(), 30.0f);
    for (const char* direction : {"Up", "Down", "Left", "Right"})
        EXPECT_FALSE(Button(direction)->IsVisibleInTree()) << direction;
    EXPECT_EQ(Button("Right")->GetButtonType(), 3);
}

TEST_F(RollingBalls, ANewTextReplacesTheBoardAndANarrowerOneKeepsTheWidth)
{
    Describe("#@._");
    Describe("#\\n#");
    EXPECT_EQ(m_Board->GetBoardHeight(), 2u);
    EXPECT_EQ(m_Board->GetBoardWidth(), 4u) << "generation never narrows the board";
    EXPECT_TRUE(Piece<CRBObstacle>("Obstacle1"));
    EXPECT_TRUE(Piece<CRBObstacle>("Obstacle2")) << "the count runs on across lines";
    EXPECT_FALSE(Piece<CRBBall>("Ball2"));
    int groups = 0;
    for (int i = 0; i < m_Board->GetChildCount(); ++i)
        groups += m_Board->GetChild(i)->GetName() == "Balls" ? 1 : 0;
    EXPECT_EQ(groups, 1) << "the old groups leave";
}

TEST_F(RollingBalls, AClickedBallRollsOntoTheFinishPointAndFinishesOnce)
{
    Describe("#@._");
    SetLibraryField(m_Board, "Object size", "30");
    SetLibraryField(m_Board, "Ball speed", "100");
    Start();
    auto ball = Piece<CRBBall>("Ball2");
    SetLibraryField(ball, "Pattern", "red");
    SetLibraryField(Piece<CRBFinishPoint>("FinishPoint4"), "Correct Pattern", "red");
    Click(ball);
    EXPECT_EQ(m_Board->GetSelectedBall(), ball);
    EXPECT_EQ(ShownButtons(), std::vector<std::string>{"Right"});
    EXPECT_EQ(Button("Right")->GetPosition(), vec2(60.0f, 0.0f));

    Click(Button("Right"));
    EXPECT_TRUE(m_Board->IsRolling());
    EXPECT_TRUE(ShownButtons().empty());
    Run(0.55f);
    EXPECT_FALSE(m_Board->IsFinished()) << "60 pixels at 100 a second take 0.6 s";
    Run(0.05f + kRollFrame);
    EXPECT_TRUE(ball->IsOn(3, 0));
    EXPECT_EQ(ball->GetPosition(), vec2(90.0f, 0.0f));
    EXPECT_FALSE(m_Board->IsRolling());
    EXPECT_TRUE(m_Board->IsFinished());
    Run(0.1f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(RollingBalls, ResetBoardPutsTheBallBackOnItsStartCell)
{
    Describe("#@.._");
    Start();
    auto ball = Piece<CRBBall>("Ball2");
    SetLibraryField(ball, "Pattern", "a");
    Click(ball);
    Click(Button("Right"));
    Run(0.3f);
    ASSERT_TRUE(Kelvo::Test::CallByName(m_Board, "ResetBoard"));
    EXPECT_TRUE(ball->IsOn(1, 0));
    EXPECT_EQ(ball->GetPosition(), vec2(30.0f, 0.0f));
    EXPECT_FALSE(ball->IsFlying());
    EXPECT_FALSE(m_Board->IsRolling());
    EXPECT_FALSE(m_Board->GetSelectedBall());
    EXPECT_TRUE(ShownButtons().empty());
}

TEST_F(RollingBalls, BallsStopAtWallsBallsAndEdgesAndRollOverFinishPoints)
{
    // Row 0: "@._.@#." - row 1: "....@.." - row 2: "#......".
    Describe("@._.@#.\\n....@..\\n#......");
    Start();
    struct SCase
    {
        const char* what;
        int x, y, type, endX, endY;
    };
    const std::vector<SCase> cases = {
        {"right over the finish point to the next ball", 0, 0, 3, 3, 0},
        {"right into the wall", 4, 0, 3, 4, 0},
        {"left to the edge", 4, 1, 2, 0, 1},
        {"down to the edge", 4, 1, 1, 4, 2},
        {"up to the ball above", 4, 1, 0, 4, 1},
        {"down from the top onto the wall", 0, 0, 1, 0, 1},
        {"an unknown type stays", 0, 0, 7, 0, 0},
    };
    for (const SCase& c : cases) {
        int x = -1;
        int y = -1;
        m_Board->FindDestination(c.x, c.y, c.type, x, y);
        EXPECT_EQ(x, c.endX) << c.what;
        EXPECT_EQ(y, c.endY) << c.what;
    }
    EXPECT_FALSE(m_Board->IsCellFree(5, 0)) << "wall";
    EXPECT_FALSE(m_Board->IsCellFree(4, 0)) << "ball";
    EXPECT_TRUE(m_Board->IsCellFree(2, 0)) << "finish points do not occupy";
    EXPECT_FALSE(m_Board->IsCellFree(7, 0));
    EXPECT_FALSE(m_Board->IsCellFree(0, -1));
}

TEST_F(RollingBalls, ACornerBallShowsOnlyFreeNeighboursAndAReclickDeselects)
{
    Describe("@.\\n#.");
    Start();
    auto ball = Piece<CRBBall>("Ball1");
    Click(ball);
    EXPECT_EQ(ShownButtons(), std::vector<std::string>{"Right"});
    Click(ball);
    EXPECT_FALSE(m_Board->GetSelectedBall());
    EXPECT_TRUE(ShownButtons().empty());
}

TEST_F(RollingBalls, ARollThatCannotStartLandsAtOnce)
{
    struct SCase
    {
        const char* what;
        const char* board;
        const char* speed;
        const char* button;
        int type;
        const char* finish;
    };
    // Each board keeps an uncovered finish point, so a landing does not finish.
    const std::vector<SCase> cases = {
        {"no distance", "@#_", "100", "Right", 3, "FinishPoint3"},
        {"no speed", "@.._", "0", "Right", 3, "FinishPoint4"},
        {"a type outside the four", "@.._", "100", "Right", 9, "FinishPoint4"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        m_Board = Make<CRollingBallsMinigame>("Board", m_Scene);
        Describe(c.board);
        SetLibraryField(m_Board, "Ball speed", c.speed);
        SetLibraryField(Piece<CRBFinishPoint>(c.finish), "Correct Pattern", "z");
        Start();
        auto ball = Piece<CRBBall>("Ball1");
        Click(ball);
        ASSERT_EQ(m_Board->GetSelectedBall(), ball);
        Button(c.button)->SetButtonType(c.type);
        Click(Button(c.button));
        EXPECT_FALSE(m_Board->IsRolling());
        EXPECT_FALSE(ball->IsFlying());
        EXPECT_EQ(m_Board->GetSelectedBall(), ball);
        Click(ball);
        EXPECT_FALSE(m_Board->GetSelectedBall()) << "the board still answers";
    }
}

TEST_F(RollingBalls, TwoLikeBallsMustCoverBothPointsAndTheSkipPlacesThemInOrder)
{
    Describe("@@\\n__");
    Start();
    auto first = Piece<CRBBall>("Ball1");
    auto second = Piece<CRBBall>("Ball2");
    for (const auto& ball : {first, second})
        SetLibraryField(ball, "Pattern", "x");
    for (const char* point : {"FinishPoint3", "FinishPoint4"})
        SetLibraryField(Piece<CRBFinishPoint>(point), "Correct Pattern", "x");
    Click(first);
    Click(Button("Down"));
    Run(0.5f);
    EXPECT_TRUE(first->IsOn(0, 1));
    EXPECT_FALSE(m_Board->IsFinished()) << "one point is still open";
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Up", "Right"})) << "finish points do not block";

    m_Board->SkipMinigame();
    EXPECT_EQ(first->GetPosition(), vec2(0.0f, 30.0f));
    EXPECT_EQ(second->GetPosition(), vec2(30.0f, 30.0f));
    EXPECT_TRUE(m_Board->IsFinished());
}

// The board as a player meets it: generated, written and read back, the
// minigame started by entering its room, balls and arrows clicked through
// the input queue, and the game saved and loaded between two rolls: the
// ball taken before the save is still taken after the load, its arrows shown.
TEST_F(RollingBalls, APlayerRollsTheBallHomeAcrossASave)
{
    // Row 0: "#@..." - row 1: "...._".
    Describe("#@...\\n...._");
    // Clear of the room in the scene's corner.
    m_Board->SetPosition({200.0f, 200.0f});
    SetLibraryField(Piece<CRBBall>("Ball2"), "Pattern", "red");
    SetLibraryField(Piece<CRBFinishPoint>("FinishPoint10"), "Correct Pattern", "red");
    WireRoom(m_Board);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    m_Board = Find<CRollingBallsMinigame>("Scene.Board");
    ASSERT_TRUE(m_Board && m_Board->IsActive());

    Click(vec2(245.0f, 215.0f));
    EXPECT_EQ(m_Board->GetSelectedBall(), Piece<CRBBall>("Ball2"));
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Down", "Right"}));
    Click(vec2(245.0f, 245.0f));
    Frames(30);
    EXPECT_TRUE(Piece<CRBBall>("Ball2")->IsOn(1, 1));
    EXPECT_FALSE(m_Board->IsRolling());

    SaveAndLoad();
    Enter();
    m_Board = Find<CRollingBallsMinigame>("Scene.Board");
    ASSERT_TRUE(m_Board && m_Board->IsActive());
    auto ball = Piece<CRBBall>("Ball2");
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->IsOn(1, 1)) << "the cell is kept by the save";
    EXPECT_EQ(ball->GetPosition(), vec2(30.0f, 30.0f));
    EXPECT_EQ(m_Board->GetSelectedBall(), ball) << "still taken, as before the save";
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Up", "Left", "Right"}));
    Click(vec2(275.0f, 245.0f));
    Frames(60);
    EXPECT_TRUE(ball->IsOn(4, 1));
    EXPECT_TRUE(m_Board->IsFinished());
}

// Played as the player meets it: the board typed in the editor, the map
// written and read back, clicks through the input queue, a save between
// two rolls.
class RollingBallsPlay : public MinigamePlayTest
{
protected:
    static constexpr float kCell = 40.0f;
    static constexpr vec2 kBoardAt{100.0f, 100.0f};

    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto board = Make<CRollingBallsMinigame>("Board", m_Scene);
        ASSERT_TRUE(board);
        board->SetPosition(kBoardAt);
        ListActions(board, {"OnFinished"});
        SetLibraryField(board, "Object size", "40");
        SetLibraryField(board, "Ball speed", "200");
        board->FindProperty("Board description", "")->SetString("@..\\n#._");
        WireRoom(board);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Board = Find<CRollingBallsMinigame>("Scene.Board");
        ASSERT_TRUE(m_Board && m_Board->IsActive());
    }
    static vec2 Cell(int x, int y)
    {
        return kBoardAt + vec2((static_cast<float>(x) + 0.5f) * kCell, (static_cast<float>(y) + 0.5f) * kCell);
    }
    std::shared_ptr<CRBBall> Ball() const { return Find<CRBBall>("Scene.Board.Balls.Ball1"); }

    std::shared_ptr<CRollingBallsMinigame> m_Board;
};

TEST_F(RollingBallsPlay, ClickedBallsRollThroughASaveOntoTheFinishPoint)
{
    Click(Cell(0, 0));
    ASSERT_EQ(m_Board->GetSelectedBall(), Ball());
    EXPECT_TRUE(Find<CRBMoveButton>("Scene.Board.MoveButtons.MoveButton_Right")->IsVisibleInTree());
    EXPECT_FALSE(Find<CRBMoveButton>("Scene.Board.MoveButtons.MoveButton_Down")->IsVisibleInTree()) << "a wall";
    Click(Cell(1, 0));
    EXPECT_TRUE(m_Board->IsRolling());
    Frames(30);
    EXPECT_FALSE(m_Board->IsRolling());
    EXPECT_TRUE(Ball()->IsOn(2, 0)) << "over to the edge";

    SaveAndLoad();
    Enter();
    m_Board = Find<CRollingBallsMinigame>("Scene.Board");
    ASSERT_TRUE(m_Board->IsActive());
    EXPECT_TRUE(Ball()->IsOn(2, 0));
    EXPECT_EQ(Ball()->GetPosition(), vec2(2.0f * kCell, 0.0f));
    ASSERT_EQ(m_Board->GetSelectedBall(), Ball()) << "the ball taken before the save";
    EXPECT_TRUE(Find<CRBMoveButton>("Scene.Board.MoveButtons.MoveButton_Down")->IsVisibleInTree());
    EXPECT_FALSE(Find<CRBMoveButton>("Scene.Board.MoveButtons.MoveButton_Right")->IsVisibleInTree()) << "the edge";
    Click(Cell(2, 1));
    Frames(30);
    EXPECT_TRUE(Ball()->IsOn(2, 1));
    EXPECT_TRUE(m_Board->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// A board of two rows in a frame, "#@..." over "...._": the ball taken and
// let go again, rolled down to the edge, then right over the row onto the
// finish point. A roll is the ball's arrow, after the ball's click when it
// is not taken yet.
const bool kRollingBallsPlayed = AddBoardPlay({
    "RollingBalls",
    [](BoardPlayTest& t) {
        auto frame = t.Placed<CWidget>("Frame", t.Scene(), {100.0f, 100.0f}, {400.0f, 300.0f});
        auto board = t.Make<CRollingBallsMinigame>("Board", frame);
        board->SetPosition({60.0f, 40.0f});
        t.ListActions(board, {"OnFinished"});
        SetLibraryField(board, "Object size", "40");
        SetLibraryField(board, "Ball speed", "200");
        board->FindProperty("Board description", "")->SetString("#@...\\n...._");
        board->OnPropertyChanged(board->FindProperty("Board description", "")->GetField());
        SetLibraryField(t.At<CRBBall>("Scene.Frame.Board.Balls.Ball2"), "Pattern", "red");
        SetLibraryField(t.At<CRBFinishPoint>("Scene.Frame.Board.FinishPoints.FinishPoint10"), "Correct Pattern", "red");
        t.WireRoom(board);
    },
    {"Scene.Frame", "Scene.Frame.Board"},
    [](BoardPlayTest& t) {
        const std::string ball = "Scene.Frame.Board.Balls.Ball2";
        auto roll = [&t, ball](const char* direction) {
            return Kelvo::Test::SPlayStep{std::string("roll ") + direction, [&t, ball, direction] {
                                              // A ball stays taken after its roll, through a save or a leave too.
                                              auto board = t.At<CRollingBallsMinigame>("Scene.Frame.Board");
                                              if (board->GetSelectedBall() != t.At<CRBBall>(ball))
                                                  t.ClickOn(ball);
                                              ASSERT_EQ(t.At<CRollingBallsMinigame>("Scene.Frame.Board")->GetSelectedBall(),
                                                        t.At<CRBBall>(ball));
                                              t.ClickOn(std::string("Scene.Frame.Board.MoveButtons.MoveButton_") + direction);
                                          }};
        };
        auto on = [&t, ball](const char* what, int x, int y) {
            return Kelvo::Test::SPlayStep{what, [&t, ball, x, y] {
                                              EXPECT_TRUE(t.At<CRBBall>(ball)->IsOn(x, y));
                                              EXPECT_FALSE(t.At<CRollingBallsMinigame>("Scene.Frame.Board")->IsRolling());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            {"the ball taken and let go",
             [&t, ball] {
                 t.ClickOn(ball);
                 EXPECT_EQ(t.At<CRollingBallsMinigame>("Scene.Frame.Board")->GetSelectedBall(), t.At<CRBBall>(ball));
                 t.ClickOn(ball);
                 EXPECT_FALSE(t.At<CRollingBallsMinigame>("Scene.Frame.Board")->GetSelectedBall());
             }},
            roll("Down"),
            Kelvo::Test::Wait(30, "the roll"),
            on("down at the edge", 1, 1),
            roll("Right"),
            Kelvo::Test::Wait(60, "the roll"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_TRUE(t.At<CRBBall>("Scene.Frame.Board.Balls.Ball2")->IsOn(4, 1));
        EXPECT_TRUE(t.At<CRollingBallsMinigame>("Scene.Frame.Board")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
