// The portal board: commands shift rows and columns cyclically, tiles
// wrapping at the edges; required cells light up; the board finishes once
// every required cell holds its type.
#include "minigames/library/collection_a/PortalMinigame.h"
#include "minigames/library/collection_a/SwitchableMosaicMinigame.h"

#include "logic/actions/CallActions.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kPortalFrame = 1.0f / 60.0f;

class Portal : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Portal = Make<CPortalMinigame>("Portal", m_Scene);
        ASSERT_TRUE(m_Portal);
        ListActions(m_Portal, {"OnFinished"});
    }
    // A board of columns × rows cells of 10 × 10 pixels, tiles numbered by
    // their cell (type = row × columns + column) with one texture each.
    void MakeBoard(int columns, int rows, const std::vector<std::string>& required, bool feedback,
                   bool animation = false)
    {
        SetLibraryField(m_Portal, "Horizontal Pieces", std::to_string(columns));
        SetLibraryField(m_Portal, "Vertical Pieces", std::to_string(rows));
        SetLibraryField(m_Portal, "Space", "0");
        SetLibraryField(m_Portal, "Auto Feedback", feedback ? "1" : "0");
        SetLibraryField(m_Portal, "Move Animation", animation ? "1" : "0");
        m_Portal->SetWidth(10.0f * static_cast<float>(columns));
        m_Portal->SetHeight(10.0f * static_cast<float>(rows));
        SetListField("Pieces Textures", columns * rows, "t", ".png");
        SetRequired(required);
        // The size changes generated a board of their own: the tiles made here replace it.
        m_Portal->DestroyPieces();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                auto piece = Make<CPortalPiece>("P" + std::to_string(r) + std::to_string(c), m_Portal);
                SetLibraryField(piece, "Grid X", std::to_string(c));
                SetLibraryField(piece, "Grid Y", std::to_string(r));
                piece->SetTextureName("t" + std::to_string(r * columns + c) + ".png");
                piece->SetPosition(vec2(10.0f * static_cast<float>(c), 10.0f * static_cast<float>(r)));
            }
        }
        m_Portal->OnLoad();
    }
    void SetListField(const std::string& field, int count, const std::string& prefix, const std::string& suffix)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back(prefix + std::to_string(i) + suffix);
        SetStrings(field, names);
    }
    void SetRequired(const std::vector<std::string>& required) { SetStrings("Required Positions", required); }
    void SetStrings(const std::string& field, const std::vector<std::string>& values)
    {
        SetLibraryTexts(m_Portal, field, values);
    }
    void Start()
    {
        m_Portal->StartMinigame();
        ASSERT_TRUE(m_Portal->IsActive());
        TakeMinigameLog();
    }
    void Send(const std::string& command)
    {
        auto send = std::dynamic_pointer_cast<CSendValueAction>(MakeNamed("CSendValueAction", "Send"));
        ASSERT_TRUE(send);
        Refer(send, "Target", m_Portal);
        send->FindProperty("Value", "")->SetString(command);
        send->Execute();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Map->Update(kPortalFrame);
    }
    // The type standing on each cell by "Grid X" and "Grid Y", row by row.
    std::vector<int> Types(int columns, int rows)
    {
        std::vector<int> types;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                auto piece = m_Portal->FindPieceByGrid(c, r);
                types.push_back(piece ? piece->GetType() : -1);
            }
        return types;
    }

    std::shared_ptr<CPortalMinigame> m_Portal;
};

