// The relief: a picture cut into cells drawn by the minigame, shuffled in
// pairs, put right by clicks or drags, its arrangement kept as text.
#include "minigames/library/collection_a/ReliefMinigame.h"

#include "core/base/MatrixMath.h"
#include "core/base/Random.h"
#include "core/engine/interface/MeskServices.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/widgets/input/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kReliefFrame = 1.0f / 60.0f;

vec2 ReliefTranslation(const matrix4& transform)
{
    return {MatrixElement(transform, 12), MatrixElement(transform, 13)};
}

class Relief : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MeskServices().m_Renderer = m_Renderer;
        SeedRandom(7);
    }
    void TearDown() override
    {
        MeskServices().m_Renderer.reset();
        CReliefPiece::SetMotionSettings(200.0f, 1.5f);
        MinigameTest::TearDown();
    }
    // A relief of the size with its fields set before it loads.
    std::shared_ptr<CReliefMinigame> MakeRelief(float width, float height,
                                                const std::vector<std::pair<std::string, std::string>>& fields = {})
    {
        auto relief = Make<CReliefMinigame>("Relief", m_Scene);
        relief->SetWidth(width);
        relief->SetHeight(height);
        for (const auto& [name, value] : fields)
            SetLibraryField(relief, name, value);
        ListActions(relief, {"OnSelect", "OnDeselect", "OnSwap", "OnFinished"});
        relief->OnLoad();
        return relief;
    }
    void Start(const std::shared_ptr<CReliefMinigame>& relief)
    {
        relief->StartMinigame();
        ASSERT_TRUE(relief->IsActive());
        TakeMinigameLog();
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kReliefFrame)
            m_Map->Update(kReliefFrame);
    }
    // The relief's own events logged since the last call.
    static Log Events()
    {
        Log events = MinigameLogOf("On");
        TakeMinigameLog();
        return events;
    }
    static bool IsHome(const CReliefMinigame& relief, const CReliefMinigame::PiecePtr& piece)
    {
        const vec2 home = relief.HomePosition(piece->m_HomeColumn, piece->m_HomeRow);
        return !piece->m_Moving && piece->m_Position.x == home.x && piece->m_Position.y == home.y;
    }
    // The centre of the cell the piece rests in.
    static vec2 CentreOf(const CReliefMinigame::PiecePtr& piece)
    {
        return {piece->m_Position.x + piece->m_CellWidth * 0.5f, piece->m_Position.y + piece->m_CellHeight * 0.5f};
    }

    std::shared_ptr<CCornerRenderer> m_Renderer = std::make_shared<CCornerRenderer>();
};

TEST_F(Relief, TheBoardCutsThePictureIntoCellsWithGaps)
{
    auto relief = MakeRelief(400.0f, 300.0f, {{"Relief Image", "picture.png"}});
    const auto& pieces = relief->GetPieces();
    ASSERT_EQ(pieces.size(), 12u);
    for (const auto& piece : pieces) {
        SCOPED_TRACE(std::to_string(piece->m_HomeColumn) + "," + std::to_string(piece->m_HomeRow));
        const auto& drawn = dynamic_cast<const CCornerDrawable&>(*piece->m_Image);
        EXPECT_EQ(piece->m_CellWidth, 100.0f);
        EXPECT_EQ(piece->m_CellHeight, 100.0f);
        EXPECT_EQ(drawn.m_Scale.x, 98.0f);
        EXPECT_EQ(drawn.m_Scale.y, 98.0f);
        EXPECT_EQ(drawn.m_Image, "picture.png");
        const vec2 at = ReliefTranslation(piece->m_Image->GetTransform());
        EXPECT_EQ(at.x, 1.0f + 100.0f * static_cast<float>(piece->m_HomeColumn));
        EXPECT_EQ(at.y, 1.0f + 100.0f * static_cast<float>(piece->m_HomeRow));
    }
    EXPECT_EQ(pieces[5]->m_HomeColumn, 1);
    EXPECT_EQ(pieces[5]->m_HomeRow, 1) << "row by row";
    const auto& second = dynamic_cast<const CCornerDrawable&>(*pieces[1]->m_Image);
    EXPECT_FLOAT_EQ(second.m_Corners[0].x, 0.25f + 1.0f / 400.0f);
    EXPECT_FLOAT_EQ(second.m_Corners[3].x, 0.5f - 1.0f / 400.0f);
    EXPECT_FLOAT_EQ(second.m_Corners[3].y, 1.0f / 3.0f - 1.0f / 300.0f);
    EXPECT_EQ(relief->GetDrawList().size(), 12u);

    // New counts in the editor rebuild the board; no rows, no board.
    SetLibraryField(relief, "Horizontal Pieces", "2");
    relief->NotifyPropertyChanged(relief->GetTypeInfo()->FindField("Horizontal Pieces"));
    EXPECT_EQ(relief->GetPieces().size(), 6u);
    SetLibraryField(relief, "Vertical Pieces", "0");
    relief->NotifyPropertyChanged(relief->GetTypeInfo()->FindField("Vertical Pieces"));
    EXPECT_TRUE(relief->GetPieces().empty());
    EXPECT_FALSE(relief->FindPieceAtCell(0, 0));
}

