#include "logic/actions/ActionProbe.h"
#include "logic/actions/ViewZoomActions.h"
#include "tests/support/Scene2DDoubles.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

class ViewZoomActionsTest : public Scene2DTest
{
protected:
    void SetUp() override
    {
        Scene2DTest::SetUp();
        m_Scene = MakeZoomableScene("Scene", 2.0f);
    }
    void TearDown() override
    {
        SetActionProbeMode(false);
        ResetActionProbe();
        Scene2DTest::TearDown();
    }

    // An action of the class aimed at the scene.
    template <class T>
    std::shared_ptr<T> Aimed(const std::string& name)
    {
        auto action = Make<T>(name, m_Scene);
        action->m_Target = reference_ptr<CBaseScene2D>(m_Scene);
        return action;
    }
    void ExpectView(const vec2& topLeft, const vec2& bottomRight)
    {
        const SViewRect view = m_Scene->GetViewRect();
        EXPECT_NEAR(view.topLeft.x, topLeft.x, 0.01f);
        EXPECT_NEAR(view.topLeft.y, topLeft.y, 0.01f);
        EXPECT_NEAR(view.bottomRight.x, bottomRight.x, 0.01f);
        EXPECT_NEAR(view.bottomRight.y, bottomRight.y, 0.01f);
    }

    std::shared_ptr<CBaseScene2D> m_Scene;
};

TEST_F(ViewZoomActionsTest, BlockAndUnblockLockTheSceneAgainstThePlayer)
{
    auto block = Aimed<CBlockZoomingAction>("Block");
    auto unblock = Aimed<CUnblockZoomingAction>("Unblock");
    ASSERT_TRUE(m_Scene->CanUserZoom());

    EXPECT_TRUE(block->Fire());
    EXPECT_TRUE(m_Scene->IsUserInputLocked());
    EXPECT_FALSE(m_Scene->CanUserZoom());
    EXPECT_FALSE(m_Scene->CanUserDrag());
    // Blocking twice keeps one lock that one unblock lifts.
    EXPECT_TRUE(block->Fire());
    EXPECT_TRUE(unblock->Fire());
    EXPECT_FALSE(m_Scene->IsUserInputLocked());
    EXPECT_TRUE(m_Scene->CanUserZoom());
}

TEST_F(ViewZoomActionsTest, ZoomToPointCentresThePointAtTheMaximumZoom)
{
    const struct
    {
        vec2 position;
        vec2 topLeft;
    } cases[] = {
        {{300, 200}, {44, 8}},
        // Kept inside the zoom rectangle.
        {{0, 0}, {0, 0}},
        {{1000, 700}, {512, 384}},
    };
    for (const auto& c : cases) {
        m_Scene->ResetZoom(0.0f);
        auto action = Aimed<CZoomToPointAction>("ZoomTo");
        action->m_Position = c.position;
        SetField(action, "Time", "0");
        EXPECT_TRUE(action->Fire());
        ExpectView(c.topLeft, c.topLeft + vec2{512, 384});
        EXPECT_FALSE(m_Scene->IsUserInputLocked());
        m_Map->RemoveObject(action);
    }
}

TEST_F(ViewZoomActionsTest, BlockZoomingLocksAtOnceWhileTheViewStillMoves)
{
    auto zoomTo = Aimed<CZoomToPointAction>("ZoomTo");
    zoomTo->m_Position = {300, 200};
    SetField(zoomTo, "Block zooming", "true");
    EXPECT_TRUE(zoomTo->Fire());
    EXPECT_TRUE(m_Scene->IsViewportAnimating());
    EXPECT_TRUE(m_Scene->IsUserInputLocked());
    ExpectView({0, 0}, {1024, 768});
    m_Scene->Update(0.5f);
    EXPECT_TRUE(m_Scene->IsViewportAnimating());
    m_Scene->Update(0.5f);
    EXPECT_FALSE(m_Scene->IsViewportAnimating());
    ExpectView({44, 8}, {556, 392});
    EXPECT_TRUE(m_Scene->IsUserInputLocked());

    // Back out over "Time", locked again from the start.
    Aimed<CUnblockZoomingAction>("Unblock")->Fire();
    auto unzoom = Aimed<CUnzoomAction>("Unzoom");
    SetField(unzoom, "Time", "0.5");
    SetField(unzoom, "Block zooming", "true");
    EXPECT_TRUE(unzoom->Fire());
    EXPECT_TRUE(m_Scene->IsUserInputLocked());
    EXPECT_TRUE(m_Scene->IsViewportAnimating());
    m_Scene->Update(0.5f);
    EXPECT_FALSE(m_Scene->IsViewportAnimating());
    ExpectView({0, 0}, {1024, 768});
}

