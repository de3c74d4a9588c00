// A hidden-object scene whose board comes from a map file of its own, played
// through the game's flow: entering the room starts the scene, whose first
// start has the project read the board's map into the scene's target; the
// items are clicked through the input queue; leaving to the main menu saves
// and entering again loads the save.
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOMinigame.h"
#include "game/hidden_object/HOReliefMinigame.h"
#include "game/hidden_object/HiddenObjectsInstall.h"
#include "game/project/CustomMapNodes.h"
#include "minigames/framework/HOMinigame.h"
#include "tests/game/items/ItemFlowTestSupport.h"
#include "tests/game/project/ZoomGroupTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class HOBoardMapFlow : public ItemFlowTest
{
protected:
    void SetUp() override
    {
        ProjectFlowTest::SetUp();
        InstallHiddenObjects();
        MeskServices().m_IOManager = std::make_shared<CIOManagerGate>();
    }
    void TearDown() override
    {
        ItemFlowTest::TearDown();
        MeskServices().m_IOManager.reset();
    }
    // The board's own map: a minigame of the class, stored active or at rest;
    // a minigame played inside the scene comes with its background panel.
    void WriteBoardMap(const std::string& className, bool storedActive)
    {
        WriteBuiltMap("flowboard.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
            std::shared_ptr<CHierarchyObject> board = map.CreateObjectEx("Game", className, root);
            ASSERT_TRUE(board);
            if (std::dynamic_pointer_cast<CHoMinigameBase>(board)) {
                board->FindProperty("Minigame Active", "")->SetBool(storedActive);
                std::shared_ptr<CHierarchyObject> panel = map.CreateObjectEx("Panel", "CHoMinigameBackground", root);
                ASSERT_TRUE(panel);
                Refer(board, "Background Object", panel);
            } else {
                board->FindProperty("Active", "")->SetBool(storedActive);
            }
            if (m_MoreOfTheBoard)
                m_MoreOfTheBoard(map, board);
        });
    }
    // The room holds the list and the scene of a cup and a key, waiting to
    // start when the room is entered; its board map loads into "BoardSlot".
    void SetUpRoom(bool boardStoredActive, const std::string& boardClass = "CHOMinigame",
                   const MapBuilder& moreOfTheScene = {}, const MapBuilder& moreOfTheHud = {})
    {
        WriteBoardMap(boardClass, boardStoredActive);
        auto boardMap = Node<CProject_CustomMap>("BoardMap", "CProject_CustomMap", m_Main, "flowboard.meskmap");
        ASSERT_TRUE(boardMap);
        SetUpFlow(
            [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
                ASSERT_TRUE(map.CreateObjectEx("List", "CHOInventory", root));
                std::shared_ptr<CHierarchyObject> hunt = map.CreateObjectEx("Hunt", "CHOInstance", root);
                std::shared_ptr<CWidget> slot = Place(map, root, "BoardSlot", "CWidget", {0.0f, 600.0f}, {10.0f, 10.0f});
                ASSERT_TRUE(hunt && slot);
                hunt->FindProperty("HO Required Items count", "")->SetInt(2);
                hunt->FindProperty("LaunchOnEnter", "Launch on enter location")->SetBool(true);
                Refer(hunt, "Minigame hierarchy", boardMap);
                Refer(hunt, "Minigame target node", slot);
                for (const auto& [name, at] : {std::pair{"Cup", kCup}, std::pair{"Key", kKey}}) {
                    std::shared_ptr<CWidget> item = Place(map, hunt, name, "CHOItem", at, {100.0f, 100.0f});
                    ASSERT_TRUE(item);
                    item->FindProperty("HO Item name", "")->SetString(name);
                }
                if (moreOfTheScene)
                    moreOfTheScene(map, hunt);
            },
            [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& bag) {
                if (moreOfTheHud)
                    moreOfTheHud(map, bag->GetParent());
            });
    }
    std::shared_ptr<CHOInstance> Hunt() const { return std::dynamic_pointer_cast<CHOInstance>(Current("Hunt")); }
    std::shared_ptr<CBaseMinigame> Board() const
    {
        return std::dynamic_pointer_cast<CBaseMinigame>(Current("BoardSlot.Game"));
    }
    std::shared_ptr<CHOMinigame> HOBoard() const { return std::dynamic_pointer_cast<CHOMinigame>(Board()); }
    // The board wherever it lies under the slot: one played inside the scene
    // moves onto its background panel.
    std::shared_ptr<CHierarchyObject> AnyBoard() const
    {
        std::vector<std::shared_ptr<CHierarchyObject>> open{Current("BoardSlot")};
        while (!open.empty()) {
            std::shared_ptr<CHierarchyObject> object = open.back();
            open.pop_back();
            if (!object)
                continue;
            if (object->GetName() == "Game")
                return object;
            for (int i = 0; i < object->GetChildCount(); ++i)
                open.push_back(object->GetChild(i));
        }
        return nullptr;
    }
    // Frames until the board's map has been read into the slot and the
    // scene has seen it arrive.
    void WaitForBoard()
    {
        for (int frame = 0; frame < 500 && !(AnyBoard() && Hunt()->IsReady()); ++frame)
            Frame();
        ASSERT_TRUE(AnyBoard()) << "the board's map arrives in the slot";
        Frames(0.1f);
    }
    // Into the room, whose scene starts and has its board's map read.
    void EnterWithBoard(bool boardStoredActive, const std::string& boardClass = "CHOMinigame")
    {
        ASSERT_NO_FATAL_FAILURE(SetUpRoom(boardStoredActive, boardClass));
        StartInRoom();
        ASSERT_TRUE(Hunt());
        ASSERT_TRUE(Hunt()->IsActive()) << "entering the room starts the scene";
        ASSERT_NO_FATAL_FAILURE(WaitForBoard());
    }
    void ClickCenter(const vec2& at) { Click(at + vec2{50.0f, 50.0f}); }

    const vec2 kCup{200.0f, 200.0f};
    const vec2 kKey{500.0f, 200.0f};
    MapBuilder m_MoreOfTheBoard;
};