TEST_F(Relief, AGridOfMorePiecesThanAnyPictureIsCutIntoIsLeftEmpty)
{
    auto relief = MakeRelief(400.0f, 300.0f, {{"Horizontal Pieces", "100000"}, {"Vertical Pieces", "100000"}});
    EXPECT_TRUE(relief->GetPieces().empty());
    EXPECT_TRUE(relief->GetDrawList().empty());
}

TEST_F(Relief, MovesRunAtTheSlowestSpeedButNoLongerThanTheLongestTime)
{
    const struct
    {
        const char* speed;
        const char* longest;
        float length;
        float expectedSpeed;
    } cases[] = {
        {"200", "1.5", 50.0f, 200.0f},  // 0.25 s
        {"200", "1.5", 600.0f, 400.0f}, // capped at 1.5 s
        {"0", "1.5", 1.0f, 1.0f},       // at least 1 pixel per second
        {"200", "0", 600.0f, 6000.0f},  // at least 0.1 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.speed) + " " + c.longest + " " + std::to_string(c.length));
        StartOver();
        auto relief = MakeRelief(400.0f, 300.0f, {{"Piece Move Speed", c.speed}, {"Max Move Time", c.longest}});
        const auto& piece = relief->GetPieces()[0];
        piece->MoveTo({piece->m_Position.x + c.length, piece->m_Position.y});
        EXPECT_FLOAT_EQ(piece->m_Speed, c.expectedSpeed);
    }
}

TEST_F(Relief, ClickingMisplacedPiecesOntoTheirHomeCellsFinishesOnceWhenTheLastFlightEnds)
{
    auto relief = MakeRelief(200.0f, 200.0f, {{"Horizontal Pieces", "2"}, {"Vertical Pieces", "2"}});
    Start(relief);
    Run(2.0f);
    ASSERT_TRUE(relief->IsActive());
    int swaps = 0;
    for (const auto& piece : relief->GetPieces()) {
        if (IsHome(*relief, piece))
            continue;
        const vec2 home = relief->HomePosition(piece->m_HomeColumn, piece->m_HomeRow);
        std::shared_ptr<CReliefPiece> there = relief->FindPieceAtCell(piece->m_HomeColumn, piece->m_HomeRow);
        ASSERT_TRUE(there);
        relief->OnClick(CLICK_LEFT, CentreOf(piece));
        EXPECT_EQ(Events(), Log{"OnSelect"});
        relief->OnClick(CLICK_LEFT, {home.x + 10.0f, home.y + 10.0f});
        ++swaps;
        EXPECT_EQ(Events(), Log{"OnSwap"});
        float key = 0.0f;
        EXPECT_TRUE(relief->IsBusy(key));
        Run(2.0f);
    }
    EXPECT_GE(swaps, 1) << "the start shuffled the board";
    EXPECT_TRUE(relief->IsReliefFinished());
    EXPECT_TRUE(relief->IsFinished());
    EXPECT_EQ(relief->GetSaveString(), "0:1:256:257");
    EXPECT_EQ(Events(), Log{"OnFinished"});
    Run(0.5f);
    EXPECT_EQ(Events(), Log{}) << "no second finish";
}