TEST_F(Portal, RowCommandsShiftTheRowWrappingAtTheEdge)
{
    struct SCase
    {
        const char* command;
        std::vector<int> row1;
    };
    const std::vector<SCase> cases = {
        {"h:1:1", {7, 4, 5, 6}},
        {"h:1:-1", {5, 6, 7, 4}},
        {"h:1:5", {7, 4, 5, 6}},
        {"h:1:0", {4, 5, 6, 7}},
        {"h:-1:1", {4, 5, 6, 7}},
        {"h:3:1", {4, 5, 6, 7}},
        {"x:1:1", {4, 5, 6, 7}},
        {"h:1", {4, 5, 6, 7}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.command);
        StartOver();
        m_Portal = Make<CPortalMinigame>("Portal", m_Scene);
        MakeBoard(4, 3, {"0:0:5"}, false);
        Start();
        Send(c.command);
        Frames(2);
        std::vector<int> types = Types(4, 3);
        EXPECT_EQ(std::vector<int>(types.begin() + 4, types.begin() + 8), c.row1);
        EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 4), (std::vector<int>{0, 1, 2, 3}));
        for (const auto& piece : m_Portal->GetBoard()) {
            EXPECT_FLOAT_EQ(piece->GetPosition().x, 10.0f * static_cast<float>(piece->GetGridX()));
            EXPECT_FLOAT_EQ(piece->GetPosition().y, 10.0f * static_cast<float>(piece->GetGridY()));
        }
    }
}

TEST_F(Portal, AutoFeedbackShiftsTheColumnThenTheRowOfTheSameIndex)
{
    MakeBoard(4, 3, {"0:0:5"}, true);
    Start();
    Send("v:2:1");
    EXPECT_EQ(m_Portal->GetQueuedMoveCount(), 2u);
    Frames(1);
    // Column 2 moved down: 10 on top, 2 in row 1, 6 in row 2.
    EXPECT_EQ(Types(4, 3), (std::vector<int>{0, 1, 10, 3, 4, 5, 2, 7, 8, 9, 6, 11}));
    Frames(1);
    EXPECT_EQ(Types(4, 3), (std::vector<int>{0, 1, 10, 3, 4, 5, 2, 7, 11, 8, 9, 6}));
    EXPECT_EQ(m_Portal->GetQueuedMoveCount(), 0u);
}

TEST_F(Portal, ACommandDuringASlideIsDroppedAndTheSlideWrapsThroughAFake)
{
    MakeBoard(4, 3, {"0:0:5"}, false, true);
    Start();
    Send("h:0:1");
    Frames(1);
    ASSERT_TRUE(m_Portal->IsMoving());
    ASSERT_EQ(m_Portal->GetFakes().size(), 1u);
    const auto fake = m_Portal->GetFakes().front();
    EXPECT_EQ(fake->GetTextureName(), "t3.png") << "the fake shows the wrapping tile";
    Send("h:1:1");
    EXPECT_EQ(m_Portal->GetQueuedMoveCount(), 0u) << "dropped, not queued";
    Frames(1);
    EXPECT_TRUE(fake->IsVisibleFlagSet());
    Frames(30);
    EXPECT_FALSE(m_Portal->IsMoving());
    Frames(1);
    EXPECT_FALSE(fake->IsVisibleFlagSet()) << "a fake is seen only while it slides";
    EXPECT_EQ(Types(4, 3), (std::vector<int>{3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}));
    auto wrapped = m_Portal->FindPieceByGrid(0, 0);
    EXPECT_FLOAT_EQ(wrapped->GetPosition().x, 0.0f);
}

TEST_F(Portal, FinishingAnimationsCarriesOutQueuedMovesAtOnce)
{
    MakeBoard(4, 3, {"0:0:5"}, true, true);
    Start();
    Send("h:1:1");
    Frames(1);
    ASSERT_TRUE(m_Portal->IsMoving());
    m_Portal->FinishAnimations();
    EXPECT_FALSE(m_Portal->IsMoving());
    EXPECT_EQ(m_Portal->GetQueuedMoveCount(), 0u);
    EXPECT_EQ(Types(4, 3), (std::vector<int>{0, 9, 2, 3, 7, 1, 5, 6, 8, 4, 10, 11}));
}

TEST_F(Portal, FinishingAnimationsLeavesNoFakeSlidingOrSeen)
{
    MakeBoard(4, 3, {"0:0:5"}, true, true);
    Start();
    Send("h:1:1");
    Frames(1);
    ASSERT_EQ(m_Portal->GetFakes().size(), 1u);
    m_Portal->FinishAnimations();
    // The column's slide reuses the settled fake instead of making another.
    EXPECT_EQ(m_Portal->GetFakes().size(), 1u);
    for (const auto& fake : m_Portal->GetFakes()) {
        EXPECT_FALSE(fake->IsMoving());
        EXPECT_FALSE(fake->IsVisibleFlagSet()) << "a fake is seen only while it slides";
    }
}