TEST_F(HOBoardMapFlow, ABoardInPlayWhenTheGameIsSavedResumesInPlayAndTheSceneIsWonByPlay)
{
    ASSERT_NO_FATAL_FAILURE(EnterWithBoard(false));
    EXPECT_FALSE(Board()->IsActive());
    EXPECT_FALSE(Board()->IsFinished());

    // As the scene's launch button opens the board.
    Hunt()->ShowLinkedMinigame(true);
    ASSERT_TRUE(Hunt()->IsLinkedMinigameRunning()) << "the board plays";
    ClickCenter(kCup);
    Frames(2.0f);
    ASSERT_EQ(Hunt()->GetFoundItems(), 1) << "the cup is found";

    LeaveRoom();
    EnterRoom();
    ASSERT_TRUE(Hunt() && Board());
    EXPECT_TRUE(Hunt()->IsActive());
    EXPECT_EQ(Hunt()->GetFoundItems(), 1);
    EXPECT_FALSE(Board()->IsFinished()) << "loading does not end the board";
    EXPECT_TRUE(Hunt()->IsLinkedMinigameRunning()) << "the board plays on";

    ClickCenter(kKey);
    Frames(2.0f);
    EXPECT_EQ(Hunt()->GetFoundItems(), 2);
    EXPECT_TRUE(Hunt()->IsSceneFinished());
    EXPECT_FALSE(Hunt()->IsActive()) << "the scene is won";
}

// A board whose map stores it active is brought to rest as it arrives; the
// player then opens it, plays it and closes it again as any board.
TEST_F(HOBoardMapFlow, ABoardStoredActiveIsOpenedAndClosedByThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(EnterWithBoard(true));
    EXPECT_FALSE(Hunt()->IsLinkedMinigameRunning()) << "the arrived board waits for the player";
    EXPECT_FALSE(Board()->IsFinished());

    Hunt()->ShowLinkedMinigame(true);
    EXPECT_TRUE(Hunt()->IsLinkedMinigameRunning()) << "the player's opening starts the board";
    EXPECT_FALSE(HOBoard()->IsPausedForScene());

    Hunt()->ShowLinkedMinigame(false);
    EXPECT_FALSE(Hunt()->IsLinkedMinigameRunning()) << "closed again";
    EXPECT_TRUE(HOBoard()->IsPausedForScene());
}

// A plain minigame whose map stores it active is not won as it arrives: it
// is neither finished nor running until the player opens it.
TEST_F(HOBoardMapFlow, APlainMinigameStoredActiveIsNotWonAsItArrives)
{
    ASSERT_NO_FATAL_FAILURE(EnterWithBoard(true, "CBaseMinigame"));
    EXPECT_FALSE(Board()->IsFinished()) << "no win without play";
    EXPECT_FALSE(Board()->IsActive());

    Hunt()->ShowLinkedMinigame(true);
    EXPECT_TRUE(Board()->IsActive()) << "the player's opening starts it";
    EXPECT_TRUE(Hunt()->IsLinkedMinigameRunning());
    EXPECT_FALSE(Board()->IsFinished());
}