TEST_F(Relief, TheWinWaitsForTheLastFlight)
{
    auto relief = MakeRelief(200.0f, 200.0f, {{"Horizontal Pieces", "2"}, {"Vertical Pieces", "2"},
                                              {"Save String", "1:0:256:257"}});
    Start(relief);
    Run(2.0f);
    // The start shuffle is seeded; whatever it did, the skip sends all home.
    relief->PerformSkip();
    EXPECT_TRUE(relief->IsSolving());
    GestureKindSet gestures;
    relief->GetExpectedGestures(gestures);
    EXPECT_TRUE(gestures.empty());
    relief->OnClick(CLICK_LEFT, {50.0f, 50.0f});
    EXPECT_FALSE(relief->GetSelectedPiece()) << "a skipped puzzle takes no clicks";
    m_Map->Update(kReliefFrame);
    EXPECT_FALSE(relief->IsReliefFinished()) << "pieces still fly";
    Run(2.0f);
    EXPECT_TRUE(relief->IsReliefFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_EQ(relief->GetSaveString(), "0:1:256:257");
}

TEST_F(Relief, ADropOverNoPieceFliesBackAndADropOnAnotherSwaps)
{
    auto relief = MakeRelief(200.0f, 200.0f, {{"Horizontal Pieces", "2"}, {"Vertical Pieces", "2"},
                                              {"Randomize On Create", "1"}, {"Save String", "257:1:256:0"},
                                              {"Select Image", "marker.png"}});
    Start(relief);
    const auto& pieces = relief->GetPieces();
    ASSERT_EQ(relief->GetSaveString(), "257:1:256:0");
    ASSERT_FALSE(IsHome(*relief, pieces[0]));

    SDragGestureEventInfo drag;
    drag.position = {150.0f, 150.0f};
    relief->OnDragStart(drag);
    ASSERT_EQ(relief->GetSelectedPiece(), pieces[0]);
    EXPECT_EQ(relief->GetDrawList().back(), pieces[0]->m_Image) << "the dragged piece is drawn on top";
    EXPECT_EQ(relief->GetDrawList()[relief->GetDrawList().size() - 2], relief->GetSelectImage());
    // Beyond the board the piece stays inside and the marker collapses.
    drag.position = {500.0f, 140.0f};
    relief->OnDragUpdate(drag);
    EXPECT_EQ(pieces[0]->m_Position.x, 100.0f);
    EXPECT_EQ(pieces[0]->m_Position.y, 90.0f);
    matrix4 collapsed;
    for (auto& row : collapsed.m)
        row[0] = row[1] = row[2] = row[3] = 0.0f;
    EXPECT_EQ(relief->GetSelectImage()->GetTransform(), collapsed);
    drag.position = {500.0f, 500.0f};
    relief->OnDragEnd(drag);
    EXPECT_EQ(Events(), (Log{"OnSelect", "OnDeselect"}));
    Run(2.0f);
    EXPECT_EQ(pieces[0]->m_Position.x, 101.0f);
    EXPECT_EQ(pieces[0]->m_Position.y, 101.0f);

    // Dropped onto the piece resting in cell (0, 0): the two change places.
    drag.position = {150.0f, 150.0f};
    relief->OnDragStart(drag);
    drag.position = {140.0f, 40.0f};
    relief->OnDragUpdate(drag);
    EXPECT_EQ(ReliefTranslation(relief->GetSelectImage()->GetTransform()).x, 100.0f);
    drag.position = {40.0f, 40.0f};
    relief->OnDragUpdate(drag);
    relief->OnDragCancel(drag);
    EXPECT_EQ(Events(), (Log{"OnSelect", "OnSwap"}));
    EXPECT_EQ(relief->GetSaveString(), "0:1:256:257") << "saved with the pieces' destinations";
    Run(2.0f);
    EXPECT_TRUE(relief->IsReliefFinished());
}

TEST_F(Relief, ASaveStringThatDoesNotFitLeavesTheBoard)
{
    const struct
    {
        const char* saved;
        bool randomize;
        bool restored;
    } cases[] = {
        {"257:256:1:0", false, true},
        {"0:1:256", false, false},
        {"0:1:256", true, false},
        {"", false, false},
        {"0x101:0x100:1:0", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + (c.randomize ? " randomized" : ""));
        StartOver();
        SeedRandom(3);
        auto relief = MakeRelief(200.0f, 200.0f, {{"Horizontal Pieces", "2"}, {"Vertical Pieces", "2"},
                                                  {"Randomize On Create", c.randomize ? "1" : "0"},
                                                  {"Save String", c.saved}});
        std::string homes;
        for (const auto& piece : relief->GetPieces())
            homes += IsHome(*relief, piece) ? 'H' : '.';
        if (c.restored)
            EXPECT_EQ(homes, "....");
        else if (c.randomize)
            EXPECT_NE(homes, "HHHH") << "shuffled at once instead";
        else
            EXPECT_EQ(homes, "HHHH");
    }
}

TEST_F(Relief, ClickingTheSelectedPieceAgainDeselectsIt)
{
    auto relief = MakeRelief(200.0f, 200.0f, {{"Horizontal Pieces", "2"}, {"Vertical Pieces", "2"},
                                              {"Randomize On Create", "1"}, {"Save String", "257:256:1:0"},
                                              {"Select Image", "marker.png"}});
    relief->FindProperty("Select Color", "")->SetColor(color(1.0f, 0.0f, 0.0f, 1.0f));
    Start(relief);
    relief->OnClick(CLICK_RIGHT, {50.0f, 50.0f});
    EXPECT_FALSE(relief->GetSelectedPiece()) << "only left clicks and touches";
    relief->OnClick(CLICK_TOUCH, {50.0f, 50.0f});
    const auto& selected = relief->GetSelectedPiece();
    ASSERT_EQ(selected, relief->GetPieces()[3]);
    EXPECT_EQ(selected->m_Image->GetColor().g, 0.0f);
    const auto& list = relief->GetDrawList();
    auto at = std::find(list.begin(), list.end(), selected->m_Image);
    ASSERT_NE(at, list.end());
    ASSERT_NE(at + 1, list.end());
    EXPECT_EQ(*(at + 1), relief->GetSelectImage()) << "the marker is drawn over the piece";
    relief->OnClick(CLICK_TOUCH, {50.0f, 50.0f});
    EXPECT_FALSE(relief->GetSelectedPiece());
    EXPECT_EQ(relief->GetPieces()[3]->m_Image->GetColor().g, 1.0f);
    EXPECT_EQ(Events(), (Log{"OnSelect", "OnDeselect"}));
}

// Played as in a map: the room starts the relief, the pointer goes through
// the input queue, and a save in the middle of play is the compiled form.
class ReliefPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto relief = Make<CReliefMinigame>("Relief", m_Scene);
        ASSERT_TRUE(relief);
        relief->SetPosition(vec2(100.0f, 100.0f));
        relief->SetWidth(200.0f);
        relief->SetHeight(200.0f);
        ShapeBoard(relief);
        SetLibraryField(relief, "Horizontal Pieces", "2");
        SetLibraryField(relief, "Vertical Pieces", "2");
        SetLibraryField(relief, "Space", "0");
        SetLibraryField(relief, "Randomize On Create", "1");
        // Pieces 0 and 3 have changed places; 1 and 2 are home.
        SetLibraryField(relief, "Save String", "257:1:256:0");
        ListActions(relief, {"OnSelect", "OnDeselect", "OnSwap", "OnFinished"});
        WireRoom(relief);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Relief = Find<CReliefMinigame>("Scene.Relief");
        ASSERT_TRUE(m_Relief && m_Relief->IsActive());
        ASSERT_EQ(m_Relief->GetSaveString(), "257:1:256:0");
        TakeMinigameLog();
    }
    void TearDown() override
    {
        CReliefPiece::SetMotionSettings(200.0f, 1.5f);
        MinigamePlayTest::TearDown();
    }
    // The board as the map's author shaped it.
    virtual void ShapeBoard(const std::shared_ptr<CReliefMinigame>&) {}
    // The global centre of a cell as it is drawn: the pieces' images are
    // placed from the board's corner.
    vec2 Cell(int column, int row) const
    {
        return m_Relief->LocalToGlobal(vec2(50.0f + 100.0f * static_cast<float>(column),
                                            50.0f + 100.0f * static_cast<float>(row)),
                                       true);
    }
    void Reenter()
    {
        SaveAndLoad();
        Enter();
        m_Relief = Find<CReliefMinigame>("Scene.Relief");
        ASSERT_TRUE(m_Relief);
    }

    std::shared_ptr<CReliefMinigame> m_Relief;
};

