// Minigames whose room does not stop them on leave are saved while still
// running: the load brings them back active, and the board goes on from the
// player's arrangement instead of its first one. Each row builds a board,
// moves a piece through the input queue, saves, loads and enters the room.
#include "logic/actions/MinigameActions.h"
#include "minigames/library/grid_pushing/SokobanBoard.h"
#include "minigames/library/grid_pushing/SokobanMinigame.h"
#include "minigames/library/grid_pushing/SokobanObject.h"
#include "minigames/library/sliding_blocks/SliderBlock.h"
#include "minigames/library/sliding_blocks/SliderBoard.h"
#include "minigames/library/sliding_blocks/SliderMinigame.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

class SavedInPlay;

struct SSavedInPlayCase
{
    const char* name;
    // The path of the minigame below the map's root.
    const char* minigame;
    // The board under the fixture's scene, with its room wired.
    std::function<void(SavedInPlay&)> build;
    // The player's move; it leaves the puzzle unsolved.
    std::function<void(SavedInPlay&)> move;
    // Where the moved piece is, as a text for the comparison.
    std::function<std::string(SavedInPlay&)> arrangement;
};

class SavedInPlay : public MinigamePlayTest, public ::testing::WithParamInterface<SSavedInPlayCase>
{
public:
    using MinigamePlayTest::Find;
    using MinigamePlayTest::Frames;
    using MinigamePlayTest::Line;
    using MinigamePlayTest::Make;
    using MinigamePlayTest::MouseDrag;
    using MinigamePlayTest::Click;
    using MinigamePlayTest::WireRoom;
    std::shared_ptr<CNonWideScene2D> Scene() const { return m_Scene; }
};

std::string CellText(std::pair<int32_t, int32_t> cell)
{
    return std::to_string(cell.first) + "," + std::to_string(cell.second);
}

const SSavedInPlayCase kCases[] = {
    {"SlidingBlocks", "Scene.Slider",
     [](SavedInPlay& t) {
         auto slider = t.Make<CSliderMinigame>("Slider", t.Scene());
         auto board = t.Make<CSliderBoard>("Board", slider);
         ASSERT_TRUE(slider && board);
         SetLibraryField(board, "Board Layout", "XXXXX\\nX  cX\\nX   X\\nXXXXX");
         board->SetWidth(300.0f);
         board->SetHeight(200.0f);
         board->SetPosition({100.0f, 100.0f});
         auto block = t.Make<CSliderBlock>("Block", board);
         SetLibraryField(block, "Block Layout", "O");
         t.WireRoom(slider);
     },
     // Down a row: the goal is on the first row.
     [](SavedInPlay& t) {
         t.MouseDrag(SavedInPlay::Line({150.0f, 150.0f}, {150.0f, 250.0f}, 8));
         t.Frames(2);
     },
     [](SavedInPlay& t) {
         auto board = t.Find<CSliderBoard>("Scene.Slider.Board");
         auto block = t.Find<CSliderBlock>("Scene.Slider.Board.Block");
         return board && block ? CellText(board->PointToGrid(block->GetPivotPosition())) : std::string("-");
     }},
    {"GridPushing", "Scene.Sokoban",
     [](SavedInPlay& t) {
         auto sokoban = t.Make<CSokobanMinigame>("Sokoban", t.Scene());
         auto board = t.Make<CSokobanBoard>("Board", sokoban);
         ASSERT_TRUE(sokoban && board);
         // Five cells: the player on the left, the block beside it and its
         // target on the right.
         SetLibraryField(board, "Board Layout", "#######\\n#    .#\\n#######");
         board->SetPosition({100.0f, 100.0f});
         board->SetWidth(500.0f);
         board->SetHeight(100.0f);
         auto player = t.Make<CSokobanPlayer>("Player", board);
         auto block = t.Make<CSokobanBlock>("Block", board);
         SetLibraryField(block, "Initial coordinate (X)", "1");
         SetLibraryField(block, "Is Movable", "1");
         player->SetNoInput(true);
         block->SetNoInput(true);
         t.WireRoom(sokoban);
     },
     // One push: the block two cells short of its target.
     [](SavedInPlay& t) {
         auto board = t.Find<CSokobanBoard>("Scene.Sokoban.Board");
         ASSERT_TRUE(board);
         t.Click(board->LocalToGlobal(board->CellCentre(1, 0), true));
         t.Frames(60);
     },
     [](SavedInPlay& t) {
         auto block = t.Find<CSokobanObject>("Scene.Sokoban.Board.Block");
         return block ? CellText(block->GetCoordinate()) : std::string("-");
     }},
};

TEST_P(SavedInPlay, ALoadedGameGoesOnFromThePlayersArrangement)
{
    const SSavedInPlayCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.build(*this));
    // The room starts the minigame on entry and leaves it running on leave.
    m_Map->RemoveObject(Find<CHierarchyObject>("Scene.Room.OnLeave_Stop"));
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    const std::string first = c.arrangement(*this);
    ASSERT_NO_FATAL_FAILURE(c.move(*this));
    const std::string moved = c.arrangement(*this);
    ASSERT_NE(moved, first) << "the move moves a piece";
    ASSERT_FALSE(Find<CBaseMinigame>(c.minigame)->IsFinished());

    LeaveToSave();
    ASSERT_TRUE(Find<CBaseMinigame>(c.minigame)->IsActive()) << "saved while running";
    SaveAndLoad();
    ASSERT_TRUE(Find<CBaseMinigame>(c.minigame)->IsActive()) << "loaded running";
    Enter();
    Frames(2);
    EXPECT_EQ(c.arrangement(*this), moved);
}

INSTANTIATE_TEST_SUITE_P(Minigames, SavedInPlay, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SSavedInPlayCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace Kelvo::test
