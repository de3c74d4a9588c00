// The table ware: cutlery twins swap, plates and bowls go from their piles
// to their places, a held piece blocks the other pile and an inventory item
// in hand blocks every click, sets raise their events each time they
// complete, and the table finishes once every place is filled.
#include "minigames/library/collection_a/TableWareMinigame.h"

#include "core/base/Random.h"
#include "core/reflection/Property.h"
#include "game/objects/ActiveElement.h"
#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kTableFrame = 1.0f / 60.0f;

TEST(TableWareKeys, TwinsShareTheirKeyAndTheDigitBeforeTheLastDotNamesTheSet)
{
    EXPECT_EQ(CTableWareMinigame::GetCutleryKey("fork_wrong2.png"), "fork_2.png");
    EXPECT_EQ(CTableWareMinigame::GetCutleryKey("fork_good2.png"), "fork_2.png");
    EXPECT_EQ(CTableWareMinigame::GetCutleryKey("goodwrong.png"), "good.png") << "\"wrong\" goes first";
    EXPECT_EQ(CTableWareMinigame::GetCutleryKey("knife.png"), "knife.png");
    struct SSetCase
    {
        const char* name;
        int set;
        bool in;
    };
    const std::vector<SSetCase> cases = {
        {"fork_good2.png", 1, true}, {"fork_good2.png", 0, false}, {"plate5.png", 4, true},
        {"plate6.png", 4, false},    {"plate1.png.bak", 0, false},       {"1.png", 0, true},
        {".png", 0, false},          {"plate1", 0, false},
    };
    for (const SSetCase& c : cases)
        EXPECT_EQ(CTableWareMinigame::IsInSet(c.name, c.set), c.in) << c.name << " set " << c.set;
}

class TableWare : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Table = Make<CTableWareMinigame>("Table", m_Scene);
        ASSERT_TRUE(m_Table);
        for (auto* box : {&m_Wrong, &m_Good, &m_Plates, &m_PlatesPile, &m_Bowls, &m_BowlsPile})
            *box = Make<CPanel>("Box" + std::to_string(box - &m_Wrong), m_Scene);
        Refer(m_Table, "Wrong cutlery", m_Wrong);
        Refer(m_Table, "Good cutlery", m_Good);
        Refer(m_Table, "Plates", m_Plates);
        Refer(m_Table, "Plates pile", m_PlatesPile);
        Refer(m_Table, "Bowls", m_Bowls);
        Refer(m_Table, "Bowls pile", m_BowlsPile);
        m_PlateButton = Piece("PlateButton", m_Scene, "plate_button.png");
        m_BowlButton = Piece("BowlButton", m_Scene, "bowl_button.png");
        Refer(m_Table, "Plates pile button", m_PlateButton);
        Refer(m_Table, "Bowls pile button", m_BowlButton);
        SetLibraryTexture("Plate Cursor tex", "plate_cursor.png");
        SetLibraryTexture("Bowl Cursor tex", "bowl_cursor.png");
        // Every set's action logs "OnSolvedSet"; set 2 is listed here, the
        // others by the case that watches them.
        ListActions(m_Table, {"OnPlateInserted", "OnSolvedSet_2", "OnFinished"});
    }
    void SetLibraryTexture(const std::string& field, const std::string& value)
    {
        m_Table->FindProperty(field, "")->SetString(value);
    }
    std::shared_ptr<CMinigameObject> Piece(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent,
                                           const std::string& texture)
    {
        auto piece = Make<CMinigameObject>(name, parent);
        piece->SetTextureName(texture);
        piece->OnLoad();
        return piece;
    }
    // The fork pair, one plate place with its bowl place, a plate and a bowl on the piles.
    void LayTable()
    {
        m_WrongFork = Piece("WrongFork", m_Wrong, "fork_wrong2.png");
        m_GoodFork = Piece("GoodFork", m_Good, "fork_good2.png");
        m_Plate = Piece("Plate", m_Plates, "plate2.png");
        m_Bowl = Piece("Bowl", m_Bowls, "bowl2.png");
        m_PilePlate = Piece("PilePlate", m_PlatesPile, "pile_plate.png");
        m_PileBowl = Piece("PileBowl", m_BowlsPile, "pile_bowl.png");
    }
    void Start()
    {
        SeedRandom(7);
        m_Table->StartMinigame();
        ASSERT_TRUE(m_Table->IsActive());
    }
    static void Press(const std::shared_ptr<CMinigameObject>& piece) { piece->FireTrigger("OnMouseLeftButtonDown"); }
    void Frame() { m_Map->Update(kTableFrame); }
    static bool Shows(const std::shared_ptr<CMinigameObject>& piece) { return piece->CanInteract(); }

    std::shared_ptr<CTableWareMinigame> m_Table;
    std::shared_ptr<CPanel> m_Wrong, m_Good, m_Plates, m_PlatesPile, m_Bowls, m_BowlsPile;
    std::shared_ptr<CMinigameObject> m_PlateButton, m_BowlButton;
    std::shared_ptr<CMinigameObject> m_WrongFork, m_GoodFork, m_Plate, m_Bowl, m_PilePlate, m_PileBowl;
};

