// The map walk: steps only to the four neighbours, the step budget of the
// shortest way, the walk back when it runs out, the destinations in turn, the
// footprints and their drawing order, the skip, the angles kept across loads
// and the editor's overlay.
#include "minigames/library/collection_b/MapMinigame.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/DropDownList.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/LogCapture.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr vec2 kBoardCorner{100.0f, 50.0f};

// Hands out drawing slots in turn and keeps the debug lines.
class CMapWalkSlotRenderer : public CDebugLineRenderer
{
public:
    std::int32_t NextObjectId() override { return m_NextSlot++; }
    std::int32_t m_NextSlot = 50;
};

// 5 x 5 cells of 100 on 500 x 500 at the board corner, starting on (1, 1).
void ShapeBoard(const std::shared_ptr<CMapMinigame>& walk)
{
    walk->SetPosition(kBoardCorner);
    walk->SetWidth(500.0f);
    walk->SetHeight(500.0f);
    SetLibraryField(walk, "Fields Count X", "5");
    SetLibraryField(walk, "Fields Count Y", "5");
    SetLibraryField(walk, "Start Position", "1:1");
}

class MapWalk : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MeskServices().m_Renderer = m_WalkRenderer;
        m_Walk = Make<CMapMinigame>("Walk", m_Scene);
        m_Marker = Make<CPanel>("Marker", m_Scene);
        ASSERT_TRUE(m_Walk && m_Marker);
        ShapeBoard(m_Walk);
        Refer(m_Walk, "Player Panel", m_Marker);
        ListActions(m_Walk, {"OnReachedPoint", "OnMove", "OnReturn", "OnFinished"});
    }
    std::shared_ptr<CMapMGDestination> Destination(int x, int y)
    {
        auto destination = Make<CMapMGDestination>("Destinations_" + std::to_string(m_Count++), m_Walk);
        SetLibraryField(destination, "X", std::to_string(x));
        SetLibraryField(destination, "Y", std::to_string(y));
        return destination;
    }
    void Start()
    {
        m_Walk->OnLoad();
        m_Walk->StartMinigame();
        ASSERT_TRUE(m_Walk->IsActive());
        TakeMinigameLog();
    }
    void ClickCell(int column, int row)
    {
        m_Walk->OnClick(CLICK_LEFT, kBoardCorner + vec2(100.0f * static_cast<float>(column) + 50.0f,
                                                        100.0f * static_cast<float>(row) + 50.0f));
    }
    // Frames until the marker rests.
    void Walk()
    {
        for (int frame = 0; frame < 400 && m_Walk->IsMoving(); ++frame)
            m_Map->Update(1.0f / 60.0f);
        ASSERT_FALSE(m_Walk->IsMoving());
    }
    vec2 MarkerCell() const
    {
        const vec2 p = m_Marker->GetGlobalPosition() - kBoardCorner;
        return vec2((p.x - 50.0f) / 100.0f, (p.y - 50.0f) / 100.0f);
    }

    void TearDown() override
    {
        MeskServices().m_Renderer.reset();
        MinigameTest::TearDown();
    }

    std::shared_ptr<CRecordingRenderer> m_WalkRenderer = std::make_shared<CRecordingRenderer>();
    std::shared_ptr<CMapMinigame> m_Walk;
    std::shared_ptr<CPanel> m_Marker;
    int m_Count = 0;
};

