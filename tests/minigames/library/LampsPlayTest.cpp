// The lamps puzzle as a player meets it: the room starts it, lanterns are
// dragged with the mouse through the input queue, and the map is saved in
// the middle of play as the project saves it and read back.
#include "minigames/library/minigames_xi/LampsLantern.h"
#include "minigames/library/minigames_xi/LampsMinigame.h"

#include "tests/minigames/library/LampsBoardKinds.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/library/LibraryPlayTest.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

const vec2 kLampsPlayAt(100.0f, 50.0f);
constexpr float kLampCell = 64.0f;

class LampsPlay : public LibraryPlayTest
{
protected:
    // Rows of tiles 64 apart: '.' plain, '#' disabled, 'S' solution, 'L'
    // initially occupied; one compartment picture per lantern the player
    // may take. The map is written and read back and the room entered.
    void BuildAndEnter(const std::vector<std::string>& rows, int compartments, bool grab = false)
    {
        auto lamps = Make<CLampsMinigame>("Lamps", m_Scene);
        ASSERT_TRUE(lamps);
        if (grab)
            SetLibraryField(lamps, "Use grab", "1");
        ListActions(lamps, {"OnFinished"});
        // The compartment lies under the lanterns that stand over it.
        auto tiles = Make<CPanel>("Tiles", lamps);
        tiles->SetPosition(kLampsPlayAt);
        auto compartment = Make<CHierarchyObject2D>("Compartment", lamps);
        auto lanterns = Make<CPanel>("Lanterns", lamps);
        lanterns->SetPosition(kLampsPlayAt);
        auto lantern = Make<CLampsLantern>("Lantern", lamps);
        lantern->SetWidth(kLampCell);
        lantern->SetHeight(kLampCell);
        lantern->SetVisible(false);
        Refer(lamps, "Tiles Parent", tiles);
        Refer(lamps, "Lanterns Parent", lanterns);
        Refer(lamps, "Lantern Compartment", compartment);
        Refer(lamps, "Lanterns Template", lantern);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                auto tile = Make<CLampsTile>("T" + std::to_string(r) + std::to_string(c), tiles);
                tile->SetPosition(vec2(kLampCell * static_cast<float>(c), kLampCell * static_cast<float>(r)));
                tile->SetWidth(kLampCell);
                tile->SetHeight(kLampCell);
                MarkLampsTile(tile, rows[r][c]);
            }
        for (int i = 0; i < compartments; ++i) {
            auto picture = Make<CPanel>("Slot" + std::to_string(i), compartment);
            picture->SetPosition(vec2(600.0f, 50.0f + 100.0f * static_cast<float>(i)));
            picture->SetWidth(kLampCell);
            picture->SetHeight(kLampCell);
        }
        WireRoom(lamps);
        ReadBack(Kelvo::Test::EMapForm::Source);
        Enter();
        FindLamps();
        ASSERT_TRUE(m_Lamps->IsActive());
        TakeMinigameLog();
    }
    void FindLamps() { m_Lamps = Find<CLampsMinigame>("Scene.Lamps"); }
    // Saved as the project saves before it leaves the map, read back and entered again.
    void SaveLoadAndEnter()
    {
        LeaveToSave();
        SaveAndReadBack();
        Enter();
        FindLamps();
    }
    // A lantern taken up goes to the end of its parent's children: found by
    // the name its slot gave it.
    std::shared_ptr<CLampsLantern> Lantern(size_t slot) const
    {
        for (const auto& lantern : m_Lamps->GetLanterns())
            if (lantern->GetName() == "LanternA" + std::to_string(slot))
                return lantern;
        ADD_FAILURE() << "no lantern of slot " << slot;
        return nullptr;
    }
    static vec2 Middle(const std::shared_ptr<CWidget>& widget)
    {
        return widget->GetGlobalPosition() + vec2(kLampCell * 0.5f, kLampCell * 0.5f);
    }
    static vec2 CellMiddle(int column, int row)
    {
        return kLampsPlayAt + vec2(kLampCell * (static_cast<float>(column) + 0.5f), kLampCell * (static_cast<float>(row) + 0.5f));
    }
    // The mouse takes the lantern by its middle and lets go over the cell's middle.
    void DragTo(const std::shared_ptr<CLampsLantern>& lantern, int column, int row)
    {
        MouseDrag(Line(Middle(lantern), CellMiddle(column, row), 6));
    }
    // The light counts row by row.
    std::vector<std::vector<int>> Counts() const
    {
        std::vector<std::vector<int>> counts;
        for (const auto& row : m_Lamps->GetGrid()) {
            counts.emplace_back();
            for (const auto& tile : row)
                counts.back().push_back(tile->m_LightCount);
        }
        return counts;
    }
    std::shared_ptr<CLampsTile> Tile(int column, int row) const { return m_Lamps->GetTile(column, row); }

    std::shared_ptr<CLampsMinigame> m_Lamps;
};