TEST_F(Portal, ATileOnARequiredCellShowsItsLitSideWhateverItsType)
{
    MakeBoard(4, 3, {"1:1:0", "9:9:0"}, false);
    auto lit = m_Portal->FindPieceByGrid(1, 1);
    EXPECT_EQ(lit->GetSide(), 1);
    EXPECT_EQ(m_Portal->FindPieceByGrid(0, 1)->GetSide(), 0);
    Start();
    Send("h:1:1");
    Frames(2);
    EXPECT_EQ(lit->GetGridX(), 2);
    EXPECT_EQ(lit->GetSide(), 0) << "back to its normal side once it moved away";
    EXPECT_EQ(m_Portal->FindPieceByGrid(1, 1)->GetSide(), 1);
    EXPECT_FALSE(m_Portal->IsFinished()) << "a required cell off the board is never met";
}

TEST_F(Portal, ASolvingCommandFinishesOnceInTheNextIdleFrame)
{
    // Types 0, 1 / 2, 3; the row shift brings 1 to (0, 0) and 0 to (1, 0).
    MakeBoard(2, 2, {"0:0:1", "1:0:0"}, false);
    Start();
    Send("h:0:1");
    Frames(1);
    EXPECT_FALSE(m_Portal->IsFinished()) << "the move runs in this frame, the test in the next";
    Frames(1);
    EXPECT_TRUE(m_Portal->IsFinished());
    Frames(3);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// A fake's way may round a frame longer than its tiles' (its start and end
// lie apart from theirs), yet its slide is theirs: it ends with them, hidden,
// at the win as after any slide, and the feedback slide after it takes it
// again instead of a second fake.
TEST_F(Portal, AFakeWhoseWayRoundsLongerEndsWithItsTilesSlide)
{
    struct SCase
    {
        const char* name;
        std::vector<std::string> required;
        bool feedback;
        bool finished;
    };
    const std::vector<SCase> cases = {
        {"the slide wins the board", {"0:0:1", "1:0:0"}, false, true},
        {"a feedback column follows", {"0:0:9"}, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        m_Portal = Make<CPortalMinigame>("Portal", m_Scene);
        ListActions(m_Portal, {"OnFinished"});
        MakeBoard(2, 2, c.required, c.feedback, true);
        Start();
        Send("h:0:1");
        Frames(1);
        ASSERT_EQ(m_Portal->GetFakes().size(), 1u);
        const auto fake = m_Portal->GetFakes().front();
        // Its way off the board's right edge a little longer than the tiles'.
        fake->MoveTo(vec2(23.0f, fake->GetPosition().y));
        for (int frame = 0; frame < 600 && !m_Portal->IsFinished() &&
                            (m_Portal->IsMoving() || m_Portal->GetQueuedMoveCount() > 0);
             ++frame)
            Frames(1);
        Frames(1);
        EXPECT_EQ(m_Portal->IsFinished(), c.finished);
        EXPECT_EQ(m_Portal->GetFakes().size(), 1u) << "one fake serves every slide";
        for (const auto& each : m_Portal->GetFakes()) {
            EXPECT_FALSE(each->IsMoving());
            EXPECT_FALSE(each->IsVisibleFlagSet()) << "a fake is seen only while it slides";
        }
        Frames(30);
        EXPECT_EQ(MinigameLogOf("OnFinished"), c.finished ? Log{"OnFinished"} : Log{});
    }
}

// A slide that solves the board is tested in the frame after it ends; a
// save's settle in between makes that test, for the mark of the slide is not
// saved: the feedback column past the board moves nothing and leaves only it.
TEST_F(Portal, TheWinTestAfterTheLastSlideIsWorkASettleMakes)
{
    MakeBoard(2, 3, {"0:0:0"}, true, true);
    Start();
    Send("h:2:1");
    for (int frame = 0; frame < 600 && (m_Portal->IsMoving() || m_Portal->GetQueuedMoveCount() > 0); ++frame)
        Frames(1);
    ASSERT_FALSE(m_Portal->IsMoving());
    ASSERT_FALSE(m_Portal->IsFinished()) << "tested in the next frame";
    float key = 0.0f;
    EXPECT_TRUE(m_Portal->IsBusy(key)) << "the win test is still to make";
    m_Map->FinishAnimations(2);
    EXPECT_TRUE(m_Portal->IsFinished());
    EXPECT_FALSE(m_Portal->IsBusy(key));
    Frames(2);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Portal, AStoredBoardOfTheWrongSizeIsRegeneratedWithEveryTextureOnce)
{
    SetLibraryField(m_Portal, "Horizontal Pieces", "2");
    SetLibraryField(m_Portal, "Vertical Pieces", "2");
    m_Portal->SetWidth(20.0f);
    m_Portal->SetHeight(20.0f);
    SetListField("Pieces Textures", 4, "t", ".png");
    std::vector<std::shared_ptr<CPortalPiece>> stored;
    for (int i = 0; i < 3; ++i)
        stored.push_back(Make<CPortalPiece>("Stored" + std::to_string(i), m_Portal));
    m_Portal->OnLoad();
    ASSERT_EQ(m_Portal->GetBoard().size(), 4u);
    std::vector<int> types;
    for (const auto& piece : m_Portal->GetBoard()) {
        EXPECT_TRUE(std::find(stored.begin(), stored.end(), piece) == stored.end());
        EXPECT_EQ(piece->GetTextureName(), "t" + std::to_string(piece->GetType()) + ".png");
        EXPECT_TRUE(piece->IsDynamic());
        types.push_back(piece->GetType());
    }
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<int>{0, 1, 2, 3}));
    for (const auto& piece : stored)
        EXPECT_FALSE(piece->GetParent()) << "the stored tiles left the map";
}

