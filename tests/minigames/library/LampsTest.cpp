// The lamps puzzle, headless: lanterns taken from the compartment or the
// board and dropped on tiles, the rays and their counts, rows by tolerance,
// refused drops, the grab switch, a board won at the start and the skip.
#include "minigames/library/minigames_xi/LampsLantern.h"
#include "minigames/library/minigames_xi/LampsMinigame.h"

#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/minigames/library/LampsBoardKinds.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// Where "Lanterns Parent" sits; the tiles' parent sits there too.
const vec2 kLampsBoardAt(100.0f, 50.0f);

class Lamps : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        m_Lamps = Make<CLampsMinigame>("Lamps", m_Scene);
        ASSERT_TRUE(m_Lamps);
        ListActions(m_Lamps, {"OnFinished"});
        m_TilesParent = Make<CPanel>("Tiles", m_Lamps);
        m_TilesParent->SetPosition(kLampsBoardAt);
        m_LanternsParent = Make<CPanel>("Lanterns", m_Lamps);
        m_LanternsParent->SetPosition(kLampsBoardAt);
        m_Compartment = Make<CHierarchyObject2D>("Compartment", m_Lamps);
        m_Template = Make<CLampsLantern>("Lantern", m_Scene);
        Refer(m_Lamps, "Tiles Parent", m_TilesParent);
        Refer(m_Lamps, "Lanterns Parent", m_LanternsParent);
        Refer(m_Lamps, "Lantern Compartment", m_Compartment);
        Refer(m_Lamps, "Lanterns Template", m_Template);
        m_Tiles.clear();
    }
    void TearDown() override
    {
        m_Library.reset();
        MinigameTest::TearDown();
    }
    // Tiles 64 apart, by rows of characters: '.' plain, '#' disabled, 'S'
    // solution, 'L' initially occupied.
    void MakeBoard(const std::vector<std::string>& rows)
    {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                auto tile = Make<CLampsTile>("T" + std::to_string(r) + std::to_string(c), m_TilesParent);
                tile->SetPosition(vec2(64.0f * static_cast<float>(c), 64.0f * static_cast<float>(r)));
                MarkLampsTile(tile, rows[r][c]);
                m_Tiles.push_back(tile);
            }
    }
    void MakeCompartments(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto widget = Make<CPanel>("Slot" + std::to_string(i), m_Compartment);
            widget->SetPosition(vec2(500.0f, 100.0f * static_cast<float>(i)));
        }
    }
    void Start()
    {
        SetLibraryField(m_Lamps, "FirstTimeInitialized", "0");
        m_Lamps->StartMinigame();
        TakeMinigameLog();
    }
    std::shared_ptr<CLampsLantern> Lantern(size_t index) const { return m_Lamps->GetLanterns().at(index); }
    // Drags the lantern from where it is onto the cell (global positions).
    void DragTo(const std::shared_ptr<CLampsLantern>& lantern, int column, int row)
    {
        SDragGestureEventInfo info;
        info.position = lantern->GetGlobalPosition();
        lantern->HandleDragStart(info);
        info.position = kLampsBoardAt + vec2(64.0f * static_cast<float>(column), 64.0f * static_cast<float>(row));
        lantern->HandleDragEnd(info);
    }
    std::vector<int> Counts() const
    {
        std::vector<int> counts;
        for (const auto& tile : m_Tiles)
            counts.push_back(tile->m_LightCount);
        return counts;
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CLampsMinigame> m_Lamps;
    std::shared_ptr<CPanel> m_TilesParent;
    std::shared_ptr<CPanel> m_LanternsParent;
    std::shared_ptr<CHierarchyObject2D> m_Compartment;
    std::shared_ptr<CLampsLantern> m_Template;
    std::vector<std::shared_ptr<CLampsTile>> m_Tiles;
};