TEST_F(ReliefPlay, TwoClicksSwapThePiecesAndTheWinComesOnceTheyLand)
{
    Click(Cell(1, 1));
    ASSERT_TRUE(m_Relief->GetSelectedPiece());
    Click(Cell(0, 0));
    EXPECT_EQ(m_Relief->GetSaveString(), "0:1:256:257") << "saved with the destinations";
    EXPECT_FALSE(m_Relief->IsFinished()) << "the pieces still glide";
    Frames(120);
    EXPECT_TRUE(m_Relief->IsReliefFinished());
    EXPECT_TRUE(m_Relief->IsFinished());
    EXPECT_EQ(MinigameLogOf("On"), (Log{"OnSelect", "OnSwap", "OnFinished"}));
}

TEST_F(ReliefPlay, ASaveDuringTheGlideKeepsTheSwapAndTheLoadedBoardIsWon)
{
    Click(Cell(1, 1));
    Click(Cell(0, 0));
    Frames(3);
    // The project settles the map before it writes it.
    m_Map->FinishAnimations(2);
    Reenter();
    EXPECT_EQ(m_Relief->GetSaveString(), "0:1:256:257");
    Frames(2);
    EXPECT_TRUE(m_Relief->IsReliefFinished());
    EXPECT_TRUE(m_Relief->IsFinished());
}