TEST_F(MapWalk, TheStepBudgetIsTheShortestWayAndOnlyNeighboursAreSteps)
{
    Destination(3, 2);
    Start();
    EXPECT_EQ(m_Walk->GetStepsLeft(), 3);
    EXPECT_EQ(MarkerCell(), vec2(1.0f, 1.0f));
    for (const auto& [column, row] : {std::pair{1, 1}, {2, 2}, {0, 0}, {3, 1}, {1, 3}}) {
        ClickCell(column, row);
        EXPECT_FALSE(m_Walk->IsMoving()) << column << "," << row;
    }
    EXPECT_EQ(m_Walk->GetStepsLeft(), 3);
    EXPECT_TRUE(MinigameLog().empty());
    ClickCell(1, 0);
    EXPECT_TRUE(m_Walk->IsMoving());
    EXPECT_EQ(m_Walk->GetStepsLeft(), 2);
    EXPECT_EQ(MinigameLogOf("OnMove"), Log{"OnMove"});
    ClickCell(2, 0);
    EXPECT_EQ(m_Walk->GetStepsLeft(), 2) << "a click while stepping does nothing";
}

TEST_F(MapWalk, ClicksBeyondTheBoardTakeTheEdgeCells)
{
    Destination(3, 2);
    SetLibraryField(m_Walk, "Start Position", "0:4");
    Start();
    m_Walk->OnClick(CLICK_LEFT, kBoardCorner + vec2(-300.0f, 450.0f));
    EXPECT_FALSE(m_Walk->IsMoving()) << "column 0 is the marker's own";
    m_Walk->OnClick(CLICK_LEFT, kBoardCorner + vec2(150.0f, 9000.0f));
    EXPECT_TRUE(m_Walk->IsMoving()) << "row 4, column 1";
}

TEST_F(MapWalk, RightRightDownReachesTheDestinationAndFinishesOnce)
{
    auto destination = Destination(3, 2);
    ListActions(destination, {"OnReachedPoint"});
    SetLibraryField(m_Walk, "Move Speed", "400");
    Start();
    ClickCell(2, 1);
    Walk();
    ClickCell(3, 1);
    Walk();
    ClickCell(3, 2);
    Walk();
    m_Map->Update(0.05f);
    EXPECT_EQ(MinigameLogOf("OnReachedPoint"), (Log{"OnReachedPoint", "OnReachedPoint"}))
        << "the minigame's, then the destination's";
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_TRUE(m_Walk->IsFinished());
    EXPECT_EQ(MarkerCell(), vec2(3.0f, 2.0f));
    EXPECT_EQ(m_Walk->GetGoodSteps().size(), 3u);
    EXPECT_EQ(m_Walk->GetShownFootprintCount(), 3u);
    EXPECT_TRUE(MinigameLogOf("OnReturn").empty());
}

TEST_F(MapWalk, AStepAwayEndsInOneWalkBackToTheStart)
{
    Destination(3, 2);
    Start();
    ClickCell(1, 0); // away: two steps left, three needed
    Walk();
    ClickCell(2, 0);
    Walk();
    ClickCell(3, 0);
    Walk();
    EXPECT_EQ(MarkerCell(), vec2(1.0f, 1.0f));
    EXPECT_EQ(m_Walk->GetCurPos(), vec2(1.0f, 1.0f));
    EXPECT_EQ(m_Walk->GetStepsLeft(), 3);
    EXPECT_TRUE(m_Walk->GetLastSteps().empty());
    EXPECT_EQ(MinigameLogOf("OnReturn"), Log{"OnReturn"});
    EXPECT_FALSE(m_Walk->IsFinished());
}

TEST_F(MapWalk, FinishAnimationsCompletesAWholeWalkBack)
{
    Destination(3, 2);
    Start();
    ClickCell(0, 1);
    Walk();
    ClickCell(0, 0);
    Walk();
    ClickCell(0, 1);
    m_Walk->FinishAnimations();
    EXPECT_FALSE(m_Walk->IsMoving());
    EXPECT_EQ(MarkerCell(), vec2(1.0f, 1.0f));
}