TEST_F(Portal, AnOversizedBoardIsLeftEmptyAndABoardWithoutAreaHasNoCells)
{
    SetLibraryField(m_Portal, "Horizontal Pieces", "100000");
    SetLibraryField(m_Portal, "Vertical Pieces", "100000");
    SetListField("Pieces Textures", 2, "t", ".png");
    m_Portal->OnLoad();
    EXPECT_TRUE(m_Portal->GetBoard().empty());
    EXPECT_FALSE(m_Portal->PieceAtCell(0, 0));

    StartOver();
    m_Portal = Make<CPortalMinigame>("Portal", m_Scene);
    MakeBoard(2, 2, {}, false);
    ASSERT_TRUE(m_Portal->PieceAtCell(1, 1));
    m_Portal->SetWidth(0.0f);
    m_Portal->SetHeight(0.0f);
    EXPECT_FALSE(m_Portal->PieceAtCell(0, 0));
    Start();
    m_Portal->ResetMinigame();
    EXPECT_EQ(Types(2, 2), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Portal, TilesStandOverTheBoardsRectangleWhateverItsPivotAndALoadPutsEachOnItsCell)
{
    // Stored as a map written while the tiles were laid from the pivot:
    // each at its cell's corner measured from the board's centre.
    m_Portal->SetPivotInCenter(true);
    MakeBoard(4, 3, {"0:0:5"}, false);
    ASSERT_EQ(m_Portal->GetPivot(), vec2(20.0f, 15.0f));
    const auto drawnOnItsCell = [this](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& piece : m_Portal->GetBoard()) {
            const vec2 cell(10.0f * static_cast<float>(piece->GetGridX()), 10.0f * static_cast<float>(piece->GetGridY()));
            EXPECT_EQ(Kelvo::Test::DrawnPoint(*piece, {0.0f, 0.0f}), m_Portal->LocalToGlobal(cell, true));
            EXPECT_EQ(m_Portal->PieceAtCell(piece->GetGridX(), piece->GetGridY()), piece);
        }
    };
    drawnOnItsCell("loaded");
    Start();
    Send("h:1:1");
    Frames(2);
    EXPECT_EQ(Types(4, 3), (std::vector<int>{0, 1, 2, 3, 7, 4, 5, 6, 8, 9, 10, 11}));
    drawnOnItsCell("after a shift");
    m_Portal->SetPivotInCenter(false);
    m_Portal->SetPivot(vec2(5.0f, 5.0f));
    drawnOnItsCell("after the pivot moved");
}