using Counted = std::vector<std::vector<int>>;

TEST_F(LampsPlay, LanternsDraggedWithTheMouseLightTheBoardWhichPlaysOnAfterASaveAndIsWon)
{
    BuildAndEnter({"S..", ".#.", "..S"}, 2);
    ASSERT_EQ(m_Lamps->GetLanterns().size(), 2u);
    DragTo(Lantern(0), 0, 0);
    ASSERT_TRUE(Lantern(0)->IsOnMap());
    EXPECT_EQ(Counts(), (Counted{{1, 1, 1}, {1, 0, 0}, {1, 0, 0}}));
    EXPECT_TRUE(Tile(0, 0)->IsOccupied());

    SaveLoadAndEnter();
    EXPECT_EQ(Counts(), (Counted{{1, 1, 1}, {1, 0, 0}, {1, 0, 0}})) << "one count per ray, as before the save";
    EXPECT_TRUE(Tile(2, 0)->IsVisibleFlagSet());
    EXPECT_FALSE(Tile(1, 1)->IsVisibleFlagSet());
    EXPECT_TRUE(Tile(0, 0)->IsOccupied());
    EXPECT_FALSE(m_Lamps->IsFinished());

    DragTo(Lantern(1), 1, 0);
    EXPECT_EQ(Counts(), (Counted{{2, 2, 2}, {1, 0, 0}, {1, 0, 0}})) << "the disabled tile stops the ray down";
    // From cell to cell: the lantern's old rays go out, the new ones light.
    DragTo(Lantern(1), 2, 2);
    EXPECT_EQ(Counts(), (Counted{{1, 1, 2}, {1, 0, 1}, {2, 1, 1}}));
    EXPECT_TRUE(m_Lamps->IsFinished()) << "every enabled tile lit";
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(LampsPlay, ARoomLeftAndEnteredAgainKeepsItsLanternsAndTheirLight)
{
    BuildAndEnter({"...", "..."}, 2);
    DragTo(Lantern(1), 1, 1);
    ASSERT_EQ(Counts(), (Counted{{0, 1, 0}, {1, 1, 1}}));
    Leave();
    Enter();
    ASSERT_TRUE(m_Lamps->IsActive());
    EXPECT_EQ(m_Lamps->GetLanterns().size(), 2u) << "no second set of lanterns";
    EXPECT_EQ(Counts(), (Counted{{0, 1, 0}, {1, 1, 1}}));
    EXPECT_TRUE(Tile(1, 1)->IsVisibleFlagSet());
    EXPECT_FALSE(Tile(0, 0)->IsVisibleFlagSet());
    DragTo(Lantern(0), 0, 0);
    EXPECT_TRUE(m_Lamps->IsFinished());
}

TEST_F(LampsPlay, AfterALoadALanternRefusedByAnOccupiedTileGoesHomeWhateverTheSolutionTiles)
{
    // Two lanterns for one solution tile.
    BuildAndEnter({"S..", "..."}, 2);
    DragTo(Lantern(0), 1, 0);
    SaveLoadAndEnter();
    const vec2 home = Lantern(1)->GetGlobalPosition();
    DragTo(Lantern(1), 1, 0);
    EXPECT_FALSE(Lantern(1)->IsOnMap());
    EXPECT_EQ(Lantern(1)->GetGlobalPosition(), home);
    EXPECT_FLOAT_EQ(Lantern(1)->GetColor().a, 0.0f) << "transparent over its picture again";
    EXPECT_TRUE(m_Lamps->GetCompartmentWidgets().at(1)->IsVisibleFlagSet());
}

TEST_F(LampsPlay, ALanternHeldWhenTheMapIsLeftGoesBackToItsCellLitAndIsTakenAgainAfterTheLoad)
{
    BuildAndEnter({"...", "..."}, 2);
    DragTo(Lantern(0), 0, 0);
    ASSERT_TRUE(Lantern(0)->IsOnMap());
    // The board lantern is taken up and carried over another cell.
    MouseDown(Middle(Lantern(0)));
    for (const vec2& at : Line(CellMiddle(0, 0), CellMiddle(2, 1), 6))
        MouseMove(at);
    ASSERT_EQ(Counts(), (Counted{{0, 0, 0}, {0, 0, 0}})) << "its light is off while it is held";
    SaveLoadAndEnter();
    MouseUp(CellMiddle(2, 1));
    EXPECT_TRUE(Lantern(0)->IsOnMap());
    EXPECT_EQ(Lantern(0)->GetColumn(), 0);
    EXPECT_EQ(Lantern(0)->GetRow(), 0);
    EXPECT_TRUE(Tile(0, 0)->IsOccupied());
    EXPECT_EQ(Counts(), (Counted{{1, 1, 1}, {1, 0, 0}})) << "the leave cancelled the carry";
    EXPECT_FALSE(Lantern(1)->IsOnMap());
    EXPECT_TRUE(m_Lamps->GetCompartmentWidgets().at(1)->IsVisibleFlagSet());
    DragTo(Lantern(0), 2, 1);
    EXPECT_EQ(Counts(), (Counted{{0, 0, 1}, {1, 1, 1}}));
    DragTo(Lantern(1), 1, 0);
    EXPECT_TRUE(m_Lamps->IsFinished());
}

TEST_F(LampsPlay, ASkipRunningWhenTheMapIsLeftEndsBeforeTheSaveWithItsSolutionLit)
{
    BuildAndEnter({"S.#", "#.S"}, 2);
    m_Lamps->SkipMinigame();
    Frames(3);
    ASSERT_FALSE(m_Lamps->IsFinished());
    LeaveToSave();
    EXPECT_TRUE(m_Lamps->IsFinished());
    SaveAndReadBack();
    FindLamps();
    EXPECT_TRUE(m_Lamps->IsFinished());
    for (const char* name : {"T00", "T12"}) {
        auto tile = Find<CLampsTile>(std::string("Scene.Lamps.Tiles.") + name);
        EXPECT_TRUE(tile->IsOccupied()) << name;
        EXPECT_TRUE(tile->IsVisibleFlagSet()) << name << " shown lit";
    }
    EXPECT_TRUE(Find<CLampsTile>("Scene.Lamps.Tiles.T11")->IsVisibleFlagSet());
}

TEST_F(LampsPlay, WithUseGrabAClickTakesTheLanternAndTheNextSetsItAndAGrabHeldAtASaveGoesHome)
{
    BuildAndEnter({"..", ".#"}, 2, true);
    auto first = Lantern(0);
    MouseDrag(Line(Middle(first), CellMiddle(0, 0), 6));
    EXPECT_FALSE(first->IsOnMap()) << "a drag takes nothing";
    EXPECT_TRUE(m_Lamps->GetCompartmentWidgets().at(0)->IsVisibleFlagSet());
    Click(Middle(first));
    EXPECT_FALSE(m_Lamps->GetCompartmentWidgets().at(0)->IsVisibleFlagSet());
    EXPECT_FLOAT_EQ(first->GetColor().a, 1.0f);
    for (const vec2& at : Line(Middle(first), CellMiddle(1, 0), 6))
        MouseMove(at);
    Click(CellMiddle(1, 0));
    EXPECT_TRUE(first->IsOnMap());
    EXPECT_EQ(Counts(), (Counted{{1, 1}, {0, 0}}));

    // The second is held when the map is left for a save.
    auto second = Lantern(1);
    const vec2 home = second->GetGlobalPosition();
    Click(Middle(second));
    for (const vec2& at : Line(Middle(second), CellMiddle(0, 1), 6))
        MouseMove(at);
    SaveLoadAndEnter();
    second = Lantern(1);
    EXPECT_FALSE(second->IsOnMap());
    EXPECT_EQ(second->GetGlobalPosition(), home);
    EXPECT_FLOAT_EQ(second->GetColor().a, 0.0f);
    EXPECT_TRUE(m_Lamps->GetCompartmentWidgets().at(1)->IsVisibleFlagSet());
    EXPECT_EQ(Counts(), (Counted{{1, 1}, {0, 0}}));
    Click(Middle(second));
    for (const vec2& at : Line(Middle(second), CellMiddle(0, 1), 6))
        MouseMove(at);
    Click(CellMiddle(0, 1));
    EXPECT_TRUE(m_Lamps->IsFinished());
}

TEST_F(LampsPlay, ALanternCarriedOffTheBoardWhenTheRoomIsLeftStandsOnItsCellAgainLitOnce)
{
    BuildAndEnter({"...", "..."}, 2);
    DragTo(Lantern(0), 0, 0);
    MouseDown(Middle(Lantern(0)));
    for (const vec2& at : Line(CellMiddle(0, 0), CellMiddle(5, 1), 6))
        MouseMove(at);
    Leave();
    Enter();
    EXPECT_TRUE(Lantern(0)->IsOnMap());
    EXPECT_EQ(Lantern(0)->GetPosition(), vec2(0.0f, 0.0f));
    EXPECT_EQ(Counts(), (Counted{{1, 1, 1}, {1, 0, 0}})) << "one count per ray";
    MouseUp(CellMiddle(5, 1));
    DragTo(Lantern(0), 2, 1);
    EXPECT_EQ(Counts(), (Counted{{0, 0, 1}, {1, 1, 1}})) << "its old rays went out";
}

TEST_F(LampsPlay, ASkipRunningWhenTheRoomIsLeftAndEnteredAgainCarriesOnToTheSolution)
{
    BuildAndEnter({"S.#", "#.S"}, 2);
    DragTo(Lantern(0), 1, 0);
    m_Lamps->SkipMinigame();
    Frames(3);
    Leave();
    Enter();
    Frames(120);
    EXPECT_TRUE(m_Lamps->IsFinished());
    EXPECT_TRUE(Tile(0, 0)->IsOccupied());
    EXPECT_TRUE(Tile(2, 1)->IsOccupied());
    EXPECT_FALSE(Tile(1, 0)->IsOccupied()) << "the lantern walked off it";
    EXPECT_EQ(Counts(), (Counted{{1, 1, 0}, {0, 1, 1}}));
}

// A board of three by three, its middle disabled, two solution tiles in
// opposite corners and two lanterns in the compartment: one set on the
// first corner, the other first beside it and then moved to the far corner,
// which lights every enabled tile.
const bool kLampsPlayed = AddBoardPlay({
    "Lamps",
    [](BoardPlayTest& t) {
        auto lamps = t.Make<CLampsMinigame>("Lamps", t.Scene());
        lamps->SetWidth(800.0f);
        lamps->SetHeight(600.0f);
        auto tiles = t.Make<CPanel>("Tiles", lamps);
        tiles->SetPosition(kLampsPlayAt);
        tiles->SetWidth(3.0f * kLampCell);
        tiles->SetHeight(3.0f * kLampCell);
        auto compartment = t.Make<CHierarchyObject2D>("Compartment", lamps);
        // The lanterns' parent over the tiles' one, so that the two move together.
        auto lanterns = t.Make<CPanel>("Lanterns", lamps);
        lanterns->SetPosition(kLampsPlayAt);
        lanterns->SetWidth(3.0f * kLampCell);
        lanterns->SetHeight(3.0f * kLampCell);
        lanterns->SetNoInput(true);
        auto lantern = t.Make<CLampsLantern>("Lantern", lamps);
        lantern->SetWidth(kLampCell);
        lantern->SetHeight(kLampCell);
        lantern->SetVisible(false);
        t.Refer(lamps, "Tiles Parent", tiles);
        t.Refer(lamps, "Lanterns Parent", lanterns);
        t.Refer(lamps, "Lantern Compartment", compartment);
        t.Refer(lamps, "Lanterns Template", lantern);
        const std::vector<std::string> rows = {"S..", ".#.", "..S"};
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                auto tile = t.Make<CLampsTile>("T" + std::to_string(r) + std::to_string(c), tiles);
                tile->SetPosition(vec2(kLampCell * static_cast<float>(c), kLampCell * static_cast<float>(r)));
                tile->SetWidth(kLampCell);
                tile->SetHeight(kLampCell);
                MarkLampsTile(tile, rows[r][c]);
            }
        for (int i = 0; i < 2; ++i) {
            auto picture = t.Make<CPanel>("Slot" + std::to_string(i), compartment);
            picture->SetPosition(vec2(600.0f, 50.0f + 100.0f * static_cast<float>(i)));
            picture->SetWidth(kLampCell);
            picture->SetHeight(kLampCell);
        }
        t.ListActions(lamps, {"OnFinished"});
        t.WireRoom(lamps);
    },
    {"Scene.Lamps", "Scene.Lamps.Tiles", "Scene.Lamps.Lanterns"},
    [](BoardPlayTest& t) {
        // The lantern of the slot taken by its middle and let go over the tile's middle.
        auto set = [&t](int slot, const char* tile) {
            return Kelvo::Test::SPlayStep{
                std::string("a lantern onto ") + tile, [&t, slot, tile] {
                    std::shared_ptr<CLampsLantern> lantern;
                    for (const auto& each : t.At<CLampsMinigame>("Scene.Lamps")->GetLanterns())
                        if (each->GetName() == "LanternA" + std::to_string(slot))
                            lantern = each;
                    ASSERT_TRUE(lantern) << slot;
                    t.MouseDrag(BoardPlayTest::Line(Kelvo::Test::DrawnCentre(*lantern),
                                                    t.Centre(std::string("Scene.Lamps.Tiles.") + tile), 6));
                }};
        };
        auto lit = [&t](const char* what, bool occupied01) {
            return Kelvo::Test::SPlayStep{what, [&t, occupied01] {
                                              auto lamps = t.At<CLampsMinigame>("Scene.Lamps");
                                              ASSERT_TRUE(lamps && lamps->GetTile(0, 0) && lamps->GetTile(1, 0));
                                              EXPECT_TRUE(lamps->GetTile(0, 0)->IsOccupied());
                                              EXPECT_EQ(lamps->GetTile(1, 0)->IsOccupied(), occupied01);
                                              EXPECT_FALSE(lamps->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            set(0, "T00"), lit("the first corner taken", false),
            set(1, "T01"), lit("the tile beside it taken", true),
            set(1, "T22"),
        };
    },
    [](BoardPlayTest& t) {
        // A finished board builds no grid after a load: the tiles by path.
        EXPECT_TRUE(t.At<CLampsTile>("Scene.Lamps.Tiles.T22")->IsOccupied());
        EXPECT_FALSE(t.At<CLampsTile>("Scene.Lamps.Tiles.T01")->IsOccupied());
        EXPECT_TRUE(t.At<CLampsMinigame>("Scene.Lamps")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