// The game saved before the board's map was read: the loaded scene asks for
// the board again when it resumes, so the board still comes.
TEST_F(HOBoardMapFlow, ABoardNotYetReadWhenTheGameIsSavedComesAfterLoading)
{
    ASSERT_NO_FATAL_FAILURE(SetUpRoom(false));
    auto loader = std::dynamic_pointer_cast<CIOManagerGate>(MeskServices().m_IOManager);
    loader->m_Busy = true;
    StartInRoom();
    ASSERT_TRUE(Hunt() && Hunt()->IsActive());
    ASSERT_FALSE(Board()) << "the loader is still busy";

    LeaveRoom();
    loader->m_Busy = false;
    EnterRoom();
    ASSERT_TRUE(Hunt() && Hunt()->IsActive());
    ASSERT_NO_FATAL_FAILURE(WaitForBoard());
    Hunt()->ShowLinkedMinigame(true);
    EXPECT_TRUE(Hunt()->IsLinkedMinigameRunning()) << "the player opens the board";
}

// A scene of the room that starts again once won: its finished events reset
// it, and the replay reads its board's map again, since winning took the
// board out of the scene. A board played inside the scene is bound to the
// replayed scene as the first one was.
class HOBoardMapReplay : public HOBoardMapFlow
{
protected:
    void PlayTwice(const std::string& boardClass)
    {
        // The HUD's frames start a scene that waits to be played.
        const MapBuilder hud = [](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& scene) {
            ASSERT_TRUE(map.CreateObjectEx("Hud", "CHUD", scene));
        };
        const MapBuilder replayable = [](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& hunt) {
            hunt->FindProperty("Built in location", "")->SetBool(true);
            ASSERT_TRUE(map.CreateObjectEx("OnFinished_Replay", "CResetHoInstancesAction", hunt));
        };
        ASSERT_NO_FATAL_FAILURE(SetUpRoom(false, boardClass, replayable, hud));
        StartInRoom();
        ASSERT_TRUE(Hunt() && Hunt()->IsActive());
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_NO_FATAL_FAILURE(WaitForBoard());
            const std::weak_ptr<CHierarchyObject> played = AnyBoard();
            if (auto inScene = std::dynamic_pointer_cast<CHoMinigameBase>(played.lock())) {
                EXPECT_EQ(inScene->GetHOInstance(), Hunt()) << "the board is bound to the scene";
                EXPECT_EQ(Hunt()->GetHoMinigame(), inScene);
            } else {
                Hunt()->ShowLinkedMinigame(true);
                ASSERT_TRUE(Hunt()->IsLinkedMinigameRunning()) << "the board plays";
            }
            ClickCenter(kCup);
            Frames(2.0f);
            ClickCenter(kKey);
            Frames(2.0f);
            EXPECT_TRUE(played.expired()) << "winning takes the board out of the scene";
            EXPECT_TRUE(Hunt()->IsActive()) << "the reset scene starts again";
            EXPECT_EQ(Hunt()->GetFoundItems(), 0);
        }
    }
};

TEST_F(HOBoardMapReplay, AMinigameBoardIsReadAgainForTheReplay)
{
    PlayTwice("CHOMinigame");
}

TEST_F(HOBoardMapReplay, ABoardPlayedInsideTheSceneIsReadAndBoundAgainForTheReplay)
{
    PlayTwice("CHOReliefMinigame");
}