TEST_F(MapWalk, DestinationsAreReachedInTurnAndTheTrailStays)
{
    Destination(2, 1);
    Destination(2, 3);
    Start();
    ClickCell(2, 1);
    Walk();
    EXPECT_EQ(m_Walk->GetStepsLeft(), 2);
    EXPECT_FALSE(m_Walk->IsFinished());
    ClickCell(2, 2);
    Walk();
    ClickCell(2, 3);
    Walk();
    EXPECT_TRUE(m_Walk->IsFinished());
    ASSERT_EQ(m_Walk->GetGoodSteps().size(), 3u);
    EXPECT_EQ(m_Walk->GetGoodSteps()[0], vec2(1.0f, 1.0f));
    EXPECT_NEAR(m_Walk->GetFootRot()[0], 1.5707964f, 1e-6f) << "a step right";
    EXPECT_NEAR(m_Walk->GetFootRot()[1], 3.1415927f, 1e-6f) << "a step down";
}

TEST_F(MapWalk, ASkipPutsTheMarkerOnTheLastDestinationAndWins)
{
    Destination(0, 0);
    Destination(4, 3);
    Start();
    m_Walk->PerformSkip();
    EXPECT_TRUE(m_Walk->IsFinished());
    EXPECT_EQ(MarkerCell(), vec2(4.0f, 3.0f));
    EXPECT_EQ(m_Walk->GetStepsLeft(), 0);
}

TEST_F(MapWalk, EntriesThatAreNotDestinationsAreSkipped)
{
    Make<CPanel>("Destinations_A", m_Walk);
    Destination(2, 1);
    Start();
    EXPECT_EQ(m_Walk->GetDestinations().size(), 1u);
    EXPECT_EQ(m_Walk->GetStepsLeft(), 1);
}

TEST_F(MapWalk, AtMost99FootprintsShow)
{
    Destination(4, 4);
    Start();
    ASSERT_EQ(m_Walk->GetFootprintImages().size(), 100u);
    std::string steps;
    for (int i = 0; i < 120; ++i)
        steps += (i ? "|" : "") + std::string("1:1");
    SetLibraryField(m_Walk, "Good Steps", steps);
    ASSERT_EQ(m_Walk->GetGoodSteps().size(), 120u);
    EXPECT_EQ(m_Walk->GetShownFootprintCount(), 99u);
}

TEST_F(MapWalk, EachLoadedWalkAppendsAHundredAnglesToTheSavedOnesWhenItFirstRuns)
{
    Destination(4, 4);
    SetLibraryField(m_Walk, "Foot Rot", "1|2");
    m_Walk->OnLoad();
    EXPECT_EQ(m_Walk->GetFootRot().size(), 2u) << "not yet: an editor copy keeps its original's";
    Start();
    m_Walk->PrepareRender();
    ASSERT_EQ(m_Walk->GetFootRot().size(), 102u) << "once per walk";
    EXPECT_EQ(m_Walk->GetFootRot()[1], 2.0f) << "the saved angles stay in front";
}

TEST_F(MapWalk, PositionsFarBeyondTheBoardStartLoadAndTakeNoStep)
{
    // A damaged save: the walk's cells lie past any int, or are not numbers.
    // Its move tiles are placed as the walk starts and loads, and a click
    // measures from there; the sanitizers watch the cell sums.
    for (const char* position : {"1e24:-1e24", "-3e9:2", "nan:1"}) {
        StartOver();
        m_Count = 0;
        Destination(3, 2);
        SetLibraryField(m_Walk, "Start Position", position);
        Start();
        SetLibraryField(m_Walk, "Cur Pos", position);
        m_Walk->OnLoad();
        const int steps = m_Walk->GetStepsLeft();
        ClickCell(0, 1);
        EXPECT_FALSE(m_Walk->IsMoving()) << position;
        EXPECT_EQ(m_Walk->GetStepsLeft(), steps);
    }
}

TEST_F(MapWalk, AResetBringsTheMarkerBackAndClearsTheTrail)
{
    Destination(3, 2);
    Start();
    ClickCell(2, 1);
    Walk();
    m_Walk->ResetMinigame();
    EXPECT_EQ(MarkerCell(), vec2(1.0f, 1.0f));
    EXPECT_EQ(m_Walk->GetStepsLeft(), 3);
    EXPECT_TRUE(m_Walk->GetLastSteps().empty());
}