TEST_F(Lamps, DraggingTheCompartmentLanternOntoACornerLightsThreeTilesAndWins)
{
    MakeBoard({"..", ".#"});
    MakeCompartments(1);
    Start();
    ASSERT_EQ(m_Lamps->GetLanterns().size(), 1u);
    auto lantern = Lantern(0);
    EXPECT_EQ(lantern->GetName(), "LanternA0");
    EXPECT_FLOAT_EQ(lantern->GetColor().a, 0.0f) << "transparent over its compartment picture";
    EXPECT_EQ(lantern->GetGlobalPosition(), vec2(500.0f, 0.0f));
    for (const auto& tile : m_Tiles)
        EXPECT_FALSE(tile->IsVisibleFlagSet());
    DragTo(lantern, 0, 0);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_TRUE(m_Tiles[1]->IsVisibleFlagSet());
    EXPECT_TRUE(m_Tiles[0]->IsOccupied());
    EXPECT_TRUE(lantern->IsOnMap());
    EXPECT_FLOAT_EQ(lantern->GetColor().a, 1.0f);
    EXPECT_TRUE(m_Lamps->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_FALSE(lantern->GetPieceFlagA()) << "a finished board takes no drags";
}

TEST_F(Lamps, RaysStopAtDisabledTilesAndCountEveryLanternLightingATile)
{
    MakeBoard({"...", "...", "..."});
    MakeCompartments(2);
    Start();
    DragTo(Lantern(0), 0, 0);
    DragTo(Lantern(1), 2, 0);
    EXPECT_EQ(Counts(), (std::vector<int>{2, 2, 2, 1, 0, 1, 1, 0, 1}));
    EXPECT_FALSE(m_Lamps->IsFinished());
    SDragGestureEventInfo info;
    info.position = Lantern(1)->GetGlobalPosition();
    Lantern(1)->HandleDragStart(info);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 1, 1, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(m_Tiles[2]->IsVisibleFlagSet()) << "the other lantern still lights it";
    EXPECT_FALSE(m_Tiles[5]->IsVisibleFlagSet());

    StartOver();
    MakeBoard({".#.", "...", "..."});
    MakeCompartments(1);
    Start();
    DragTo(Lantern(0), 0, 0);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 0, 0, 1, 0, 0, 1, 0, 0}));
}

TEST_F(Lamps, TilesWithinTwentyPixelsOfYShareARow)
{
    struct Case
    {
        float secondY;
        size_t rows;
    };
    for (const Case& c : {Case{0.0f, 1u}, Case{19.0f, 1u}, Case{-19.5f, 1u}, Case{20.0f, 2u}, Case{-20.0f, 2u}}) {
        StartOver();
        auto right = Make<CLampsTile>("Right", m_TilesParent);
        right->SetPosition(vec2(64.0f, c.secondY));
        auto left = Make<CLampsTile>("Left", m_TilesParent);
        m_Lamps->BuildTileGrid(false);
        const auto& grid = m_Lamps->GetGrid();
        ASSERT_EQ(grid.size(), c.rows) << c.secondY;
        if (c.rows == 1) {
            EXPECT_EQ(grid[0][0], left) << "rows run left to right";
        } else {
            EXPECT_EQ(grid[0][0], c.secondY < 0.0f ? right : left) << "rows run top to bottom";
        }
    }
}

TEST_F(Lamps, ADropOnAnOccupiedTileSendsACompartmentLanternBack)
{
    MakeBoard({"...", "..."});
    MakeCompartments(2);
    Start();
    DragTo(Lantern(0), 1, 0);
    auto second = Lantern(1);
    const vec2 home = second->GetGlobalPosition();
    DragTo(second, 1, 0);
    EXPECT_FALSE(second->IsOnMap());
    EXPECT_EQ(second->GetGlobalPosition(), home);
    EXPECT_FLOAT_EQ(second->GetColor().a, 0.0f);
    EXPECT_TRUE(m_Lamps->GetCompartmentWidgets()[1]->IsVisibleFlagSet());
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 1, 0, 1, 0}));
}

TEST_F(Lamps, ABoardLanternDroppedOutsideTheGridReturnsToItsCellLit)
{
    MakeBoard({"...", "..."});
    MakeCompartments(1);
    Start();
    DragTo(Lantern(0), 1, 0);
    DragTo(Lantern(0), 7, 7);
    EXPECT_TRUE(Lantern(0)->IsOnMap());
    EXPECT_EQ(Lantern(0)->GetColumn(), 1);
    EXPECT_TRUE(m_Tiles[1]->IsOccupied());
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 1, 0, 1, 0}));
}

