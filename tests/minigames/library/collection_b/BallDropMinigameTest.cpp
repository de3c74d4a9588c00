// The ball drop: the board text read into rows, balls and buttons; the
// buttons' and drags' row moves within the shift limit; balls falling and
// stacking; the win test and the wrong-ball event; reset and skip.
#include "minigames/library/collection_b/BallDropMinigame.h"

#include "core/base/MathTypes.h"
#include "core/engine/interface/MeskServices.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

TEST(BallDropBoardText, LinesCellsAndBalls)
{
    struct SBoardCase
    {
        const char* text;
        std::vector<std::vector<int32_t>> blocks;
        std::vector<std::vector<int32_t>> balls;
    };
    const SBoardCase cases[] = {
        {"", {}, {}},
        {"#@#", {{1, 0, 1}}, {{1}}},
        {"#\\n#", {{1}, {1}}, {{}, {}}},
        {"#\\\\#", {{1, 1}}, {{}}},
        {"#_\n", {{1, 0}, {}}, {{}, {}}},
        {"\n", {{}, {}}, {{}, {}}},
        {"@\r@x_", {{0, 0, 0}}, {{0, 1}}},
        {"#\\t#", {{1, 1}}, {{}}},
    };
    for (const SBoardCase& c : cases) {
        const std::vector<SBallDropLine> board = ReadBallDropBoard(c.text);
        ASSERT_EQ(board.size(), c.blocks.size()) << c.text;
        for (size_t r = 0; r < board.size(); ++r) {
            EXPECT_EQ(board[r].blocks, c.blocks[r]) << c.text << " row " << r;
            EXPECT_EQ(board[r].balls, c.balls[r]) << c.text << " row " << r;
        }
    }
}