TEST_F(Portal, AResetRestoresEveryCellsStartTypeAndTexture)
{
    MakeBoard(2, 2, {"0:0:3"}, false);
    Start();
    Send("h:0:1");
    Frames(2);
    Send("v:1:1");
    Frames(2);
    ASSERT_NE(Types(2, 2), (std::vector<int>{0, 1, 2, 3}));
    m_Portal->ResetMinigame();
    std::vector<int> byCell;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            auto piece = m_Portal->PieceAtCell(c, r);
            ASSERT_TRUE(piece);
            byCell.push_back(piece->GetType());
            EXPECT_EQ(piece->GetTextureName(), "t" + std::to_string(piece->GetType()) + ".png");
        }
    EXPECT_EQ(byCell, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Types(2, 2), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Portal, ASkipFinishesUnlessTheOwnMarkIsSet)
{
    MakeBoard(2, 2, {}, false);
    Start();
    Frames(3);
    EXPECT_FALSE(m_Portal->IsFinished()) << "no required cells: never solved";
    m_Portal->PerformSkip();
    EXPECT_TRUE(m_Portal->IsFinished());
}

// Played as in a map: buttons send the moves, the room starts the board,
// and a save in the middle of play goes through the compiled form.
class PortalPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto portal = Make<CPortalMinigame>("Portal", m_Scene);
        ASSERT_TRUE(portal);
        portal->SetPosition(vec2(100.0f, 100.0f));
        portal->SetWidth(100.0f);
        portal->SetHeight(100.0f);
        // The editor deals the board when the counts change: the textures come first.
        SetLibraryTexts(portal, "Pieces Textures", {"t0.png", "t1.png", "t2.png", "t3.png"});
        SetLibraryField(portal, "Horizontal Pieces", "2");
        SetLibraryField(portal, "Vertical Pieces", "2");
        // Never met: the board stays in play.
        SetLibraryTexts(portal, "Required Positions", {"0:0:9"});
        auto button = Make<CPanel>("ShiftRow0", m_Scene);
        auto send = std::dynamic_pointer_cast<CSendValueAction>(MakeNamed("CSendValueAction", "OnClick_Send", button));
        ASSERT_TRUE(button && send);
        button->SetPosition(vec2(300.0f, 100.0f));
        button->SetWidth(50.0f);
        button->SetHeight(50.0f);
        Refer(send, "Target", portal);
        send->FindProperty("Value", "")->SetString("h:0:1");
        WireRoom(portal);
    }
    void Play()
    {
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Portal = Find<CPortalMinigame>("Scene.Portal");
        ASSERT_TRUE(m_Portal && m_Portal->IsActive());
        ASSERT_EQ(m_Portal->GetBoard().size(), 4u);
        std::vector<int> types = Types();
        std::sort(types.begin(), types.end());
        ASSERT_EQ(types, (std::vector<int>{0, 1, 2, 3})) << "each texture once";
    }
    std::vector<int> Types()
    {
        std::vector<int> types;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                auto piece = m_Portal->PieceAtCell(c, r);
                types.push_back(piece ? piece->GetType() : -1);
            }
        return types;
    }
    void ClickTheButton() { Click(vec2(325.0f, 125.0f)); }

    std::shared_ptr<CPortalMinigame> m_Portal;
};

TEST_F(PortalPlay, AMoveAndItsFeedbackStartedBeforeASaveAreBothInTheLoadedBoard)
{
    Play();
    const std::vector<int> before = Types();
    ClickTheButton();
    ASSERT_EQ(m_Portal->GetQueuedMoveCount(), 1u);
    // The row has moved; its feedback column waits for the next frame, and
    // the project settles the map before it writes it.
    m_Map->FinishAnimations(2);
    SaveAndLoad();
    Enter();
    m_Portal = Find<CPortalMinigame>("Scene.Portal");
    ASSERT_TRUE(m_Portal);
    // Row 0 to the right, then column 0 down.
    EXPECT_EQ(Types(), (std::vector<int>{before[2], before[0], before[1], before[3]}));
}

