// The grid boards' overlay record: made only in editor mode, with its
// switches, transforms and cross of points, linked weakly to itself and its board.
#include "minigames/framework/DebugShapes.h"

#include "core/engine/EditorModeDispatcher.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/sliding_blocks/SliderBoard.h"
#include "tests/minigames/framework/MinigameTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kelvo::test {
namespace {

using DebugShapesTest = MinigameTest;

TEST_F(DebugShapesTest, NoRecordWithoutTheLibraryOrOutsideEditorMode)
{
    auto owner = Make<CSliderBoard>("Owner", m_Scene);
    EXPECT_FALSE(CreateDebugShapes(owner)) << "no library";
    std::shared_ptr<KelvoMinigamesObjectsLibrary> library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
    ASSERT_TRUE(library);
    EXPECT_FALSE(CreateDebugShapes(owner)) << "the game";
}

TEST_F(DebugShapesTest, InEditorModeTheRecordHoldsTheCrossAndOnlyWeakLinks)
{
    std::shared_ptr<KelvoMinigamesObjectsLibrary> library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
    ASSERT_TRUE(library);
    m_Core.AddEditorModeListener(std::make_shared<CEditorModeDispatcher>());
    auto board = Make<CSliderBoard>("Board", m_Scene);
    ASSERT_TRUE(board);
    std::shared_ptr<CDebugShapes> shapes = board->GetDebugShapes();
    ASSERT_TRUE(shapes) << "made by the board's preloading";
    EXPECT_EQ(shapes->GetPoints(), (std::vector<vec2>{{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {0.0f, 1.0f}}));
    EXPECT_TRUE(shapes->GetShapes().empty());
    EXPECT_TRUE(shapes->GetSwitch(0) && shapes->GetSwitch(1) && shapes->GetSwitch(2));
    EXPECT_EQ(shapes->GetFirstTransform(), matrix4::Identity());
    EXPECT_EQ(shapes->GetSecondTransform(), matrix4::Identity());
    EXPECT_EQ(shapes->GetSelf(), shapes);
    EXPECT_EQ(shapes->GetOwner(), board);

    board->PreloadResources(true);
    EXPECT_NE(board->GetDebugShapes(), shapes) << "each preloading makes a new one";
    std::weak_ptr<CDebugShapes> current = board->GetDebugShapes();
    m_Map->Clear();
    board.reset();
    EXPECT_TRUE(current.expired()) << "the board alone keeps it";
}

} // namespace
} // namespace Kelvo::test