// The relief puzzle of a scene's board: the player's partial arrangement is
// kept when the puzzle is closed and opened again, and when the game is saved
// and loaded; the loaded puzzle is then solved by taps. The puzzle shuffles
// as it starts, or (the parameter) already as its map is read.
class HOReliefBoardFlow : public HOBoardMapFlow, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        HOBoardMapFlow::SetUp();
        m_MoreOfTheBoard = [](CHierarchy&, const std::shared_ptr<CHierarchyObject>& board) {
            board->FindProperty("Randomize On Create", "")->SetBool(GetParam());
            auto relief = std::dynamic_pointer_cast<CWidget>(board);
            ASSERT_TRUE(relief);
            relief->SetWidth(200.0f);
            relief->SetHeight(200.0f);
            for (const char* field : {"Horizontal Pieces", "Vertical Pieces"})
                relief->FindProperty(field, "")->SetInt(2);
            // Away from the scene's items.
            std::shared_ptr<CWidget> panel = std::dynamic_pointer_cast<CWidget>(board->GetParent()->FindChild("Panel"));
            ASSERT_TRUE(panel);
            panel->SetPosition({600.0f, -250.0f});
        };
    }
    std::shared_ptr<CHOReliefMinigame> Relief() const
    {
        return std::dynamic_pointer_cast<CHOReliefMinigame>(AnyBoard());
    }
    void TapCell(const std::shared_ptr<CHOReliefMinigame>& relief, int column, int row)
    {
        Click(relief->GetGlobalPosition() + relief->HomePosition(column, row) + vec2{40.0f, 40.0f});
        Frames(1.0f);
    }
    // Each piece's cell, in board order.
    static std::string Cells(const CHOReliefMinigame& relief)
    {
        std::string cells;
        for (const auto& piece : relief.GetPieces()) {
            const vec2 at = piece->m_Position;
            cells += std::to_string(static_cast<int>(at.x / 100.0f)) +
                     std::to_string(static_cast<int>(at.y / 100.0f)) + " ";
        }
        return cells;
    }
    // The cell whose home piece lies elsewhere, and where that piece lies.
    static bool FindMisplaced(const CHOReliefMinigame& relief, int& column, int& row, int& atColumn, int& atRow)
    {
        for (const auto& piece : relief.GetPieces()) {
            const vec2 home = relief.HomePosition(piece->m_HomeColumn, piece->m_HomeRow);
            if (piece->m_Position.x == home.x && piece->m_Position.y == home.y)
                continue;
            column = piece->m_HomeColumn;
            row = piece->m_HomeRow;
            atColumn = static_cast<int>(piece->m_Position.x / 100.0f);
            atRow = static_cast<int>(piece->m_Position.y / 100.0f);
            return true;
        }
        return false;
    }
};

TEST_P(HOReliefBoardFlow, ThePlayersArrangementOutlivesClosingAndSavingAndThePuzzleIsSolvedAfterLoading)
{
    ASSERT_NO_FATAL_FAILURE(EnterWithBoard(false, "CHOReliefMinigame"));
    ASSERT_TRUE(Relief());
    ASSERT_EQ(Hunt()->GetHoMinigame(), Relief());

    // As the scene's launch button opens the puzzle: it plays shuffled.
    Hunt()->ShowHoMinigame();
    Frames(2.0f);
    ASSERT_TRUE(Relief()->IsMinigameActive());
    const std::string shuffled = Cells(*Relief());

    // One swap of the player's.
    int column = 0, row = 0, atColumn = 0, atRow = 0;
    ASSERT_TRUE(FindMisplaced(*Relief(), column, row, atColumn, atRow));
    TapCell(Relief(), atColumn, atRow);
    TapCell(Relief(), column, row);
    const std::string arranged = Cells(*Relief());
    ASSERT_NE(arranged, shuffled) << "the taps swapped two pieces";
    ASSERT_FALSE(Relief()->IsReliefFinished());

    // Closed and opened again.
    Hunt()->HideHoMinigame();
    Frames(1.0f);
    Hunt()->ShowHoMinigame();
    Hunt()->ShowHoMinigameAlt();
    Frames(2.0f);
    EXPECT_EQ(Cells(*Relief()), arranged) << "no new shuffle on opening again";

    LeaveRoom();
    EnterRoom();
    ASSERT_TRUE(Hunt() && Relief());
    Frames(2.0f);
    EXPECT_EQ(Cells(*Relief()), arranged) << "the loaded game keeps the arrangement";
    Hunt()->ShowHoMinigame();
    Hunt()->ShowHoMinigameAlt();
    Frames(2.0f);
    EXPECT_EQ(Cells(*Relief()), arranged) << "no new shuffle after loading";

    // Solved piece by piece; the solved puzzle goes with its scene's win.
    const std::shared_ptr<CHOReliefMinigame> loaded = Relief();
    for (int swaps = 0; swaps < 4 && FindMisplaced(*loaded, column, row, atColumn, atRow); ++swaps) {
        TapCell(loaded, atColumn, atRow);
        TapCell(loaded, column, row);
    }
    EXPECT_TRUE(loaded->IsReliefFinished()) << "the loaded puzzle is solved by taps";
}

INSTANTIATE_TEST_SUITE_P(ShuffledOnStartOrOnRead, HOReliefBoardFlow, ::testing::Bool());

} // namespace
} // namespace Kelvo::Test