TEST_F(PortalPlay, SlidesEndWithTheFakesHiddenAndTheBoardKeptAcrossASave)
{
    SetLibraryField(Find<CPortalMinigame>("Scene.Portal"), "Move Animation", "1");
    Play();
    const std::vector<int> before = Types();
    // Row 0 to the right, then column 0 down; a round again after the save.
    const std::vector<int> once{before[2], before[0], before[1], before[3]};
    const std::vector<int> twice{before[1], before[2], before[0], before[3]};
    // The fake last slid out as the column's wrapping tile: it holds the
    // type it shows, as a load reads it from its texture.
    const std::vector<std::pair<std::vector<int>, int>> rounds{{once, before[2]}, {twice, before[1]}};
    for (const auto& [types, fakeType] : rounds) {
        ClickTheButton();
        Frames(120);
        EXPECT_FALSE(m_Portal->IsMoving());
        EXPECT_EQ(m_Portal->GetQueuedMoveCount(), 0u);
        for (const auto& fake : m_Portal->GetFakes())
            EXPECT_FALSE(fake->IsVisibleFlagSet());
        EXPECT_EQ(Types(), types);
        ASSERT_EQ(m_Portal->GetFakes().size(), 1u);
        EXPECT_EQ(m_Portal->GetFakes().front()->GetType(), fakeType);
        SaveAndLoad();
        Enter();
        m_Portal = Find<CPortalMinigame>("Scene.Portal");
        ASSERT_TRUE(m_Portal);
        EXPECT_EQ(m_Portal->GetBoard().size(), 4u) << "the saved fakes are no board tiles";
        EXPECT_EQ(Types(), types);
        ASSERT_EQ(m_Portal->GetFakes().size(), 1u);
        EXPECT_EQ(m_Portal->GetFakes().front()->GetType(), fakeType);
    }
}

// A skip while a row slides and its feedback column waits ends both as
// played: the board wins standing as the two moves leave it, every tile on
// its cell, the fake hidden, and nothing moves after the win.
TEST_F(PortalPlay, ASkipInTheMiddleOfASlideEndsItAndTheMoveQueuedBehindIt)
{
    SetLibraryField(Find<CPortalMinigame>("Scene.Portal"), "Move Animation", "1");
    ListActions(Find<CPortalMinigame>("Scene.Portal"), {"OnFinished"});
    Play();
    const std::vector<int> before = Types();
    ClickTheButton();
    Frames(3);
    ASSERT_TRUE(m_Portal->IsMoving());
    ASSERT_EQ(m_Portal->GetQueuedMoveCount(), 1u);
    m_Portal->RequestSkip();
    ASSERT_TRUE(m_Portal->IsFinished());
    const auto standing = [this] {
        std::vector<vec2> at;
        for (const auto& piece : m_Portal->GetBoard())
            at.push_back(piece->GetPosition());
        for (const auto& fake : m_Portal->GetFakes())
            at.push_back(fake->GetPosition());
        return at;
    };
    const std::vector<vec2> atTheSkip = standing();
    Frames(120);
    EXPECT_FALSE(m_Portal->IsMoving());
    EXPECT_EQ(m_Portal->GetQueuedMoveCount(), 0u);
    EXPECT_EQ(standing(), atTheSkip) << "nothing slides after the win";
    EXPECT_EQ(Types(), (std::vector<int>{before[2], before[0], before[1], before[3]}));
    for (const auto& fake : m_Portal->GetFakes()) {
        EXPECT_FALSE(fake->IsMoving());
        EXPECT_FALSE(fake->IsVisibleFlagSet());
    }
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST(PortalRotation, TurnsMoveTheLastTilesToTheFront)
{
    struct SCase
    {
        int k;
        std::vector<int> order;
    };
    const std::vector<SCase> cases = {
        {1, {3, 0, 1, 2}}, {-1, {1, 2, 3, 0}}, {2, {2, 3, 0, 1}}, {0, {0, 1, 2, 3}}, {5, {3, 0, 1, 2}}, {-5, {1, 2, 3, 0}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.k);
        PortalPieceList pieces;
        for (int i = 0; i < 4; ++i) {
            pieces.push_back(std::make_shared<CPortalPiece>());
            pieces.back()->SetType(i);
        }
        CPortalMinigame::RotatePieces(pieces, c.k);
        std::vector<int> order;
        for (const auto& piece : pieces)
            order.push_back(piece->GetType());
        EXPECT_EQ(order, c.order);
    }
    PortalPieceList none;
    CPortalMinigame::RotatePieces(none, 3);
    EXPECT_TRUE(none.empty());
}

TEST(PortalTexts, RequiredCellsAndCommandsReadOnlyTheirShape)
{
    std::vector<SRequiredCell> cells;
    ParseRequiredCells({"1:2:3", "1:2", "4:5:6:7", "x:0:1", ""}, cells);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].x, 1);
    EXPECT_EQ(cells[0].type, 3);
    EXPECT_EQ(cells[1].x, 0) << "a part that is no number reads 0";
    SLineMove move;
    EXPECT_TRUE(ParseLineCommand("v:2:-1:extra", move));
    EXPECT_TRUE(move.column);
    EXPECT_EQ(move.line, 2);
    EXPECT_EQ(move.step, -1);
    EXPECT_FALSE(ParseLineCommand("H:1:1", move));
    EXPECT_FALSE(ParseLineCommand("h:1", move));
}