TEST_F(MapWalk, TheTrailDrawsInTheSlotsAfterTheTiles)
{
    auto slots = std::make_shared<CMapWalkSlotRenderer>();
    Destination(3, 2);
    Start();
    ClickCell(2, 1);
    Walk();
    ClickCell(3, 1);
    Walk();
    ASSERT_EQ(m_Walk->GetLastSteps().size(), 2u);
    MeskServices().m_Renderer = slots;
    m_Walk->PrepareRender();
    MeskServices().m_Renderer = m_WalkRenderer;
    const std::int32_t tiles = m_Walk->GetMoveTiles()[0]->GetRenderOrder();
    EXPECT_GE(tiles, 50);
    EXPECT_EQ(m_Walk->GetFootprintImages()[0]->GetRenderOrder(), tiles + 1);
    EXPECT_EQ(m_Walk->GetFootprintImages()[1]->GetRenderOrder(), tiles + 2);
    EXPECT_GE(slots->m_NextSlot, tiles + 3) << "a slot is kept for every footprint of the trail";
    EXPECT_TRUE(slots->m_Lines.empty()) << "a playing map draws no overlay";
}

// 3 x 2 cells of 100 at (10, 20): four column lines, three row lines, then a
// cross on each destination and one on the start cell.
TEST_F(MapWalk, AnEditorMapShowsTheGridTheDestinationsAndTheStart)
{
    auto lines = std::make_shared<CDebugLineRenderer>();
    MeskServices().m_Renderer = lines;
    auto editor = CHierarchy::Create(true);
    m_OtherMaps.push_back(editor);
    auto edited =
        std::dynamic_pointer_cast<CMapMinigame>(editor->CreateObject("Edited", CMapMinigame::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(edited);
    edited->SetPosition(vec2(10.0f, 20.0f));
    edited->SetWidth(300.0f);
    edited->SetHeight(200.0f);
    SetLibraryField(edited, "Fields Count X", "3");
    SetLibraryField(edited, "Fields Count Y", "2");
    SetLibraryField(edited, "Start Position", "0:1");
    auto destination = std::dynamic_pointer_cast<CMapMGDestination>(
        editor->CreateObject("Destinations_0", CMapMGDestination::GetStaticTypeInfo(), edited));
    ASSERT_TRUE(destination);
    SetLibraryField(destination, "X", "2");
    SetLibraryField(destination, "Y", "0");
    edited->OnLoad();
    edited->PrepareRender();

    const color green{0, 1, 0, 1}, blue{0, 0, 1, 1}, red{1, 0, 0, 1};
    struct SMapWalkLine
    {
        vec2 from, to;
        color colour;
    };
    const SMapWalkLine expected[] = {
        {{10, 20}, {10, 220}, green},   {{110, 20}, {110, 220}, green}, {{210, 20}, {210, 220}, green},
        {{310, 20}, {310, 220}, green}, {{10, 20}, {310, 20}, green},   {{10, 120}, {310, 120}, green},
        {{10, 220}, {310, 220}, green}, {{235, 45}, {285, 95}, blue},   {{235, 95}, {285, 45}, blue},
        {{35, 145}, {85, 195}, red},    {{35, 195}, {85, 145}, red},
    };
    ASSERT_EQ(lines->m_Lines.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(lines->m_Lines[i].from, expected[i].from) << i;
        EXPECT_EQ(lines->m_Lines[i].to, expected[i].to) << i;
        EXPECT_EQ(lines->m_Lines[i].colour, expected[i].colour) << i;
    }
    EXPECT_TRUE(edited->GetFootprintImages().empty()) << "the editor places no footprints";

    // A destination added while editing shows from the next frame.
    auto added = std::dynamic_pointer_cast<CMapMGDestination>(
        editor->CreateObject("Destinations_1", CMapMGDestination::GetStaticTypeInfo(), edited));
    ASSERT_TRUE(added);
    lines->m_Lines.clear();
    edited->PrepareRender();
    ASSERT_EQ(lines->m_Lines.size(), std::size(expected) + 2);
    EXPECT_EQ(lines->m_Lines[9].from, vec2(35.0f, 45.0f)) << "the added one's cross on cell (0, 0)";
    EXPECT_EQ(lines->m_Lines[9].colour, blue);
    MeskServices().m_Renderer = m_WalkRenderer;
}

// A board turned about its centre keeps its cells where it is drawn: the
// marker stands on the start cell's centre and a click on a drawn cell
// sends it there.
TEST_F(MapWalk, OnABoardWithItsPivotInTheCentreTheMarkerStandsOnTheDrawnCells)
{
    Destination(4, 4);
    m_Walk->SetPivotInCenter(true);
    Start();
    const vec2 corner = m_Walk->GetGlobalRect()[0];
    EXPECT_EQ(m_Marker->GetGlobalPosition(), corner + vec2(150.0f, 150.0f)) << "on the start cell (1, 1)";
    m_Walk->OnClick(CLICK_LEFT, corner + vec2(250.0f, 150.0f));
    Walk();
    EXPECT_EQ(m_Marker->GetGlobalPosition(), corner + vec2(250.0f, 150.0f)) << "on the clicked cell (2, 1)";
}

// Played as the player meets it: 4 x 1 cells of 100 on 400 x 100, the
// marker from (0, 0) to (2, 0) and then (3, 0); clicks through the input
// queue, the room left and entered again, a save and a load.
class MapWalkPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto walk = Make<CMapMinigame>("Walk", m_Scene);
        auto marker = Make<CPanel>("Marker", m_Scene);
        ASSERT_TRUE(walk && marker);
        marker->SetNoInput(true);
        walk->SetPosition(kBoardCorner);
        walk->SetWidth(400.0f);
        walk->SetHeight(100.0f);
        SetLibraryField(walk, "Fields Count X", "4");
        SetLibraryField(walk, "Fields Count Y", "1");
        Refer(walk, "Player Panel", marker);
        ListActions(walk, {"OnReachedPoint", "OnFinished"});
        for (const auto& [name, x] : {std::pair{"Destinations_A", "2"}, std::pair{"Destinations_B", "3"}}) {
            auto destination = Make<CMapMGDestination>(name, walk);
            SetLibraryField(destination, "X", x);
            SetLibraryField(destination, "Y", "0");
        }
        WireRoom(walk);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        FindAgain();
        ASSERT_TRUE(m_Walk && m_Walk->IsActive());
    }
    void FindAgain()
    {
        m_Walk = Find<CMapMinigame>("Scene.Walk");
        m_Marker = Find<CPanel>("Scene.Marker");
    }
    static vec2 Cell(int column) { return kBoardCorner + vec2(100.0f * static_cast<float>(column) + 50.0f, 50.0f); }
    void Step(int column)
    {
        Click(Cell(column));
        Frames(40);
    }

    std::shared_ptr<CMapMinigame> m_Walk;
    std::shared_ptr<CPanel> m_Marker;
};