TEST_F(ViewZoomActionsTest, UnzoomWithoutBlockLeavesTheSceneOpen)
{
    m_Scene->ZoomToMax({300, 200}, 0.0f);
    auto unzoom = Aimed<CUnzoomAction>("Unzoom");
    SetField(unzoom, "Time", "0");
    EXPECT_TRUE(unzoom->Fire());
    ExpectView({0, 0}, {1024, 768});
    EXPECT_FALSE(m_Scene->IsUserInputLocked());
}

TEST_F(ViewZoomActionsTest, ActionsWithoutTheirSceneAnswerFalseAndChangeNothing)
{
    m_Scene->ZoomToMax({300, 200}, 0.0f);
    const SViewRect before = m_Scene->GetViewRect();
    auto gone = MakeZoomableScene("Gone", 2.0f);
    const reference_ptr<CBaseScene2D> dangling(gone);
    m_Map->RemoveObject(gone);
    gone.reset();
    m_Scene->SetUserInputLocked(true);

    for (const reference_ptr<CBaseScene2D>& target : {reference_ptr<CBaseScene2D>(), dangling}) {
        // Inside the scene too: only "Target" names the scene.
        auto unblock = Make<CUnblockZoomingAction>("Unblock", m_Scene);
        auto block = Make<CBlockZoomingAction>("Block", m_Scene);
        auto unzoom = Make<CUnzoomAction>("Unzoom", m_Scene);
        auto zoomTo = Make<CZoomToPointAction>("ZoomTo", m_Scene);
        unblock->m_Target = block->m_Target = unzoom->m_Target = zoomTo->m_Target = target;
        SetField(unzoom, "Time", "0");
        SetField(zoomTo, "Time", "0");
        EXPECT_FALSE(unblock->Fire());
        EXPECT_TRUE(m_Scene->IsUserInputLocked());
        m_Scene->SetUserInputLocked(false);
        EXPECT_FALSE(block->Fire());
        EXPECT_FALSE(unzoom->Fire());
        EXPECT_FALSE(zoomTo->Fire());
        EXPECT_FALSE(m_Scene->IsUserInputLocked());
        EXPECT_EQ(m_Scene->GetViewRect(), before);
        m_Scene->SetUserInputLocked(true);
    }
}

TEST_F(ViewZoomActionsTest, ProbingNeitherLocksNorMovesTheScene)
{
    auto block = Aimed<CBlockZoomingAction>("Block");
    auto unzoom = Aimed<CUnzoomAction>("Unzoom");
    auto zoomTo = Aimed<CZoomToPointAction>("ZoomTo");
    zoomTo->m_Position = {300, 200};
    SetField(unzoom, "Block zooming", "true");
    SetField(zoomTo, "Block zooming", "true");
    m_Scene->ZoomToMax({800, 600}, 0.0f);
    const SViewRect before = m_Scene->GetViewRect();
    SetActionProbeMode(true);
    for (CActionLogic* action : {static_cast<CActionLogic*>(block.get()), static_cast<CActionLogic*>(unzoom.get()),
                                 static_cast<CActionLogic*>(zoomTo.get())}) {
        ResetActionProbe();
        // The base probe's answer; no condition makes it a hit of the pass.
        EXPECT_TRUE(action->Fire()) << action->GetName();
        EXPECT_FALSE(GetActionProbeResult()) << action->GetName();
    }
    SetActionProbeMode(false);
    EXPECT_FALSE(m_Scene->IsUserInputLocked());
    EXPECT_FALSE(m_Scene->IsViewportAnimating());
    EXPECT_EQ(m_Scene->GetViewRect(), before);
}

} // namespace
} // namespace Kelvo::test