// The portal's shifts and the mosaic's slides read one command head; each
// reads its own value.
TEST(PortalTexts, LineCommandsShareTheirHeadAndReadTheirOwnValue)
{
    struct SCase
    {
        const char* text;
        bool head;
        int line;
        bool column;
        const char* value;
        bool slides; // the mosaic takes only a finite amount up to 10000 cells
    };
    const std::vector<SCase> cases = {
        {"h:3:2", true, 3, false, "2", true},          {"v:-2:0.5", true, -2, true, "0.5", true},
        {"v:two:1:more", true, 0, true, "1", true},    {"h:1:nan", true, 1, false, "nan", false},
        {"v:0:20000", true, 0, true, "20000", false},  {"H:1:1", false, 0, false, "", false},
        {"x:1:1", false, 0, false, "", false},         {"h:1", false, 0, false, "", false},
        {"", false, 0, false, "", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        SLineCommandText head;
        ASSERT_EQ(SplitLineCommand(c.text, head), c.head);
        SLineMove shift;
        SMosaicMove slide;
        EXPECT_EQ(ParseLineCommand(c.text, shift), c.head);
        if (!c.head) {
            EXPECT_FALSE(ParseMosaicCommand(c.text, slide));
            continue;
        }
        EXPECT_EQ(head.line, c.line);
        EXPECT_EQ(head.column, c.column);
        EXPECT_EQ(head.value, c.value);
        EXPECT_EQ(shift.line, c.line);
        EXPECT_EQ(shift.column, c.column);
        ASSERT_EQ(ParseMosaicCommand(c.text, slide), c.slides);
        if (c.slides) {
            EXPECT_EQ(slide.line, c.line);
            EXPECT_EQ(slide.column, c.column);
        }
    }
}

// The type of the board tile drawn over the point, -1 when none is.
int TypeDrawnAt(const CPortalMinigame& portal, const vec2& point)
{
    for (const auto& piece : portal.GetBoard()) {
        const vec2 from = Kelvo::Test::DrawnPoint(*piece, {0.0f, 0.0f});
        const vec2 to = Kelvo::Test::DrawnPoint(*piece, {1.0f, 1.0f});
        if (from.x <= point.x && point.x < to.x && from.y <= point.y && point.y < to.y)
            return piece->GetType();
    }
    return -1;
}

// The types by "Grid X" and "Grid Y", and those drawn over each cell of the
// board's rectangle, row by row.
std::vector<int> GridTypes(CPortalMinigame& portal)
{
    std::vector<int> types;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            auto piece = portal.FindPieceByGrid(c, r);
            types.push_back(piece ? piece->GetType() : -1);
        }
    return types;
}

std::vector<int> DrawnTypes(BoardPlayTest& t)
{
    auto portal = t.At<CPortalMinigame>("Scene.Frame.Portal");
    std::vector<int> types;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            types.push_back(TypeDrawnAt(
                *portal, t.Point("Scene.Frame.Portal", {(static_cast<float>(c) + 0.5f) / 2.0f,
                                                        (static_cast<float>(r) + 0.5f) / 2.0f})));
    return types;
}