TEST_F(MapWalkPlay, AReachedDestinationStaysReachedWhenTheRoomIsEnteredAgainAndAfterALoad)
{
    Step(1);
    Step(2);
    ASSERT_EQ(MinigameLogOf("OnReachedPoint"), Log{"OnReachedPoint"});
    const vec2 marker = m_Marker->GetGlobalPosition();

    Leave();
    Enter();
    ASSERT_TRUE(m_Walk->IsActive());
    EXPECT_EQ(m_Marker->GetGlobalPosition(), marker) << "the marker stays on the reached destination";

    Leave();
    SaveAndLoad();
    Enter();
    FindAgain();
    ASSERT_TRUE(m_Walk->IsActive());
    Frames(2);
    EXPECT_EQ(m_Marker->GetGlobalPosition(), marker);
    Step(3);
    EXPECT_TRUE(m_Walk->IsFinished()) << "one step on to the last destination";
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// As the project's close-ups hold it: the walk in a holder that a close-up
// hides and shows through its "Visible" field, its room only starting it.
// 4 x 2 cells of 100 from (0, 0) to (2, 0) and then (3, 1).
class MapWalkInCloseUp : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto holder = Make<CWidget>("Holder", m_Scene);
        auto walk = Make<CMapMinigame>("Walk", holder);
        auto marker = Make<CPanel>("Marker", holder);
        ASSERT_TRUE(holder && walk && marker);
        marker->SetNoInput(true);
        walk->SetPosition(kBoardCorner);
        walk->SetWidth(400.0f);
        walk->SetHeight(200.0f);
        SetLibraryField(walk, "Fields Count X", "4");
        SetLibraryField(walk, "Fields Count Y", "2");
        SetLibraryField(walk, "Move Tile Tex", "tile.png");
        Refer(walk, "Player Panel", marker);
        ListActions(walk, {"OnReachedPoint", "OnMove", "OnReturn", "OnFinished"});
        for (const auto& [name, x, y] :
             {std::tuple{"Destinations_A", "2", "0"}, std::tuple{"Destinations_B", "3", "1"}}) {
            auto destination = Make<CMapMGDestination>(name, walk);
            SetLibraryField(destination, "X", x);
            SetLibraryField(destination, "Y", y);
        }
        WireRoom(walk);
        m_Map->RemoveObject(Find<CHierarchyObject>("Scene.Room.OnLeave_Stop"));
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Walk = Find<CMapMinigame>("Scene.Holder.Walk");
        m_Marker = Find<CPanel>("Scene.Holder.Marker");
        ASSERT_TRUE(m_Walk && m_Walk->IsActive());
        TakeMinigameLog();
    }
    static vec2 Cell(int column, int row)
    {
        return kBoardCorner + vec2(100.0f * static_cast<float>(column) + 50.0f, 100.0f * static_cast<float>(row) + 50.0f);
    }
    // Left, up, right and down: 1 for a shown tile.
    std::string Tiles() const
    {
        std::string shown;
        for (const auto& tile : m_Walk->GetMoveTiles())
            shown += tile && tile->IsVisible() ? '1' : '0';
        return shown;
    }
    void HideAndShow()
    {
        auto holder = Find<CWidget>("Scene.Holder");
        SetLibraryField(holder, "Visible", "0");
        Frame();
        SetLibraryField(holder, "Visible", "1");
        Frame();
    }
    std::string MarkerCell() const
    {
        const vec2 p = m_Marker->GetGlobalPosition() - kBoardCorner;
        char text[64];
        std::snprintf(text, sizeof text, "(%.2f, %.2f)", (p.x - 50.0f) / 100.0f, (p.y - 50.0f) / 100.0f);
        return text;
    }

    std::shared_ptr<CMapMinigame> m_Walk;
    std::shared_ptr<CPanel> m_Marker;
};

