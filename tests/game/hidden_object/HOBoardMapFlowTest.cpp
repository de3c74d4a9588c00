// A hidden-object scene whose board comes from a map file of its own, played
// through the game's flow: entering the room starts the scene, whose first
// start has the project read the board's map into the scene's target; the
// items are clicked through the input queue; leaving to the main menu saves
// and entering again loads the save.
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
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
    // The board's own map: a minigame of the class, stored active or at rest.
    void WriteBoardMap(const std::string& className, bool storedActive)
    {
        WriteBuiltMap("flowboard.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
            std::shared_ptr<CHierarchyObject> board = map.CreateObjectEx("Game", className, root);
            ASSERT_TRUE(board);
            board->FindProperty("Active", "")->SetBool(storedActive);
        });
    }
    // The room holds the list and the scene of a cup and a key, waiting to
    // start when the room is entered; its board map loads into "BoardSlot".
    void SetUpRoom(bool boardStoredActive, const std::string& boardClass = "CHOMinigame")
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
            },
            [](CHierarchy&, const std::shared_ptr<CHierarchyObject>&) {});
    }
    std::shared_ptr<CHOInstance> Hunt() const { return std::dynamic_pointer_cast<CHOInstance>(Current("Hunt")); }
    std::shared_ptr<CBaseMinigame> Board() const
    {
        return std::dynamic_pointer_cast<CBaseMinigame>(Current("BoardSlot.Game"));
    }
    std::shared_ptr<CHOMinigame> HOBoard() const { return std::dynamic_pointer_cast<CHOMinigame>(Board()); }
    // Frames until the board's map has been read into the slot and the
    // scene has seen it arrive.
    void WaitForBoard()
    {
        for (int frame = 0; frame < 500 && !(Board() && Hunt()->IsReady()); ++frame)
            Frame();
        ASSERT_TRUE(Board()) << "the board's map arrives in the slot";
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

} // namespace
} // namespace Kelvo::Test