// A board of two by two in a frame with two buttons: the first column slid
// down and back again, then the first row slid right, which brings both
// required tiles to their cells; every slide glides with its fake tile.
// Each tile is checked on its cell and where it is drawn.
const bool kPortalPlayed = AddBoardPlay({
    "Portal",
    [](BoardPlayTest& t) {
        auto frame = t.Placed<CWidget>("Frame", t.Scene(), {80.0f, 60.0f}, {400.0f, 300.0f});
        auto portal = t.Placed<CPortalMinigame>("Portal", frame, {20.0f, 20.0f}, {100.0f, 100.0f});
        SetLibraryTexts(portal, "Pieces Textures", {"t0.png", "t1.png", "t2.png", "t3.png"});
        SetLibraryField(portal, "Horizontal Pieces", "2");
        SetLibraryField(portal, "Vertical Pieces", "2");
        SetLibraryField(portal, "Move Animation", "1");
        SetLibraryField(portal, "Auto Feedback", "0");
        SetLibraryTexts(portal, "Required Positions", {"0:0:1", "1:0:0"});
        // The dealt board gives way to one laid out by type: tile r, c is type 2r + c.
        portal->DestroyPieces();
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 2; ++c) {
                auto piece = t.Make<CPortalPiece>("P" + std::to_string(r) + std::to_string(c), portal);
                SetLibraryField(piece, "Grid X", std::to_string(c));
                SetLibraryField(piece, "Grid Y", std::to_string(r));
                piece->SetTextureName("t" + std::to_string(2 * r + c) + ".png");
                piece->SetNoInput(true);
            }
        }
        portal->OnLoad();
        // Where the editor puts them: each on its cell.
        portal->LayoutPieces();
        const char* buttons[][2] = {{"Down0", "v:0:1"}, {"Right0", "h:0:1"}};
        for (int i = 0; i < 2; ++i)
            t.SendButton(buttons[i][0], frame, {200.0f + 60.0f * static_cast<float>(i), 20.0f}, {50.0f, 50.0f}, portal,
                         buttons[i][1]);
        t.ListActions(portal, {"OnFinished"});
        t.WireRoom(portal);
    },
    {"Scene.Frame", "Scene.Frame.Portal"},
    [](BoardPlayTest& t) {
        // The type on each cell, row by row.
        auto types = [&t](const char* what, std::vector<int> expected) {
            return Kelvo::Test::SPlayStep{what, [&t, expected] {
                                              auto portal = t.At<CPortalMinigame>("Scene.Frame.Portal");
                                              EXPECT_EQ(GridTypes(*portal), expected);
                                              EXPECT_EQ(DrawnTypes(t), expected);
                                              EXPECT_FALSE(portal->IsMoving());
                                              EXPECT_EQ(portal->GetBoard().size(), 4u);
                                              for (const auto& fake : portal->GetFakes())
                                                  EXPECT_FALSE(fake->IsVisibleFlagSet());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            types("dealt by type", {0, 1, 2, 3}),
            BoardPlayTest::ClickStep(t, "Scene.Frame.Down0"),
            Kelvo::Test::Wait(60, "the column slides"),
            types("the first column slid down", {2, 1, 0, 3}),
            BoardPlayTest::ClickStep(t, "Scene.Frame.Down0"),
            Kelvo::Test::Wait(60, "the column slides"),
            {"back where it started, not won",
             [&t] { EXPECT_FALSE(t.At<CPortalMinigame>("Scene.Frame.Portal")->IsFinished()); }},
            BoardPlayTest::ClickStep(t, "Scene.Frame.Right0"),
            Kelvo::Test::Wait(60, "the row slides"),
        };
    },
    [](BoardPlayTest& t) {
        auto portal = t.At<CPortalMinigame>("Scene.Frame.Portal");
        EXPECT_EQ(GridTypes(*portal), (std::vector<int>{1, 0, 2, 3}));
        EXPECT_EQ(DrawnTypes(t), (std::vector<int>{1, 0, 2, 3}));
        EXPECT_TRUE(portal->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