class MapWalkTilesInCloseUp;

struct SWalkTilesCase
{
    const char* name;
    // Played from the start before the holder is hidden and shown.
    std::function<void(MapWalkTilesInCloseUp&)> play;
    const char* tiles;
};

void PrintTo(const SWalkTilesCase& c, std::ostream* out)
{
    *out << c.name;
}

class MapWalkTilesInCloseUp : public MapWalkInCloseUp, public ::testing::WithParamInterface<SWalkTilesCase>
{
public:
    using MapWalkInCloseUp::Cell;
    using MapWalkInCloseUp::Click;
    using MapWalkInCloseUp::Frames;
    std::shared_ptr<CMapMinigame> Walk() const { return m_Walk; }
    void Step(int column, int row)
    {
        Click(Cell(column, row));
        Frames(40);
    }
};

const SWalkTilesCase kWalkTilesCases[] = {
    // On (0, 0) the left and upper cells lie off the board.
    {"AtTheStart", [](MapWalkTilesInCloseUp&) {}, "0011"},
    {"DuringAStep",
     [](MapWalkTilesInCloseUp& t) {
         t.Click(MapWalkTilesInCloseUp::Cell(1, 0));
         t.Frames(3);
         ASSERT_TRUE(t.Walk()->IsMoving());
     },
     "0000"},
    {"AfterTheWin",
     [](MapWalkTilesInCloseUp& t) {
         for (const auto& [column, row] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{3, 0}, std::pair{3, 1}})
             t.Step(column, row);
         ASSERT_TRUE(t.Walk()->IsFinished());
     },
     "0000"},
    {"AfterASkip",
     [](MapWalkTilesInCloseUp& t) {
         t.Walk()->SkipMinigame();
         t.Frames(2);
         ASSERT_TRUE(t.Walk()->IsFinished());
     },
     "0000"},
};

