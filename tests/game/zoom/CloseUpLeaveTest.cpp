// A close-up of the HUD's scene when the player leaves the location through
// the project's switch: whatever stage its opening has reached, it is closed
// and does not come up again over the location entered.
#include "tests/game/project/ZoomGroupTestSupport.h"

#include "game/zoom/ZoomContent.h"
#include "scenario/Scenario.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class CloseUpLeave : public ZoomGroupFlowTest
{
protected:
    void SetUp() override
    {
        ZoomGroupFlowTest::SetUp();
        WriteObjects("zkitchen.meskmap", {{"Shelf"}});
        WriteObjects("zhall.meskmap", {{"Cupboard"}});
        WriteHud();
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "zkitchen.meskmap");
        m_Hall = Node<CProject_Hierarchy>("Hall", "CProject_Location", m_Main, "zhall.meskmap");
        Node<CProject_HUD>("HUD", "CProject_HUD", m_Main, "zhud.meskmap");
        SetStart(m_Kitchen);
    }
    // The HUD's close-up scene with the zoom "Desk" below its content node,
    // and the map's scenarios that end its first opening and its last
    // closing after 0.1 s.
    void WriteHud()
    {
        WriteHudScene(
            [](const SHudMaker& make, const std::shared_ptr<CHierarchyObject>& scene) {
                auto node = make("Zooms", "CWidget", make("ZoomLayer", "CWidget", scene));
                auto desk = make("Desk", "CZoomContent", node);
                auto prevNode = make("Prev", "CWidget", make("PrevLayer", "CWidget", scene));
                ASSERT_TRUE(node && desk && prevNode);
                scene->FindProperty("Content Node", "")->SetId(node->GetGUID());
                scene->FindProperty("Prev Content Node", "")->SetId(prevNode->GetGUID());
                desk->FindProperty("Visible", "")->SetBool(false);
            },
            {{"OnShowFirst", "AfterShow"}, {"OnHideLast", "AfterHide"}});
    }
    void Jump(const std::shared_ptr<CProject_Hierarchy>& node)
    {
        m_Project->SetPendingTarget(node);
        Frame();
        ASSERT_EQ(CurrentName(), node->GetName());
    }

    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
    std::shared_ptr<CProject_Hierarchy> m_Hall;
};

TEST_F(CloseUpLeave, AZoomLeftOpenOrStillOpeningIsClosedAndStaysClosedInTheNextLocation)
{
    // Frames between the click that opens the zoom and the one that leaves:
    // the opening's scenario lasts 0.1 s, five frames.
    for (const int framesBeforeLeaving : {10, 1, 0}) {
        SCOPED_TRACE(framesBeforeLeaving);
        Start();
        auto scene = std::dynamic_pointer_cast<CZoomScene>(Current("HUDScene.Scene"));
        auto desk = std::dynamic_pointer_cast<CZoomContent>(Current("HUDScene.Scene.ZoomLayer.Zooms.Desk"));
        ASSERT_TRUE(scene);
        ASSERT_TRUE(desk);
        desk->ShowDirect();
        for (int frame = 0; frame < framesBeforeLeaving; ++frame)
            Frame();

        Jump(m_Hall);
        for (int frame = 0; frame < 10; ++frame)
            Frame();
        EXPECT_FALSE(scene->GetShownContent());
        EXPECT_FALSE(scene->IsVisibleFlagSet()) << "the kitchen's close-up over the hall";
        EXPECT_FALSE(desk->IsVisibleFlagSet());
        EXPECT_FALSE(scene->WasVisible());

        // Back in the kitchen it opens and closes as before.
        Jump(m_Kitchen);
        Frame();
        EXPECT_FALSE(scene->IsVisibleFlagSet());
        desk->ShowDirect();
        for (int frame = 0; frame < 10; ++frame)
            Frame();
        EXPECT_EQ(scene->GetShownContent(), desk);
        EXPECT_FALSE(scene->IsInTransition());
        scene->Hide();
        for (int frame = 0; frame < 10; ++frame)
            Frame();
        EXPECT_FALSE(scene->GetShownContent());
        EXPECT_FALSE(scene->IsVisibleFlagSet());
        m_Project->Shutdown(false);
        m_Main->Unload();
    }
}

} // namespace
} // namespace Kelvo::Test