TEST_F(ReliefPlay, APieceDraggedOntoAnotherSwapsWithItAndTheArrangementSurvivesASave)
{
    MouseDrag(Line(Cell(1, 1), Cell(0, 1), 8));
    EXPECT_EQ(MinigameLogOf("On"), (Log{"OnSelect", "OnSwap"}));
    // Tile 0 lands in cell (0, 1); tile 2, which stood there, goes to cell (1, 1).
    EXPECT_EQ(m_Relief->GetSaveString(), "256:1:257:0");
    Frames(120);
    Reenter();
    EXPECT_EQ(m_Relief->GetSaveString(), "256:1:257:0");
    const auto& pieces = m_Relief->GetPieces();
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_FALSE(m_Relief->IsFinished());
    EXPECT_EQ(m_Relief->FindPieceAtCell(1, 1), pieces[2]);
}

// A board whose pivot is its centre, as an author may set it: clicks and
// drags find the pieces where they are drawn, and a dragged piece stays
// under the pointer.
class ReliefCentredPlay : public ReliefPlay
{
protected:
    void ShapeBoard(const std::shared_ptr<CReliefMinigame>& relief) override
    {
        relief->SetPivotInCenter(true);
        relief->SetPosition(vec2(200.0f, 200.0f));
        ASSERT_EQ(relief->GetPivot(), vec2(100.0f, 100.0f));
    }
    // Where the piece's image is drawn: its corner on the screen.
    vec2 DrawnCorner(const CReliefMinigame::PiecePtr& piece) const
    {
        auto image = std::dynamic_pointer_cast<CGfxObject>(piece->m_Image);
        EXPECT_TRUE(image);
        if (!image)
            return {};
        const vec3 corner = TransformPoint(vec3(0.0f, 0.0f, 0.0f), image->GetWorldTransform());
        return {corner.x, corner.y};
    }
};

TEST_F(ReliefCentredPlay, ClicksAndDragsFindThePiecesWhereTheyAreDrawn)
{
    ASSERT_EQ(m_Relief->GetGlobalRect()[0], vec2(100.0f, 100.0f)) << "the board's corner";
    const CReliefMinigame::PiecePtr lowerRight = m_Relief->FindPieceAtCell(1, 1);
    ASSERT_TRUE(lowerRight);
    EXPECT_EQ(DrawnCorner(lowerRight), Cell(1, 1) - vec2(50.0f, 50.0f)) << "the cell drawn where the test clicks";

    Click(Cell(1, 1));
    EXPECT_EQ(m_Relief->GetSelectedPiece(), lowerRight) << "the click takes the piece drawn under it";
    Click(Cell(1, 1));
    EXPECT_FALSE(m_Relief->GetSelectedPiece());

    // The piece follows the pointer while it is dragged.
    MouseDown(Cell(1, 1));
    const std::vector<vec2> steps = Line(Cell(1, 1), Cell(0, 1), 8);
    for (size_t i = 1; i + 1 < steps.size(); ++i)
        MouseMove(steps[i]);
    EXPECT_EQ(DrawnCorner(lowerRight), steps[steps.size() - 2] - vec2(50.0f, 50.0f)) << "centred under the pointer";
    MouseUp(steps.back());
    EXPECT_EQ(MinigameLogOf("On"), (Log{"OnSelect", "OnDeselect", "OnSelect", "OnSwap"}));
    // Tile 0 lands in cell (0, 1); tile 2, which stood there, goes to cell (1, 1).
    EXPECT_EQ(m_Relief->GetSaveString(), "256:1:257:0");
}