TEST_P(MapWalkTilesInCloseUp, TheMoveTilesShowAsBeforeWhenTheHolderIsHiddenAndShown)
{
    ASSERT_NO_FATAL_FAILURE(GetParam().play(*this));
    EXPECT_EQ(Tiles(), GetParam().tiles) << "before the holder was hidden";
    HideAndShow();
    EXPECT_EQ(Tiles(), GetParam().tiles) << "after the holder was hidden and shown";
}

INSTANTIATE_TEST_SUITE_P(Walks, MapWalkTilesInCloseUp, ::testing::ValuesIn(kWalkTilesCases),
                         [](const ::testing::TestParamInfo<SWalkTilesCase>& info) {
                             return std::string(info.param.name);
                         });

// Skipped while the marker steps: the skip ends the step, the marker stays
// on the last destination and the won walk raises nothing after.
TEST_F(MapWalkInCloseUp, ASkipMidStepEndsTheStepOnTheLastDestination)
{
    Click(Cell(1, 0));
    Frames(3);
    ASSERT_TRUE(m_Walk->IsMoving());
    m_Walk->SkipMinigame();
    ASSERT_TRUE(m_Walk->IsFinished());
    EXPECT_EQ(MarkerCell(), "(3.00, 1.00)") << "at the skip";
    TakeMinigameLog();
    Frames(200);
    EXPECT_EQ(MarkerCell(), "(3.00, 1.00)") << "200 frames later";
    EXPECT_FALSE(m_Walk->IsMoving());
    EXPECT_EQ(Tiles(), "0000");
    EXPECT_TRUE(TakeMinigameLog().empty()) << "nothing raised after the win";
}

// A speed that never arrives ends the step at once, logged once with the
// walk's path; a walk whose steps end is no longer busy.
TEST_F(MapWalkInCloseUp, AMoveSpeedThatCannotArriveEndsEachStepAndIsLoggedOnce)
{
    Kelvo::Test::CLogCapture log;
    SetLibraryField(m_Walk, "Move Speed", "0");
    Click(Cell(1, 0));
    Frames(2);
    EXPECT_FALSE(m_Walk->IsMoving());
    EXPECT_EQ(MarkerCell(), "(1.00, 0.00)");
    SetLibraryField(m_Walk, "Move Speed", "-50");
    Click(Cell(2, 0));
    Frames(2);
    EXPECT_FALSE(m_Walk->IsMoving());
    EXPECT_EQ(MarkerCell(), "(2.00, 0.00)");
    EXPECT_EQ(MinigameLogOf("OnReachedPoint"), Log{"OnReachedPoint"});
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("Scene.Holder.Walk") != std::string::npos &&
                                       line.find("Move Speed") != std::string::npos;
                            }),
              1)
        << ::testing::PrintToString(lines);
}