TEST_F(TableWare, PlateThenBowlAndTheRightForkSetTheTableAndFinishOnce)
{
    LayTable();
    ListActions(m_Table, {"OnSolvedSet_1", "OnSolvedSet_3", "OnSolvedSet_4", "OnSolvedSet_5"});
    Start();
    EXPECT_EQ(m_Table->FindTwin(m_WrongFork), m_GoodFork);
    EXPECT_EQ(m_Table->FindTwin(m_GoodFork), m_WrongFork);
    EXPECT_TRUE(m_Plate->HasNoTexture());
    EXPECT_TRUE(m_Bowl->HasNoTexture());
    EXPECT_NE(m_WrongFork->IsVisibleInTree(), m_GoodFork->IsVisibleInTree()) << "one of the twins shows";
    Frame();
    EXPECT_EQ(MinigameLogOf("OnSolvedSet").size(), 4u) << "sets 1, 3, 4 and 5 have no pieces: solved";
    TakeMinigameLog();

    Press(m_PlateButton);
    EXPECT_TRUE(m_Table->IsHoldingPlate());
    EXPECT_FALSE(m_PilePlate->IsVisibleInTree());
    EXPECT_EQ(MinigameLogOf("cursor 8 plate_cursor.png").size(), 1u);
    EXPECT_EQ(MinigameLogOf("block CGameObject 1"), Log{"block CGameObject 1"});
    Press(m_Plate);
    EXPECT_FALSE(m_Table->IsHoldingPlate());
    EXPECT_EQ(m_Plate->GetTextureName(), "plate2.png");
    EXPECT_TRUE(m_Bowl->IsNoInput()) << "clicks on the place go to the plate";
    EXPECT_TRUE(m_PlateButton->IsNoInput()) << "the plate pile is empty";
    Press(m_BowlButton);
    EXPECT_TRUE(m_Table->IsHoldingBowl());
    Press(m_Plate);
    EXPECT_FALSE(m_Table->IsHoldingBowl());
    EXPECT_EQ(m_Bowl->GetTextureName(), "bowl2.png");
    EXPECT_TRUE(m_Plate->IsNoInput() && m_Bowl->IsNoInput()) << "a complete place is locked";
    EXPECT_EQ(MinigameLogOf("OnPlateInserted"), (Log{"OnPlateInserted", "OnPlateInserted"}));
    if (m_WrongFork->IsVisibleInTree())
        Press(m_WrongFork);
    EXPECT_TRUE(Shows(m_GoodFork));
    EXPECT_FALSE(m_Table->IsFinished()) << "the test runs in the update";

    Frame();
    EXPECT_EQ(MinigameLogOf("OnSolvedSet"), Log{"OnSolvedSet"}) << "set 2 completes with the table";
    EXPECT_TRUE(m_Table->IsFinished());
    EXPECT_EQ(m_Plate->GetOverCursor(), CMinigameObject::kCursorNone);
    Frame();
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(TableWare, EitherTwinSwapsForTheOtherAndAPieceWithoutTwinIgnoresClicks)
{
    LayTable();
    auto lone = Piece("Spoon", m_Good, "spoon_good3.png");
    Start();
    const std::shared_ptr<CMinigameObject> shown = m_GoodFork->IsVisibleInTree() ? m_GoodFork : m_WrongFork;
    const std::shared_ptr<CMinigameObject> hidden = shown == m_GoodFork ? m_WrongFork : m_GoodFork;
    Press(shown);
    EXPECT_FALSE(shown->IsVisibleInTree());
    EXPECT_TRUE(hidden->IsVisibleInTree());
    Press(hidden);
    EXPECT_TRUE(shown->IsVisibleInTree());
    EXPECT_FALSE(m_Table->FindTwin(lone));
    Press(lone);
    EXPECT_TRUE(lone->IsVisibleInTree());
}

TEST_F(TableWare, AHeldPlateBlocksTheBowlPileAndAnInventoryItemBlocksEveryClick)
{
    LayTable();
    Start();
    Press(m_PlateButton);
    ASSERT_TRUE(m_Table->IsHoldingPlate());
    Press(m_BowlButton);
    EXPECT_FALSE(m_Table->IsHoldingBowl());
    EXPECT_TRUE(m_PileBowl->IsVisibleInTree());
    Press(m_PlateButton);
    EXPECT_FALSE(m_Table->IsHoldingPlate()) << "a second press puts the plate back";
    EXPECT_TRUE(m_PilePlate->IsVisibleInTree());
    EXPECT_FALSE(m_PlateButton->IsNoInput());

    m_Inventory->m_Held = Make<CHierarchyObject>("Key");
    const bool wrongShown = m_WrongFork->IsVisibleInTree();
    for (const auto& piece : {m_PlateButton, m_BowlButton, m_Plate, m_Bowl, m_WrongFork, m_GoodFork})
        Press(piece);
    EXPECT_FALSE(m_Table->IsHoldingPlate() || m_Table->IsHoldingBowl());
    EXPECT_EQ(m_WrongFork->IsVisibleInTree(), wrongShown);
    EXPECT_TRUE(MinigameLogOf("OnPlateInserted").empty());
}

TEST_F(TableWare, APlateGoesOnlyOntoAnEmptyPlace)
{
    LayTable();
    Piece("PilePlate2", m_PlatesPile, "pile_plate.png");
    Start();
    Press(m_PlateButton);
    Press(m_Plate);
    Press(m_PlateButton);
    ASSERT_TRUE(m_Table->IsHoldingPlate());
    TakeMinigameLog();
    Press(m_Plate);
    EXPECT_TRUE(m_Table->IsHoldingPlate()) << "the place has its plate already";
    EXPECT_TRUE(MinigameLogOf("OnPlateInserted").empty());
}

TEST_F(TableWare, ASetRaisesItsEventAgainAfterAPieceIsTakenAndPutBack)
{
    LayTable();
    // A second place of set 1 keeps the table from finishing.
    auto otherPlate = Piece("Plate1", m_Plates, "plate1.png");
    auto otherBowl = Piece("Bowl1", m_Bowls, "bowl1.png");
    Start();
    if (m_WrongFork->IsVisibleInTree())
        Press(m_WrongFork);
    Press(m_PlateButton);
    Press(m_Plate);
    Press(m_BowlButton);
    Press(m_Plate);
    Frame();
    EXPECT_EQ(MinigameLogOf("OnSolvedSet"), Log{"OnSolvedSet"});
    EXPECT_FALSE(m_Table->IsFinished());

    Press(m_Bowl);
    EXPECT_TRUE(m_Table->IsHoldingBowl()) << "the bowl is taken off its plate";
    Frame();
    Press(m_Plate);
    EXPECT_FALSE(m_Table->IsHoldingBowl());
    Frame();
    EXPECT_EQ(MinigameLogOf("OnSolvedSet"), (Log{"OnSolvedSet", "OnSolvedSet"}));
    (void)otherPlate;
    (void)otherBowl;
}

TEST_F(TableWare, APlacedPlateWithoutItsBowlIsTakenBackWithEmptyHands)
{
    LayTable();
    Start();
    Press(m_PlateButton);
    Press(m_Plate);
    ASSERT_FALSE(m_Plate->HasNoTexture());
    Press(m_Plate);
    EXPECT_TRUE(m_Table->IsHoldingPlate());
    EXPECT_TRUE(m_Plate->HasNoTexture());
    TakeMinigameLog();
    m_Table->DropHoldObject();
    EXPECT_FALSE(m_Table->IsHoldingPlate());
    EXPECT_TRUE(m_PilePlate->IsVisibleInTree()) << "leaving puts the plate back on its pile";
    EXPECT_FALSE(MinigameLogOf("clear 1").empty()) << "the hold filter ends";
}

TEST_F(TableWare, LinkedCutleryIsMissingUntilItsActiveElementIsUsed)
{
    LayTable();
    auto element = Make<CActiveElement>("Drawer", m_Scene);
    Refer(m_Table, "Cutlery AE3", element);
    Refer(m_Table, "Cutlery to turn on3", m_GoodFork);
    Start();
    const std::shared_ptr<CMinigameObject>& shown = m_GoodFork->IsVisibleInTree() ? m_GoodFork : m_WrongFork;
    EXPECT_TRUE(shown->HasNoTexture()) << "the shown twin waits for its element";
    ASSERT_TRUE(element->IsActive());
    Frame();
    EXPECT_TRUE(shown->HasNoTexture());
    element->SetVisible(false);
    Frame();
    Frame();
    EXPECT_FALSE(m_GoodFork->HasNoTexture());
    EXPECT_FALSE(m_WrongFork->HasNoTexture());
}

TEST_F(TableWare, TheSkipFillsEveryPlaceAndTheNextUpdateFinishes)
{
    LayTable();
    Start();
    m_Table->SkipMinigame();
    EXPECT_FALSE(m_Table->IsFinished());
    EXPECT_TRUE(Shows(m_Plate) && Shows(m_Bowl) && Shows(m_GoodFork));
    EXPECT_FALSE(m_WrongFork->IsVisibleInTree());
    Frame();
    EXPECT_TRUE(m_Table->IsFinished());
}

// Stopped (the room left) or skipped with a plate in hand: it goes back to
// its pile, and the hand cursor and the hold filter go with it.
TEST_F(TableWare, AHeldPlateGoesBackToItsPileWhenTheMinigameStops)
{
    LayTable();
    Start();
    Press(m_PlateButton);
    ASSERT_FALSE(m_PilePlate->IsVisibleInTree());
    TakeMinigameLog();
    m_Table->StopMinigame();
    EXPECT_TRUE(m_PilePlate->IsVisibleInTree());
    EXPECT_FALSE(m_Table->IsHoldingPlate());
    EXPECT_FALSE(MinigameLogOf("clear 1").empty()) << "the hold filter is lifted";
    EXPECT_EQ(MinigameLogOf("cursor 8  ").size(), 1u) << "the normal cursor";
}

TEST_F(TableWare, ABowlHeldAtTheSkipGoesBackAndLeavesNoFilter)
{
    LayTable();
    Start();
    Press(m_BowlButton);
    ASSERT_TRUE(m_Table->IsHoldingBowl());
    TakeMinigameLog();
    m_Table->SkipMinigame();
    Frame();
    ASSERT_TRUE(m_Table->IsFinished());
    EXPECT_FALSE(m_Table->IsHoldingBowl());
    EXPECT_FALSE(MinigameLogOf("clear 1").empty()) << "the hold filter is lifted";
    EXPECT_EQ(MinigameLogOf("cursor 8  ").size(), 1u) << "the normal cursor";
}

TEST_F(TableWare, PileButtonsAreWiredOnlyWhenBothExist)
{
    LayTable();
    Refer(m_Table, "Bowls pile button", m_Scene);
    Start();
    Press(m_PlateButton);
    EXPECT_FALSE(m_Table->IsHoldingPlate());
}

// The table set by clicks through the input queue, with the game saved and
// loaded between the plate and the bowl: the pile buttons' wiring and the
// emptied places' textures come back with the map.
TEST_F(TableWare, ATableSetByClicksAroundASaveIsWon)
{
    LayTable();
    auto place = [](const std::shared_ptr<CMinigameObject>& piece, const vec2& at, const vec2& size) {
        piece->SetPosition(at);
        piece->SetWidth(size.x);
        piece->SetHeight(size.y);
    };
    place(m_PlateButton, {200.0f, 500.0f}, {60.0f, 60.0f});
    place(m_BowlButton, {300.0f, 500.0f}, {60.0f, 60.0f});
    place(m_Plate, {200.0f, 200.0f}, {80.0f, 80.0f});
    place(m_Bowl, {210.0f, 210.0f}, {60.0f, 60.0f});
    place(m_WrongFork, {400.0f, 200.0f}, {40.0f, 80.0f});
    place(m_GoodFork, {460.0f, 200.0f}, {40.0f, 80.0f});
    place(m_PilePlate, {600.0f, 600.0f}, {10.0f, 10.0f});
    place(m_PileBowl, {620.0f, 600.0f}, {10.0f, 10.0f});
    WireRoom(m_Table);
    Reload(Kelvo::Test::EMapForm::Source);
    SeedRandom(7);
    Enter();
    ASSERT_TRUE(Find<CTableWareMinigame>("Scene.Table")->IsActive());
    ASSERT_TRUE(Find<CMinigameObject>("Scene.Box2.Plate")->HasNoTexture());

    Click({230.0f, 530.0f});
    EXPECT_TRUE(Find<CTableWareMinigame>("Scene.Table")->IsHoldingPlate());
    Click({240.0f, 240.0f});
    EXPECT_EQ(Find<CMinigameObject>("Scene.Box2.Plate")->GetTextureName(), "plate2.png");

    SaveAndLoad();
    Enter();
    m_Table = Find<CTableWareMinigame>("Scene.Table");
    ASSERT_TRUE(m_Table && m_Table->IsActive());
    Click({330.0f, 530.0f});
    EXPECT_TRUE(m_Table->IsHoldingBowl()) << "the bowl pile button is still wired";
    Click({240.0f, 240.0f});
    EXPECT_EQ(Find<CMinigameObject>("Scene.Box4.Bowl")->GetTextureName(), "bowl2.png");
    if (Find<CMinigameObject>("Scene.Box0.WrongFork")->IsVisibleInTree())
        Click({420.0f, 240.0f});
    EXPECT_TRUE(Find<CMinigameObject>("Scene.Box1.GoodFork")->CanInteract());
    MinigamePlayTest::Frame();
    EXPECT_TRUE(m_Table->IsFinished());
}

// A cloth holding the fork pair, one plate place with its bowl place, the
// two piles and their buttons: a plate carried from its pile to its place,
// then a bowl onto it, and the wrong fork swapped for the right one when
// the deal showed it. A carry is the pile's click and the place's: a save
// leaves the room, which puts back what the hand holds.
const bool kTableWarePlayed = AddBoardPlay({
    "TableWare",
    [](BoardPlayTest& t) {
        auto table = t.Make<CTableWareMinigame>("Table", t.Scene());
        auto cloth = t.Placed<CWidget>("Cloth", t.Scene(), {100.0f, 60.0f}, {600.0f, 500.0f});
        auto piece = [&t](const std::string& name, const std::shared_ptr<CHierarchyObject>& parent,
                          const std::string& texture, vec2 at, vec2 size) {
            auto made = t.Make<CMinigameObject>(name, parent);
            made->SetTextureName(texture);
            made->OnLoad();
            made->SetPosition(at);
            made->SetWidth(size.x);
            made->SetHeight(size.y);
            return made;
        };
        std::shared_ptr<CPanel> boxes[6];
        const char* fields[] = {"Wrong cutlery", "Good cutlery", "Plates", "Plates pile", "Bowls", "Bowls pile"};
        const char* names[] = {"Wrong", "Good", "Plates", "PlatesPile", "Bowls", "BowlsPile"};
        for (int i = 0; i < 6; ++i) {
            boxes[i] = t.Make<CPanel>(names[i], cloth);
            boxes[i]->SetWidth(100.0f);
            boxes[i]->SetHeight(100.0f);
            boxes[i]->SetNoInput(true);
            t.Refer(table, fields[i], boxes[i]);
        }
        t.Refer(table, "Plates pile button", piece("PlateButton", cloth, "plate_button.png", {100.0f, 400.0f}, {60.0f, 60.0f}));
        t.Refer(table, "Bowls pile button", piece("BowlButton", cloth, "bowl_button.png", {200.0f, 400.0f}, {60.0f, 60.0f}));
        table->FindProperty("Plate Cursor tex", "")->SetString("plate_cursor.png");
        table->FindProperty("Bowl Cursor tex", "")->SetString("bowl_cursor.png");
        piece("WrongFork", boxes[0], "fork_wrong2.png", {300.0f, 100.0f}, {40.0f, 80.0f});
        piece("GoodFork", boxes[1], "fork_good2.png", {360.0f, 100.0f}, {40.0f, 80.0f});
        piece("Plate", boxes[2], "plate2.png", {100.0f, 100.0f}, {80.0f, 80.0f});
        piece("Bowl", boxes[4], "bowl2.png", {110.0f, 110.0f}, {60.0f, 60.0f});
        piece("PilePlate", boxes[3], "pile_plate.png", {500.0f, 450.0f}, {10.0f, 10.0f});
        piece("PileBowl", boxes[5], "pile_bowl.png", {520.0f, 450.0f}, {10.0f, 10.0f});
        t.ListActions(table, {"OnPlateInserted", "OnFinished"});
        t.WireRoom(table);
    },
    {"Scene.Cloth", "Scene.Cloth.Plates"},
    [](BoardPlayTest& t) {
        auto carry = [&t](const char* what, std::string button, std::string place, std::string placed,
                          std::string texture) {
            return Kelvo::Test::SPlayStep{what, [&t, button, place, placed, texture] {
                                              t.ClickOn(button);
                                              t.ClickOn(place);
                                              EXPECT_EQ(t.At<CMinigameObject>(placed)->GetTextureName(), texture);
                                              auto table = t.At<CTableWareMinigame>("Scene.Table");
                                              EXPECT_FALSE(table->IsHoldingPlate() || table->IsHoldingBowl());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            carry("a plate to its place", "Scene.Cloth.PlateButton", "Scene.Cloth.Plates.Plate",
                  "Scene.Cloth.Plates.Plate", "plate2.png"),
            {"one plate in", [] { EXPECT_EQ(MinigameLogOf("OnPlateInserted"), Log{"OnPlateInserted"}); }},
            carry("a bowl onto the plate", "Scene.Cloth.BowlButton", "Scene.Cloth.Plates.Plate",
                  "Scene.Cloth.Bowls.Bowl", "bowl2.png"),
            {"the wrong fork swapped when it shows",
             [&t] {
                 if (t.At<CMinigameObject>("Scene.Cloth.Wrong.WrongFork")->IsVisibleInTree())
                     t.ClickOn("Scene.Cloth.Wrong.WrongFork");
             }},
            Kelvo::Test::Wait(2),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_TRUE(t.At<CMinigameObject>("Scene.Cloth.Good.GoodFork")->CanInteract());
        EXPECT_TRUE(t.At<CTableWareMinigame>("Scene.Table")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
    7,
});

} // namespace
} // namespace Kelvo::test