// Played as the player meets it: the map written and read back, the room
// entered, clicks through the input queue, the room left and entered again,
// a save and a load. Only the first start shuffles the picture.
class ReliefShuffledPlay : public MinigamePlayTest
{
protected:
    static constexpr vec2 kAt{100.0f, 100.0f};

    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        SeedRandom(5);
        auto relief = Make<CReliefMinigame>("Relief", m_Scene);
        ASSERT_TRUE(relief);
        relief->SetPosition(kAt);
        relief->SetWidth(300.0f);
        relief->SetHeight(200.0f);
        SetLibraryField(relief, "Horizontal Pieces", "3");
        SetLibraryField(relief, "Vertical Pieces", "2");
        SetLibraryField(relief, "Randomize On Create", m_RandomizeOnCreate);
        ListActions(relief, {"OnSwap", "OnFinished"});
        WireRoom(relief);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Relief = Find<CReliefMinigame>("Scene.Relief");
        ASSERT_TRUE(m_Relief && m_Relief->IsActive());
    }
    void TearDown() override
    {
        MinigamePlayTest::TearDown();
        CReliefPiece::SetMotionSettings(200.0f, 1.5f);
    }
    // The home cell of the piece in each cell, row by row: "0 1 2 3 4 5" when solved.
    std::string Layout() const
    {
        std::string layout;
        for (int32_t row = 0; row < 2; ++row)
            for (int32_t column = 0; column < 3; ++column) {
                auto piece = m_Relief->FindPieceAtCell(column, row);
                layout += piece ? std::to_string(piece->m_HomeRow * 3 + piece->m_HomeColumn) : "?";
                layout += ' ';
            }
        return layout;
    }
    static vec2 CellCentre(int32_t column, int32_t row)
    {
        return kAt + vec2(50.0f + 100.0f * static_cast<float>(column), 50.0f + 100.0f * static_cast<float>(row));
    }
    // Clicks a misplaced piece and then its home cell.
    void PutOneHome()
    {
        for (const auto& piece : m_Relief->GetPieces()) {
            const int32_t column = static_cast<int32_t>(piece->m_Position.x / piece->m_CellWidth);
            const int32_t row = static_cast<int32_t>(piece->m_Position.y / piece->m_CellHeight);
            if (column == piece->m_HomeColumn && row == piece->m_HomeRow)
                continue;
            Click(CellCentre(column, row));
            Click(CellCentre(piece->m_HomeColumn, piece->m_HomeRow));
            Frames(120);
            return;
        }
    }
    // Saved as the project saves, after leaving the room; loaded and entered.
    void LeaveSaveLoadAndEnter()
    {
        Leave();
        SaveAndLoad();
        Enter();
        m_Relief = Find<CReliefMinigame>("Scene.Relief");
        ASSERT_TRUE(m_Relief->IsActive());
        Frames(120);
    }
    void PutAllHome()
    {
        for (int i = 0; i < 6 && !m_Relief->IsFinished(); ++i)
            PutOneHome();
        EXPECT_TRUE(m_Relief->IsFinished());
    }

    std::shared_ptr<CReliefMinigame> m_Relief;
    const char* m_RandomizeOnCreate = "0";
};