class BallDrop : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MeskServices().m_Renderer = m_DropRenderer;
        m_Board = Make<CBallDropMinigame>("Board", m_Scene);
        ASSERT_TRUE(m_Board);
        SetLibraryField(m_Board, "Block Texture", "block.png");
        SetLibraryField(m_Board, "Edge Block Texture", "edge.png");
        SetLibraryField(m_Board, "Ball Texture", "ball.png");
        SetLibraryField(m_Board, "Button Texture", "arrow.png");
        ListActions(m_Board, {"OnNotProperBallReachedBottomRow", "OnFinished"});
    }
    void TearDown() override
    {
        MeskServices().m_Renderer.reset();
        MinigameTest::TearDown();
    }

    // The lines joined with a typed backslash and n, as the field is edited.
    void Describe(const std::vector<std::string>& lines)
    {
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i)
            text += (i ? "\\n" : "") + lines[i];
        SetLibraryField(m_Board, "Board description", text);
    }
    void Start()
    {
        m_Board->StartMinigame();
        m_Board->OnHierarchyActivated();
        ASSERT_TRUE(m_Board->IsActive());
    }
    // Frames until nothing moves.
    void Settle()
    {
        for (int frame = 0; frame < 600 && m_Board->IsBoardBusy(); ++frame)
            m_Map->Update(1.0f / 60.0f);
        ASSERT_FALSE(m_Board->IsBoardBusy());
    }
    void Frames(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 1.0f / 60.0f)
            m_Map->Update(1.0f / 60.0f);
    }
    template <class T>
    std::shared_ptr<T> Named(const std::string& name) const
    {
        std::shared_ptr<T> found = std::dynamic_pointer_cast<T>(m_Board->FindChild(name));
        for (int i = 0; !found && i < m_Board->GetChildCount(); ++i)
            found = std::dynamic_pointer_cast<T>(m_Board->GetChild(i)->FindChild(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    void Click(const std::string& button)
    {
        if (auto found = Named<CBDControllButton>(button))
            found->OnClick(CLICK_LEFT, vec2{});
    }
    static std::string ImageOf(const std::shared_ptr<IGfxImage2D>& image)
    {
        auto recorded = std::dynamic_pointer_cast<CRecordedDrawable>(image);
        return recorded ? recorded->m_Image : "none";
    }

    std::shared_ptr<CRecordingRenderer> m_DropRenderer = std::make_shared<CRecordingRenderer>();
    std::shared_ptr<CBallDropMinigame> m_Board;
};

TEST_F(BallDrop, TheTextGeneratesRowsBallsAndButtons)
{
    Describe({"#@#", "#_#", "###"});
    std::vector<std::string> groups;
    for (int i = 0; i < m_Board->GetChildCount(); ++i)
        if (m_Board->GetChild(i)->GetClassName() == "CGroup")
            groups.push_back(m_Board->GetChild(i)->GetName());
    EXPECT_EQ(groups, (std::vector<std::string>{"Balls", "Rows", "Buttons"}));

    const std::vector<std::vector<int32_t>> blocks = {{1, 0, 1}, {1, 0, 1}, {1, 1, 1}};
    ASSERT_EQ(m_Board->GetRows().size(), 3u);
    for (int r = 0; r < 3; ++r) {
        auto row = Named<CBDBlocksRow>("Row" + std::to_string(r));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->GetBlocks(), blocks[static_cast<size_t>(r)]);
        EXPECT_EQ(row->GetRowNumber(), r);
        EXPECT_EQ(row->GetMinigame(), m_Board);
        EXPECT_EQ(row->GetPosition(), vec2(0.0f, 40.0f * static_cast<float>(r)));
        EXPECT_EQ(row->GetWidth(), 120.0f);
        EXPECT_EQ(row->GetHeight(), 40.0f);
        EXPECT_EQ(row->GetTextureName(), "") << "the blocks draw the row";
        for (const char* side : {"L", "R"}) {
            auto button = Named<CBDControllButton>(std::string("ControllButton") + side + std::to_string(r));
            ASSERT_TRUE(button);
            EXPECT_EQ(button->GetConnectedRow(), row);
            EXPECT_EQ(button->IsLeft(), side[0] == 'L');
            EXPECT_EQ(button->GetPosition(), vec2(side[0] == 'L' ? -40.0f : 120.0f, 40.0f * static_cast<float>(r)));
            EXPECT_EQ(button->GetWidth(), 40.0f);
            EXPECT_EQ(ImageOf(button->GetUpImage()), "arrow.png");
            EXPECT_EQ(ImageOf(button->GetOverImage()), "arrow.png");
            EXPECT_EQ(ImageOf(button->GetDownImage()), "arrow.png");
        }
    }
    auto ball = Named<CBDBall>("Ball0");
    ASSERT_TRUE(ball);
    EXPECT_EQ(m_Board->GetBalls().size(), 1u);
    EXPECT_EQ(ball->GetPosition(), vec2(40.0f, 0.0f));
    EXPECT_EQ(ball->GetStartPosition(), vec2(40.0f, 0.0f));
    EXPECT_EQ(ball->GetTextureName(), "ball.png");
    EXPECT_EQ(ball->GetPositionInRow(), 1);
    EXPECT_EQ(ball->GetCurrentRow(), 0);
    EXPECT_TRUE(ball->IsProper());
    EXPECT_EQ(ball->GetWidth(), 40.0f);
}

TEST_F(BallDrop, WallsAreDrawnAsImagesEdgeCellsWithTheEdgeTexture)
{
    Describe({"#_##", "_"});
    auto row = Named<CBDBlocksRow>("Row0");
    ASSERT_TRUE(row);
    const auto& images = row->GetBlockImages();
    ASSERT_EQ(images.size(), 3u);
    const float expectedX[] = {0.0f, 80.0f, 120.0f};
    const char* expectedImage[] = {"edge.png", "block.png", "edge.png"};
    for (size_t i = 0; i < images.size(); ++i) {
        auto recorded = std::dynamic_pointer_cast<CRecordedDrawable>(images[i]);
        ASSERT_TRUE(recorded);
        EXPECT_EQ(recorded->m_Image, expectedImage[i]) << i;
        EXPECT_FLOAT_EQ(recorded->GetTransform().m[3][0], expectedX[i]) << i;
        EXPECT_EQ(recorded->m_Scale, vec2(40.0f, 40.0f)) << i;
    }
    EXPECT_TRUE(Named<CBDBlocksRow>("Row1")->GetBlockImages().empty());
    // A loaded row draws its blocks again, the old images gone.
    const size_t drawables = row->GetGfxObjects().size();
    row->OnLoad();
    EXPECT_EQ(row->GetBlockImages().size(), 3u);
    EXPECT_EQ(row->GetGfxObjects().size(), drawables);
}

TEST_F(BallDrop, AnotherTextReplacesTheBoardAndItsLists)
{
    Describe({"@_", "__"});
    Describe({"#@", "@_", "_#"});
    int rowsGroups = 0;
    for (int i = 0; i < m_Board->GetChildCount(); ++i)
        rowsGroups += m_Board->GetChild(i)->GetName() == "Rows";
    EXPECT_EQ(rowsGroups, 1);
    ASSERT_EQ(m_Board->GetRows().size(), 3u);
    ASSERT_EQ(m_Board->GetBalls().size(), 2u);
    EXPECT_EQ(m_Board->GetBalls()[1]->GetName(), "Ball1");
    EXPECT_EQ(m_Board->GetBalls()[1]->GetCurrentRow(), 1);
    // A text ending in a line break gives an empty last row.
    Describe({"#@#", ""});
    ASSERT_EQ(m_Board->GetRows().size(), 2u);
    auto empty = Named<CBDBlocksRow>("Row1");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetWidth(), 0.0f);
    EXPECT_EQ(Named<CBDControllButton>("ControllButtonR1")->GetPosition(), vec2(0.0f, 40.0f));
}

