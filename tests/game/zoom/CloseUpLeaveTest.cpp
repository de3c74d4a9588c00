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
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        auto make = [&](const std::string& name, const std::string& className,
                        const std::shared_ptr<CHierarchyObject>& parent) {
            std::shared_ptr<CHierarchyObject> made =
                map->CreateObjectEx(name, className, parent ? parent : map->GetRoot());
            EXPECT_TRUE(made) << name;
            return made;
        };
        make("TopScene2D", "CHierarchyObject", nullptr);
        auto holder = make("HUDScene", "CHierarchyObject", nullptr);
        auto scene = make("Scene", "CZoomScene", holder);
        auto layer = make("ZoomLayer", "CWidget", scene);
        auto node = make("Zooms", "CWidget", layer);
        auto desk = make("Desk", "CZoomContent", node);
        auto prevLayer = make("PrevLayer", "CWidget", scene);
        auto prevNode = make("Prev", "CWidget", prevLayer);
        ASSERT_TRUE(scene && node && desk && prevNode);
        scene->FindProperty("Content Node", "")->SetId(node->GetGUID());
        scene->FindProperty("Prev Content Node", "")->SetId(prevNode->GetGUID());
        scene->FindProperty("Visible", "")->SetBool(false);
        desk->FindProperty("Visible", "")->SetBool(false);
        for (const auto& [event, callback] :
             {std::pair{"OnShowFirst", "AfterShow"}, std::pair{"OnHideLast", "AfterHide"}}) {
            auto scenario = make(std::string(event) + "Anim", "CScenario", holder);
            ASSERT_TRUE(scenario);
            scenario->FindProperty("Force scenario time", "")->SetBool(true);
            scenario->FindProperty("Forced scenario time", "")->SetFloat(0.1f);
            ASSERT_TRUE(scene->ConnectTrigger(event, scenario, "Play"));
            ASSERT_TRUE(scenario->ConnectTrigger("OnEnd", scene, callback));
        }
        const std::vector<uint8_t> bytes = WriteMapForm(*map, EMapForm::Source);
        map->Clear();
        Data("zhud.meskmap", std::string(bytes.begin(), bytes.end()));
        m_FileSystem->RebuildFileMap(nullptr);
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