TEST(MapWalkEditor, TheDestinationsListOffersTheDestinationClassAlone)
{
    auto field = CMapMinigame::GetStaticTypeInfo()->FindField("Destinations");
    ASSERT_TRUE(field);
    auto provider = reinterpret_cast<DropDownProvider>(field->GetTag());
    ASSERT_TRUE(provider);
    std::shared_ptr<CDropDownList> list = provider();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetTextAt(0), "CMapMGDestination");
    EXPECT_EQ(list->GetStringAt(0), "CMapMGDestination");
}

// 4 x 2 cells of 100 in a frame, the marker from (0, 0) to (2, 0), then
// (3, 1): two steps the wrong way use up the budget and the marker walks
// back by itself; then the shortest ways to both destinations.
const bool kMapWalkPlayed = AddBoardPlay({
    "MapWalk",
    [](BoardPlayTest& t) {
        auto frame = t.Placed<CWidget>("Frame", t.Scene(), {60.0f, 40.0f}, {500.0f, 300.0f});
        auto walk = t.Make<CMapMinigame>("Walk", frame);
        auto marker = t.Make<CPanel>("Marker", frame);
        ASSERT_TRUE(walk && marker);
        marker->SetNoInput(true);
        walk->SetPosition({40.0f, 30.0f});
        walk->SetWidth(400.0f);
        walk->SetHeight(200.0f);
        SetLibraryField(walk, "Fields Count X", "4");
        SetLibraryField(walk, "Fields Count Y", "2");
        t.Refer(walk, "Player Panel", marker);
        t.ListActions(walk, {"OnReachedPoint", "OnReturn", "OnFinished"});
        for (const auto& [name, x, y] :
             {std::tuple{"Destinations_A", "2", "0"}, std::tuple{"Destinations_B", "3", "1"}}) {
            auto destination = t.Make<CMapMGDestination>(name, walk);
            SetLibraryField(destination, "X", x);
            SetLibraryField(destination, "Y", y);
        }
        t.WireRoom(walk);
    },
    {"Scene.Frame", "Scene.Frame.Walk"},
    [](BoardPlayTest& t) {
        auto step = [&t](int column, int row) {
            return Kelvo::Test::SPlayStep{
                "a step to (" + std::to_string(column) + ", " + std::to_string(row) + ")",
                [&t, column, row] {
                    t.Click(t.Point("Scene.Frame.Walk", {(static_cast<float>(column) + 0.5f) / 4.0f,
                                                          (static_cast<float>(row) + 0.5f) / 2.0f}));
                },
                40};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            step(0, 1),
            step(1, 1),
            Kelvo::Test::Wait(90, "the marker walks back"),
            {"back on the start, nothing reached",
             [&t] {
                 EXPECT_EQ(MinigameLogOf("OnReturn"), Log{"OnReturn"});
                 EXPECT_TRUE(MinigameLogOf("OnReachedPoint").empty());
                 EXPECT_EQ(t.At<CMapMinigame>("Scene.Frame.Walk")->GetStepsLeft(), 2);
             }},
            step(1, 0),
            step(2, 0),
            step(3, 0),
            step(3, 1),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_TRUE(t.At<CMapMinigame>("Scene.Frame.Walk")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnReachedPoint"), (Log{"OnReachedPoint", "OnReachedPoint"}));
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
        const vec2 marker = t.At<CPanel>("Scene.Frame.Marker")->GetGlobalPosition();
        const vec2 cell = t.Point("Scene.Frame.Walk", {3.5f / 4.0f, 1.5f / 2.0f});
        EXPECT_NEAR(marker.x, cell.x, 0.01f);
        EXPECT_NEAR(marker.y, cell.y, 0.01f);
    },
});

} // namespace
} // namespace Kelvo::test