TEST_F(BallDrop, OnActivationTheBallFallsOntoTheWallBelowAndNothingFinishes)
{
    Describe({"#@#", "#_#", "###"});
    Start();
    auto ball = Named<CBDBall>("Ball0");
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->IsFlying());
    Settle();
    EXPECT_EQ(ball->GetCurrentRow(), 1);
    EXPECT_EQ(ball->GetPositionInRow(), 1);
    EXPECT_EQ(ball->GetPosition(), vec2(40.0f, 40.0f));
    EXPECT_TRUE(MinigameLogOf("OnFinished").empty());
    EXPECT_FALSE(m_Board->IsFinished());
}

TEST_F(BallDrop, AButtonSlidesTheRowAndTheBallFallsThroughToFinishOnce)
{
    Describe({"#@#", "##_"});
    Start();
    Settle();
    auto ball = Named<CBDBall>("Ball0");
    auto row = Named<CBDBlocksRow>("Row1");
    ASSERT_TRUE(ball && row);
    EXPECT_EQ(ball->GetCurrentRow(), 0) << "a wall under it";
    Click("ControllButtonL1");
    EXPECT_TRUE(row->IsFlying());
    Frames(0.25f);
    EXPECT_NEAR(row->GetPosition().x, -20.0f, 1.0f);
    for (int frame = 0; frame < 60 && row->IsFlying(); ++frame)
        m_Map->Update(1.0f / 60.0f);
    EXPECT_EQ(row->GetCurrentShift(), -1);
    EXPECT_EQ(row->GetPosition().x, -40.0f);
    EXPECT_TRUE(ball->IsFlying()) << "the landing row's test starts the fall";
    Frames(0.25f);
    EXPECT_NEAR(ball->GetPosition().y, 20.0f, 1.0f);
    Settle();
    EXPECT_EQ(ball->GetCurrentRow(), 1);
    EXPECT_EQ(ball->GetPositionInRow(), 2);
    EXPECT_EQ(ball->GetPosition(), vec2(40.0f, 40.0f));
    EXPECT_TRUE(m_Board->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(BallDrop, ARowShiftsNoFurtherThanTheLimitAndBallsRideAlong)
{
    Describe({"_@_", "###"});
    Start();
    Settle();
    auto row = Named<CBDBlocksRow>("Row0");
    auto ball = Named<CBDBall>("Ball0");
    ASSERT_TRUE(row && ball);
    for (int expected : {-1, -2, -2}) {
        Click("ControllButtonL0");
        Settle();
        EXPECT_EQ(row->GetCurrentShift(), expected);
        EXPECT_EQ(row->GetPosition().x, 40.0f * static_cast<float>(expected));
        EXPECT_EQ(ball->GetPosition().x, 40.0f + 40.0f * static_cast<float>(expected));
        EXPECT_EQ(ball->GetPositionInRow(), 1) << "its cell in the row stays";
    }
    Click("ControllButtonR0");
    Settle();
    EXPECT_EQ(row->GetCurrentShift(), -1) << "one back is allowed";
}

TEST_F(BallDrop, ClicksWhileMovingInactiveOrUnconnectedDoNothing)
{
    Describe({"_@_", "###"});
    auto row = Named<CBDBlocksRow>("Row0");
    ASSERT_TRUE(row);
    Click("ControllButtonL0");
    EXPECT_FALSE(row->IsFlying()) << "not started";
    Start();
    Settle();
    Click("ControllButtonL0");
    ASSERT_TRUE(row->IsFlying());
    Click("ControllButtonL0");
    Click("ControllButtonR0");
    Settle();
    EXPECT_EQ(row->GetCurrentShift(), -1);
    if (auto button = Named<CBDControllButton>("ControllButtonL0"))
        button->OnClick(CLICK_RIGHT, vec2{});
    EXPECT_FALSE(row->IsFlying()) << "a right click";
    auto loose = Make<CBDControllButton>("Loose", m_Board);
    ASSERT_TRUE(loose);
    loose->Connect(row, nullptr, true);
    loose->OnClick(CLICK_TOUCH, vec2{});
    EXPECT_FALSE(row->IsFlying()) << "no minigame";
}

TEST_F(BallDrop, BallsInOneColumnStackWhateverTheirOrder)
{
    Describe({"@", "@", "_", "_"});
    Start();
    Settle();
    auto upper = Named<CBDBall>("Ball0");
    auto lower = Named<CBDBall>("Ball1");
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(upper->GetCurrentRow(), 2);
    EXPECT_EQ(lower->GetCurrentRow(), 3);
    EXPECT_EQ(upper->GetPosition(), vec2(0.0f, 80.0f));
    EXPECT_EQ(MinigameLogOf("OnFinished").size(), 0u) << "the upper proper ball is not down";
}

TEST_F(BallDrop, AWrongBallDownRaisesTheEventOnlyEvenWithAllProperBallsDown)
{
    Describe({"@@", "__"});
    if (auto wrong = Named<CBDBall>("Ball1"))
        SetLibraryField(wrong, "Proper Ball", "false");
    Start();
    Settle();
    EXPECT_EQ(MinigameLogOf("OnNotProperBallReachedBottomRow"), Log{"OnNotProperBallReachedBottomRow"});
    EXPECT_FALSE(m_Board->IsFinished());
}

TEST_F(BallDrop, AllProperBallsDownFinishOnceAndABoardWithoutBallsFinishesAtItsFirstTest)
{
    Describe({"@@", "__"});
    Start();
    Settle();
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_TRUE(MinigameLogOf("OnNotProperBallReachedBottomRow").empty());

    StartOver();
    MeskServices().m_Renderer = m_DropRenderer;
    m_Board = Make<CBallDropMinigame>("Board", m_Scene);
    ListActions(m_Board, {"OnFinished"});
    Describe({"#_#"});
    Start();
    EXPECT_FALSE(m_Board->IsFinished()) << "activation tests nothing";
    Click("ControllButtonR0");
    Settle();
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(BallDrop, ADraggedRowFollowsThePointerWithinTheLimitAndSnapsToACell)
{
    Describe({"_@_", "###"});
    Start();
    Settle();
    auto row = Named<CBDBlocksRow>("Row0");
    auto ball = Named<CBDBall>("Ball0");
    ASSERT_TRUE(row && ball);
    GestureKindSet kinds;
    row->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, GestureKindSet{GESTURE_DRAG});

    SDragGestureEventInfo drag;
    drag.position = vec2(500.0f, 300.0f);
    drag.layer = 13;
    row->HandleDragStart(drag);
    EXPECT_EQ(drag.layer, 7);
    EXPECT_TRUE(m_Board->IsDragging());
    EXPECT_TRUE(m_Board->IsBoardBusy());
    drag.position = vec2(550.0f, 900.0f);
    row->HandleDragUpdate(drag);
    EXPECT_EQ(row->GetPosition(), vec2(50.0f, 0.0f)) << "only sideways";
    EXPECT_EQ(ball->GetPosition(), vec2(90.0f, 0.0f));
    drag.position = vec2(700.0f, 300.0f);
    row->HandleDragUpdate(drag);
    EXPECT_EQ(row->GetPosition().x, 80.0f) << "two cells at most";
    EXPECT_EQ(ball->GetPosition().x, 120.0f);
    drag.position = vec2(670.0f, 300.0f);
    row->HandleDragUpdate(drag);
    EXPECT_EQ(row->GetPosition().x, 50.0f);
    row->HandleDragEnd(drag);
    EXPECT_FALSE(m_Board->IsDragging());
    EXPECT_EQ(row->GetCurrentShift(), 1);
    EXPECT_EQ(row->GetPosition().x, 40.0f);
    EXPECT_EQ(ball->GetPosition().x, 80.0f);
    EXPECT_FALSE(row->IsFlying()) << "snapped at once";

    // A cancel ends the drag the same way.
    row->HandleDragStart(drag);
    drag.position = vec2(600.0f, 300.0f);
    row->HandleDragUpdate(drag);
    row->HandleDragCancel(drag);
    EXPECT_FALSE(m_Board->IsDragging());
    EXPECT_EQ(row->GetCurrentShift(), -1);
    EXPECT_EQ(row->GetPosition().x, -40.0f);
}

TEST_F(BallDrop, WithoutDragControlARowDoesNotFollow)
{
    Describe({"_@_", "###"});
    SetLibraryField(m_Board, "Allow Drag Controll", "false");
    Start();
    Settle();
    auto row = Named<CBDBlocksRow>("Row0");
    ASSERT_TRUE(row);
    SDragGestureEventInfo drag;
    row->HandleDragStart(drag);
    EXPECT_FALSE(m_Board->IsDragging());
    drag.position = vec2(60.0f, 0.0f);
    row->HandleDragUpdate(drag);
    row->HandleDragEnd(drag);
    EXPECT_EQ(row->GetPosition().x, 0.0f);
    EXPECT_EQ(row->GetCurrentShift(), 0);
}

TEST_F(BallDrop, ARowWhoseDragWasRefusedNeitherFollowsNorEndsAnotherDrag)
{
    Describe({"_@_", "###", "___"});
    Start();
    Settle();
    auto dragged = Named<CBDBlocksRow>("Row0");
    auto other = Named<CBDBlocksRow>("Row2");
    ASSERT_TRUE(dragged && other);
    SDragGestureEventInfo first;
    first.position = vec2(100.0f, 0.0f);
    dragged->HandleDragStart(first);
    ASSERT_TRUE(m_Board->IsDragging());

    // A second finger on another row while the first drags.
    SDragGestureEventInfo second;
    second.position = vec2(300.0f, 80.0f);
    other->HandleDragStart(second);
    second.position = vec2(330.0f, 80.0f);
    other->HandleDragUpdate(second);
    EXPECT_EQ(other->GetPosition(), vec2(0.0f, 80.0f));
    other->HandleDragEnd(second);
    EXPECT_TRUE(m_Board->IsDragging()) << "the first drag goes on";
    EXPECT_EQ(other->GetPosition(), vec2(0.0f, 80.0f));

    first.position = vec2(140.0f, 0.0f);
    dragged->HandleDragUpdate(first);
    EXPECT_EQ(dragged->GetPosition().x, 40.0f);
    dragged->HandleDragEnd(first);
    EXPECT_FALSE(m_Board->IsDragging());
    EXPECT_EQ(dragged->GetCurrentShift(), 1);

    // A row removed in the middle of its drag leaves the board free.
    dragged->HandleDragStart(first);
    ASSERT_TRUE(m_Board->IsBoardBusy());
    m_Map->RemoveObject(dragged);
    EXPECT_FALSE(m_Board->IsBoardBusy());
}

TEST_F(BallDrop, ADragOnABoardNotStartedTestsNothing)
{
    Describe({"__", "@@"});
    if (auto wrong = Named<CBDBall>("Ball1"))
        SetLibraryField(wrong, "Proper Ball", "false");
    auto row = Named<CBDBlocksRow>("Row0");
    ASSERT_TRUE(row);
    SDragGestureEventInfo drag;
    row->HandleDragStart(drag);
    row->HandleDragEnd(drag);
    EXPECT_TRUE(MinigameLogOf("OnNotProperBallReachedBottomRow").empty());
}

// Cell numbers as a damaged save may hold them: the board keeps still
// instead of computing past the integer range.
TEST_F(BallDrop, CellNumbersAtTheIntegerLimitsMoveNothing)
{
    const std::string most = std::to_string(INT32_MAX);
    const std::string least = std::to_string(INT32_MIN);
    struct SLimitCase
    {
        const char* object;
        const char* field;
        std::string value;
    };
    const std::vector<std::vector<SLimitCase>> cases = {
        {{"Ball0", "Current Row", most}},
        {{"Ball0", "Position In Row", most}, {"Row0", "Current Shift", "1"}},
        {{"Ball0", "Position In Row", least}, {"Row0", "Current Shift", "-1"}},
        {{"Row0", "Row Number", most}, {"Ball0", "Current Row", most}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        StartOver();
        MeskServices().m_Renderer = m_DropRenderer;
        m_Board = Make<CBallDropMinigame>("Board", m_Scene);
        ASSERT_TRUE(m_Board);
        Describe({"@_", "__"});
        for (const SLimitCase& c : cases[i])
            if (auto object = Named<CHierarchyObject>(c.object))
                SetLibraryField(object, c.field, c.value);
        auto ball = Named<CBDBall>("Ball0");
        ASSERT_TRUE(ball);
        Start();
        m_Board->CheckBalls();
        EXPECT_FALSE(ball->IsFlying()) << i;
    }
}

TEST_F(BallDrop, AShiftAtTheIntegerLimitIsRefused)
{
    Describe({"_@_", "###"});
    SetLibraryField(m_Board, "Max Row Shift", std::to_string(INT32_MIN));
    auto row = Named<CBDBlocksRow>("Row0");
    ASSERT_TRUE(row);
    SetLibraryField(row, "Current Shift", std::to_string(INT32_MAX));
    Start();
    Settle();
    Click("ControllButtonR0");
    EXPECT_FALSE(row->IsFlying());
    EXPECT_EQ(row->GetCurrentShift(), INT32_MAX);
    Click("ControllButtonL0");
    EXPECT_TRUE(row->IsFlying()) << "one back is allowed";
}

TEST_F(BallDrop, ARowThatCannotMoveKeepsItsBallsStill)
{
    // The line break at the end gives an empty row; the ball is put in it.
    Describe({"@", ""});
    auto ball = Named<CBDBall>("Ball0");
    ASSERT_TRUE(ball);
    SetLibraryField(ball, "Current Row", "1");
    Start();
    Settle();
    Click("ControllButtonL1");
    EXPECT_FALSE(ball->IsFlying());
    EXPECT_EQ(ball->GetPosition(), vec2(0.0f, 0.0f));
}

TEST_F(BallDrop, ABlockSizeThatIsNoNumberPlacesNothingThere)
{
    Describe({"@_", "__"});
    auto ball = Named<CBDBall>("Ball0");
    ASSERT_TRUE(ball);
    for (const char* size : {"nan", "inf"}) {
        SetLibraryField(m_Board, "Block Size", size);
        ASSERT_FALSE(std::isfinite(m_Board->GetBlockSize())) << size;
        Describe({"_@", "__"});
        EXPECT_EQ(Named<CBDBall>("Ball0"), ball) << size << ": the old board stays";
        EXPECT_EQ(ball->GetPosition(), vec2(0.0f, 0.0f)) << size;
    }
    Start();
    m_Board->PerformSkip();
    EXPECT_TRUE(m_Board->IsFinished());
    EXPECT_EQ(ball->GetPosition(), vec2(0.0f, 0.0f)) << "kept on its start";
}

TEST_F(BallDrop, ResetPutsRowsAndBallsBackAndEndsRunningMovesWithoutNewFalls)
{
    Describe({"#@#", "##_", "###"});
    Start();
    Settle();
    auto ball = Named<CBDBall>("Ball0");
    auto row = Named<CBDBlocksRow>("Row1");
    ASSERT_TRUE(ball && row);
    Click("ControllButtonL1");
    Settle();
    EXPECT_EQ(ball->GetCurrentRow(), 1);
    Click("ControllButtonR1");
    ASSERT_TRUE(row->IsFlying() && ball->IsFlying());
    m_Board->Reset();
    EXPECT_FALSE(m_Board->IsBoardBusy());
    EXPECT_EQ(row->GetCurrentShift(), 0);
    EXPECT_EQ(row->GetPosition(), vec2(0.0f, 40.0f));
    EXPECT_EQ(ball->GetCurrentRow(), 0);
    EXPECT_EQ(ball->GetPositionInRow(), 1);
    EXPECT_EQ(ball->GetPosition(), vec2(40.0f, 0.0f));

    // The slide ended by the reset would open the cell under the ball: it
    // does not fall, and stays on its start after any frames.
    Click("ControllButtonL1");
    ASSERT_TRUE(row->IsFlying());
    m_Board->Reset();
    EXPECT_FALSE(ball->IsFlying());
    Frames(1.0f);
    EXPECT_EQ(ball->GetPosition(), vec2(40.0f, 0.0f));
    EXPECT_EQ(ball->GetCurrentRow(), 0);
    EXPECT_EQ(row->GetCurrentShift(), 0);
    EXPECT_TRUE(MinigameLogOf("OnFinished").empty());
}

TEST_F(BallDrop, ASkipFinishesAndShowsTheProperBallsOnFreeBottomCellsFromTheLeft)
{
    Describe({"@@@", "#__"});
    if (auto wrong = Named<CBDBall>("Ball1"))
        SetLibraryField(wrong, "Proper Ball", "false");
    Start();
    ASSERT_TRUE(m_Board->IsBoardBusy()) << "two balls falling";
    m_Board->PerformSkip();
    EXPECT_FALSE(m_Board->IsBoardBusy());
    EXPECT_TRUE(m_Board->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_EQ(Named<CBDBall>("Ball0")->GetPosition(), vec2(40.0f, 40.0f));
    EXPECT_EQ(Named<CBDBall>("Ball1")->GetPosition(), vec2(40.0f, 0.0f)) << "not proper: stays";
    EXPECT_EQ(Named<CBDBall>("Ball2")->GetPosition(), vec2(80.0f, 40.0f));
    EXPECT_EQ(Named<CBDBall>("Ball2")->GetCurrentRow(), 1) << "its cell is where it is drawn";
    EXPECT_EQ(Named<CBDBall>("Ball2")->GetPositionInRow(), 2);
    EXPECT_EQ(Named<CBDBall>("Ball0")->GetCurrentRow(), 1);
    EXPECT_EQ(Named<CBDBall>("Ball0")->GetPositionInRow(), 1);

    // Activated again, as after a load: nothing falls off the board or onto
    // a placed ball, and the finished game raises nothing.
    m_Board->OnHierarchyActivated();
    Settle();
    EXPECT_EQ(Named<CBDBall>("Ball0")->GetPosition(), vec2(40.0f, 40.0f));
    EXPECT_EQ(Named<CBDBall>("Ball1")->GetPosition(), vec2(40.0f, 0.0f));
    EXPECT_EQ(Named<CBDBall>("Ball2")->GetPosition(), vec2(80.0f, 40.0f));
    EXPECT_TRUE(MinigameLogOf("OnNotProperBallReachedBottomRow").empty());
}

TEST_F(BallDrop, ALoadedBoardIsCollectedWhenItStarts)
{
    Describe({"@_", "__"});
    auto ball = Named<CBDBall>("Ball0");
    ASSERT_TRUE(ball);
    // As after a load: the lists are collected afresh from the subtree, once each.
    Start();
    EXPECT_EQ(m_Board->GetBalls().size(), 1u);
    EXPECT_EQ(m_Board->GetRows().size(), 2u);
    Settle();
    EXPECT_EQ(ball->GetCurrentRow(), 1);
}


// Played as a player meets it: the generated board stored in the map and
// read back, the room's entering starts it, the buttons are clicked and the
// rows dragged through the input queue, and a save in the middle of a move
// is loaded.
class BallDropPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto board = Make<CBallDropMinigame>("Board", m_Scene);
        ASSERT_TRUE(board);
        board->SetPosition(vec2(200.0f, 200.0f));
        SetLibraryField(board, "Block Texture", "block.png");
        SetLibraryField(board, "Ball Texture", "ball.png");
        ListActions(board, {"OnNotProperBallReachedBottomRow", "OnFinished"});
        WireRoom(board);
    }
    void Describe(const std::string& text)
    {
        SetLibraryField(Find<CBallDropMinigame>("Scene.Board"), "Board description", text);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Board = Find<CBallDropMinigame>("Scene.Board");
        ASSERT_TRUE(m_Board && m_Board->IsActive());
    }
    void Settle()
    {
        for (int frame = 0; frame < 600 && m_Board->IsBoardBusy(); ++frame)
            Frame();
        ASSERT_FALSE(m_Board->IsBoardBusy());
    }

    std::shared_ptr<CBallDropMinigame> m_Board;
};

TEST_F(BallDropPlay, AClickedButtonAndADraggedRowAcrossASaveMoveTheBallOverItsOpenCell)
{
    Describe("@__\\n##_");
    Settle();
    auto ball = Find<CBDBall>("Scene.Board.Balls.Ball0");
    auto bottom = Find<CBDBlocksRow>("Scene.Board.Rows.Row1");
    ASSERT_TRUE(ball && bottom);
    EXPECT_EQ(bottom->GetBlockImages().size(), 2u) << "walls drawn again after the read";

    // The top row's right button, and the game saved in the middle of the
    // slide: the save ends it first.
    Click(vec2(200.0f + 120.0f + 20.0f, 200.0f + 20.0f));
    auto top = Find<CBDBlocksRow>("Scene.Board.Rows.Row0");
    ASSERT_TRUE(top && top->IsFlying());
    Frames(10);
    LeaveToSave();
    SaveAndLoad();
    Enter();
    m_Board = Find<CBallDropMinigame>("Scene.Board");
    ball = Find<CBDBall>("Scene.Board.Balls.Ball0");
    top = Find<CBDBlocksRow>("Scene.Board.Rows.Row0");
    ASSERT_TRUE(m_Board && ball && top);
    Settle();
    EXPECT_EQ(top->GetCurrentShift(), 1);
    EXPECT_EQ(top->GetPosition(), vec2(40.0f, 0.0f));
    EXPECT_EQ(ball->GetPosition(), vec2(40.0f, 0.0f));
    EXPECT_FALSE(m_Board->IsFinished()) << "the ball sits above a wall";

    // The top row dragged one cell further: the ball drops into the open cell.
    MouseDrag(Line(vec2(250.0f, 220.0f), vec2(290.0f, 220.0f), 4));
    Settle();
    EXPECT_EQ(top->GetCurrentShift(), 2);
    EXPECT_EQ(ball->GetCurrentRow(), 1);
    EXPECT_EQ(ball->GetPosition(), vec2(80.0f, 40.0f));
    EXPECT_TRUE(m_Board->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// Skipped while its balls fall, with its room only starting it: entered
// again, the won board keeps its balls where the skip put them, raises
// nothing, and a reset wired to it leaves them there too.
TEST_F(BallDropPlay, ASkippedBoardEnteredAgainDropsAndTestsNothing)
{
    m_Map->RemoveObject(Find<CHierarchyObject>("Scene.Room.OnLeave_Stop"));
    auto board = Find<CBallDropMinigame>("Scene.Board");
    SetLibraryField(board, "Board description", "@@\\n__");
    SetLibraryField(Find<CBDBall>("Scene.Board.Balls.Ball1"), "Proper Ball", "false");
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    m_Board = Find<CBallDropMinigame>("Scene.Board");
    ASSERT_TRUE(m_Board && m_Board->IsActive());
    ASSERT_TRUE(m_Board->IsBoardBusy()) << "both balls falling";
    m_Board->SkipMinigame();
    ASSERT_TRUE(m_Board->IsFinished());
    auto places = [this] {
        std::string text;
        for (const char* name : {"Ball0", "Ball1"}) {
            auto ball = Find<CBDBall>(std::string("Scene.Board.Balls.") + name);
            text += ball ? std::to_string(ball->GetCurrentRow()) + ":" + std::to_string(ball->GetPositionInRow()) + " "
                         : std::string("- ");
        }
        return text;
    };
    const std::string skipped = places();
    ASSERT_EQ(skipped, "1:0 0:1 ") << "the proper ball below, the other one kept above";
    TakeMinigameLog();

    Leave();
    Enter();
    Settle();
    EXPECT_EQ(places(), skipped) << "entered again";
    m_Board->Reset();
    Settle();
    EXPECT_EQ(places(), skipped) << "a reset";
    EXPECT_EQ(MinigameLogOf("On"), Log{}) << "nothing raised after the win";
}

// A board under a scaled or turned parent: a drag of the top row by one cell
// as it is drawn moves the row by one cell, whatever the parent does to it.
class BallDropParentPlay : public MinigamePlayTest
{
protected:
    void DragTopRowOneDrawnCell(float angle, const vec2& scale)
    {
        auto parent = Make<CWidget>("Parent", m_Scene);
        auto board = Make<CBallDropMinigame>("Board", parent);
        ASSERT_TRUE(parent && board);
        parent->SetPosition(vec2(300.0f, 200.0f));
        parent->SetRotation(angle);
        parent->SetScale(scale);
        SetLibraryField(board, "Block Texture", "block.png");
        SetLibraryField(board, "Ball Texture", "ball.png");
        SetLibraryField(board, "Board description", "@__\\n##_");
        ListActions(board, {"OnFinished"});
        WireRoom(board);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        auto minigame = Find<CBallDropMinigame>("Scene.Parent.Board");
        auto top = Find<CBDBlocksRow>("Scene.Parent.Board.Rows.Row0");
        ASSERT_TRUE(minigame && top && minigame->IsActive());
        // From the middle of the row's first cell to the middle of its second, as drawn.
        const vec2 from = top->LocalToGlobal(vec2(20.0f, 20.0f), true);
        const vec2 to = top->LocalToGlobal(vec2(60.0f, 20.0f), true);
        MouseDrag(Line(from, to, 4));
        Frames(40);
        EXPECT_EQ(top->GetCurrentShift(), 1);
        EXPECT_FALSE(minigame->IsFinished()) << "the ball sits above a wall";
    }
};

TEST_F(BallDropParentPlay, ARowDraggedOneDrawnCellUnderAScaledParentMovesOneCell)
{
    DragTopRowOneDrawnCell(0.0f, {2.0f, 2.0f});
}

TEST_F(BallDropParentPlay, ARowDraggedOneDrawnCellUnderATurnedParentMovesOneCell)
{
    DragTopRowOneDrawnCell(1.5707964f, {1.0f, 1.0f});
}

// A ball over a wall: the top row's right button slides it one cell, then
// a drag takes the row one cell further and the ball drops through to the
// bottom row, which finishes the board once.
const bool kBallDropPlayed = AddBoardPlay({
    "BallDrop",
    [](BoardPlayTest& t) {
        auto board = t.Make<CBallDropMinigame>("Board", t.Scene());
        ASSERT_TRUE(board);
        board->SetPosition({200.0f, 200.0f});
        board->SetWidth(120.0f);
        board->SetHeight(80.0f);
        SetLibraryField(board, "Block Texture", "block.png");
        SetLibraryField(board, "Ball Texture", "ball.png");
        SetLibraryField(board, "Board description", "@__\\n##_");
        t.ListActions(board, {"OnNotProperBallReachedBottomRow", "OnFinished"});
        t.WireRoom(board);
    },
    {"Scene.Board"},
    [](BoardPlayTest& t) {
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Board.Buttons.ControllButtonR0"),
            Kelvo::Test::Wait(45, "the row slides and the ball rides along"),
            {"one cell on, the ball above a wall",
             [&t] {
                 EXPECT_EQ(t.At<CBDBlocksRow>("Scene.Board.Rows.Row0")->GetCurrentShift(), 1);
                 EXPECT_EQ(t.At<CBDBall>("Scene.Board.Balls.Ball0")->GetCurrentRow(), 0);
                 EXPECT_FALSE(t.At<CBallDropMinigame>("Scene.Board")->IsFinished());
             }},
            {"the top row dragged a cell to the right",
             [&t] {
                 const vec2 from = t.Point("Scene.Board.Rows.Row0", {0.2f, 0.5f});
                 t.MouseDrag(BoardPlayTest::Line(from, from + vec2(40.0f, 0.0f), 4));
             }},
            Kelvo::Test::Wait(45, "the ball falls"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(t.At<CBDBlocksRow>("Scene.Board.Rows.Row0")->GetCurrentShift(), 2);
        EXPECT_EQ(t.At<CBDBall>("Scene.Board.Balls.Ball0")->GetCurrentRow(), 1);
        EXPECT_TRUE(t.At<CBallDropMinigame>("Scene.Board")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
        EXPECT_TRUE(MinigameLogOf("OnNotProperBallReachedBottomRow").empty());
    },
});

} // namespace
} // namespace Kelvo::test