TEST_F(Lamps, TheSlotZeroWidgetKeepsItsInputOthersLoseIt)
{
    MakeBoard({"...", "...", "..."});
    MakeCompartments(2);
    Start();
    DragTo(Lantern(0), 0, 0);
    DragTo(Lantern(1), 2, 2);
    const auto& widgets = m_Lamps->GetCompartmentWidgets();
    EXPECT_FALSE(widgets[0]->IsVisibleFlagSet());
    EXPECT_FALSE(widgets[1]->IsVisibleFlagSet());
    EXPECT_FALSE(widgets[0]->IsNoInput());
    EXPECT_TRUE(widgets[1]->IsNoInput());
}

TEST_F(Lamps, WithUseGrabDragsPickUpNothingAndGrabsDo)
{
    SetLibraryField(m_Lamps, "Use grab", "1");
    MakeBoard({"..", ".."});
    MakeCompartments(1);
    Start();
    auto lantern = Lantern(0);
    EXPECT_TRUE(lantern->GetPieceFlagA() == false);
    SDragGestureEventInfo drag;
    drag.position = lantern->GetGlobalPosition();
    lantern->HandleDragStart(drag);
    EXPECT_TRUE(m_Lamps->GetCompartmentWidgets()[0]->IsVisibleFlagSet());
    EXPECT_FLOAT_EQ(lantern->GetColor().a, 0.0f);
    lantern->HandleDragEnd(drag);
    SGrabGestureEventInfo grab;
    lantern->HandleGrabStart(grab);
    EXPECT_FALSE(m_Lamps->GetCompartmentWidgets()[0]->IsVisibleFlagSet());
    EXPECT_FLOAT_EQ(lantern->GetColor().a, 1.0f);
    lantern->SetGlobalPosition(kLampsBoardAt);
    lantern->HandleGrabCancel(grab);
    EXPECT_FALSE(lantern->IsOnMap()) << "a cancelled grab goes home";
    EXPECT_TRUE(m_Lamps->GetCompartmentWidgets()[0]->IsVisibleFlagSet());
}

TEST_F(Lamps, InitialLanternsLightingEveryTileFinishDuringTheStart)
{
    MakeBoard({"L.", ".#"});
    MakeCompartments(0);
    Start();
    ASSERT_EQ(m_Lamps->GetLanterns().size(), 1u);
    EXPECT_EQ(Lantern(0)->GetName(), "LanternI0");
    EXPECT_TRUE(m_Lamps->IsFinished());
}

TEST_F(Lamps, TheSkipWalksLanternsOntoTheSolutionAndFinishesAfterTheAnimation)
{
    MakeBoard({"S.#", "#.S"});
    MakeCompartments(2);
    Start();
    DragTo(Lantern(1), 1, 1);
    EXPECT_FALSE(m_Lamps->IsFinished());
    m_Lamps->SkipMinigame();
    for (const auto& lantern : m_Lamps->GetLanterns())
        EXPECT_TRUE(lantern->IsNoInput());
    m_Lamps->Update(0.2f);
    EXPECT_FALSE(m_Tiles[0]->IsOccupied());
    m_Lamps->Update(0.2f);
    EXPECT_TRUE(m_Tiles[0]->IsOccupied());
    EXPECT_TRUE(m_Tiles[5]->IsOccupied());
    EXPECT_FALSE(m_Tiles[4]->IsOccupied());
    EXPECT_TRUE(m_Lamps->IsSolved());
    EXPECT_FALSE(m_Lamps->IsFinished()) << "the skip waits for the rest of the animation";
    m_Lamps->Update(0.3f);
    m_Lamps->Update(0.3f);
    EXPECT_FALSE(m_Lamps->IsFinished());
    m_Lamps->Update(0.01f);
    EXPECT_TRUE(m_Lamps->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

} // namespace
} // namespace Kelvo::test