TEST_F(ReliefShuffledPlay, TheBoardKeepsItsLayoutWhenTheRoomIsLeftAndEnteredAgainAndThroughASave)
{
    Frames(120);
    const std::string shuffled = Layout();
    ASSERT_NE(shuffled, "0 1 2 3 4 5 ") << "the start shuffled the board";
    PutOneHome();
    ASSERT_EQ(MinigameLogOf("OnSwap"), Log{"OnSwap"});
    const std::string played = Layout();

    Leave();
    Enter();
    ASSERT_TRUE(m_Relief->IsActive());
    Frames(120);
    EXPECT_EQ(Layout(), played) << "entering again does not shuffle the player's work away";

    ASSERT_NO_FATAL_FAILURE(LeaveSaveLoadAndEnter());
    EXPECT_EQ(Layout(), played) << "nor does a load";

    PutAllHome();
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// Shuffled at once when the map is read: saved before the first swap and
// loaded, the board keeps the layout the player saw.
class ReliefRandomizedPlay : public ReliefShuffledPlay
{
protected:
    void SetUp() override
    {
        m_RandomizeOnCreate = "1";
        ReliefShuffledPlay::SetUp();
    }
};

TEST_F(ReliefRandomizedPlay, ASaveBeforeTheFirstSwapKeepsTheLayoutShuffledAtLoad)
{
    Frames(10);
    const std::string shuffled = Layout();
    ASSERT_NE(shuffled, "0 1 2 3 4 5 ");

    ASSERT_NO_FATAL_FAILURE(LeaveSaveLoadAndEnter());
    EXPECT_EQ(Layout(), shuffled) << "the load does not shuffle again";
    PutAllHome();
}

// A board of two by two in a frame with its two corner pieces exchanged: a
// piece taken and put down, a wrong swap by a drag and its way back, then
// the two misplaced pieces swapped by clicks, won when they land. The
// pointer aims at the cells as the board draws them, from its corner.
const bool kReliefPlayed = AddBoardPlay({
    "Relief",
    [](BoardPlayTest& t) {
        auto frame = t.Placed<CWidget>("Frame", t.Scene(), {60.0f, 60.0f}, {400.0f, 400.0f});
        auto relief = t.Placed<CReliefMinigame>("Relief", frame, {50.0f, 50.0f}, {200.0f, 200.0f});
        SetLibraryField(relief, "Horizontal Pieces", "2");
        SetLibraryField(relief, "Vertical Pieces", "2");
        SetLibraryField(relief, "Space", "0");
        SetLibraryField(relief, "Randomize On Create", "1");
        SetLibraryField(relief, "Save String", "257:1:256:0");
        t.ListActions(relief, {"OnSelect", "OnDeselect", "OnSwap", "OnFinished"});
        t.WireRoom(relief);
    },
    {"Scene.Frame", "Scene.Frame.Relief"},
    [](BoardPlayTest& t) {
        auto cell = [&t](int column, int row) {
            return t.At<CReliefMinigame>("Scene.Frame.Relief")
                ->LocalToGlobal(vec2(50.0f + 100.0f * static_cast<float>(column), 50.0f + 100.0f * static_cast<float>(row)),
                                true);
        };
        auto drag = [&t, cell](const char* what, int fromColumn, int fromRow, int toColumn, int toRow) {
            return Kelvo::Test::SPlayStep{what, [&t, cell, fromColumn, fromRow, toColumn, toRow] {
                                              t.MouseDrag(t.Line(cell(fromColumn, fromRow), cell(toColumn, toRow), 8));
                                          }};
        };
        auto board = [&t](const char* what, std::string expected) {
            return Kelvo::Test::SPlayStep{what, [&t, expected] {
                                              auto relief = t.At<CReliefMinigame>("Scene.Frame.Relief");
                                              EXPECT_EQ(relief->GetSaveString(), expected);
                                              EXPECT_FALSE(relief->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            {"a piece taken and put down",
             [&t, cell] {
                 t.Click(cell(1, 1));
                 EXPECT_TRUE(t.At<CReliefMinigame>("Scene.Frame.Relief")->GetSelectedPiece());
                 t.Click(cell(1, 1));
                 EXPECT_FALSE(t.At<CReliefMinigame>("Scene.Frame.Relief")->GetSelectedPiece());
             }},
            drag("a wrong swap", 1, 1, 0, 1),
            Kelvo::Test::Wait(60, "the pieces glide"),
            board("swapped", "256:1:257:0"),
            drag("the wrong swap undone", 0, 1, 1, 1),
            Kelvo::Test::Wait(60, "the pieces glide"),
            board("back as dealt", "257:1:256:0"),
            // The saved run saves between the two taps.
            {"the first misplaced piece taken",
             [&t, cell] {
                 t.Click(cell(1, 1));
                 EXPECT_TRUE(t.At<CReliefMinigame>("Scene.Frame.Relief")->GetSelectedPiece());
             }},
            {"the second tapped, and the two swap",
             [&t, cell] {
                 EXPECT_TRUE(t.At<CReliefMinigame>("Scene.Frame.Relief")->GetSelectedPiece()) << "still taken";
                 t.Click(cell(0, 0));
             }},
            Kelvo::Test::Wait(60, "the pieces glide"),
        };
    },
    [](BoardPlayTest& t) {
        auto relief = t.At<CReliefMinigame>("Scene.Frame.Relief");
        EXPECT_EQ(relief->GetSaveString(), "0:1:256:257");
        EXPECT_TRUE(relief->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
        EXPECT_EQ(MinigameLogOf("OnSwap").size(), 3u);
    },
});

} // namespace
} // namespace Kelvo::test
