#include "logic/actions/SceneZoomActions.h"
#include "tests/support/Scene2DDoubles.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

class SceneZoomActionsTest : public Scene2DTest
{
protected:
    void SetUp() override
    {
        Scene2DTest::SetUp();
        m_Scene = MakeZoomableScene("Scene", 4.0f);
    }

    // The view showing the zoom rectangle zoomed by the factor around its centre.
    void ZoomTo(float factor) { m_Scene->ZoomToUniform({512, 384}, 0.0f, factor, true); }
    float CurrentFactor() const { return 768.0f / m_Scene->GetViewportSize().y; }

    std::shared_ptr<CBaseScene2D> m_Scene;
};

TEST_F(SceneZoomActionsTest, EnsureZoomActsOnlyOnTheWrongSideOfItsFactor)
{
    const struct
    {
        float current;
        const char* factor;
        const char* greater;
        float after;
    } cases[] = {
        {1.0f, "1.1", "true", 1.1f},  {1.1f, "1.1", "true", 1.1f}, {2.0f, "1.1", "true", 2.0f},
        {2.0f, "1.5", "false", 1.5f}, {1.5f, "1.5", "false", 1.5f}, {1.0f, "1.5", "false", 1.0f},
        {3.0f, "2", "false", 2.0f},
    };
    for (const auto& c : cases) {
        auto action = Make<CEnsureSceneZoomAction>("Ensure", m_Scene);
        SetField(action, "Zoom Factor", c.factor);
        SetField(action, "Zoom Should Be Greater", c.greater);
        SetField(action, "Time", "0");
        ZoomTo(c.current);
        EXPECT_TRUE(action->Fire());
        EXPECT_NEAR(CurrentFactor(), c.after, 0.001f) << c.current << " " << c.factor << " " << c.greater;
        // Around the middle of the zoom rectangle.
        EXPECT_NEAR(m_Scene->GetViewRect().GetCentre().x, 512.0f, 0.01f);
        m_Map->RemoveObject(action);
    }
}

TEST_F(SceneZoomActionsTest, EnsureZoomAnimatesAndIsClampedByTheMaximumZoom)
{
    auto action = Make<CEnsureSceneZoomAction>("Ensure", m_Scene);
    EXPECT_TRUE(action->Fire());
    EXPECT_TRUE(m_Scene->IsViewportAnimating());
    m_Scene->Update(0.25f);
    EXPECT_NEAR(CurrentFactor(), 1.1f, 0.001f);
    // With a maximum zoom of 1 the view stays whole.
    SetField(m_Scene, "Max zoom", "0");
    m_Scene->ResetZoom(0.0f);
    EXPECT_TRUE(action->Fire());
    m_Scene->Update(0.25f);
    EXPECT_NEAR(CurrentFactor(), 1.0f, 0.001f);
}

TEST_F(SceneZoomActionsTest, ActionsFindTheirSceneOrAnswerFalse)
{
    auto other = MakeZoomableScene("Other", 4.0f);
    auto outside = Make<CEnsureSceneZoomAction>("Outside");
    SetField(outside, "Time", "0");
    EXPECT_FALSE(outside->Fire());
    auto setter = Make<CSetZoomingRectangleAction>("Setter");
    EXPECT_FALSE(setter->Fire());

    // A named scene is used wherever the action lies.
    outside->m_TargetScene = reference_ptr<CBaseScene2D>(other);
    EXPECT_TRUE(outside->Fire());
    EXPECT_NEAR(768.0f / other->GetViewportSize().y, 1.1f, 0.001f);
    EXPECT_NEAR(CurrentFactor(), 1.0f, 0.001f);
}

TEST_F(SceneZoomActionsTest, SetZoomingRectangleMovesTheViewToIt)
{
    auto rectangle = Make<CZoomingRectangle>("Rectangle", m_Scene);
    rectangle->SetPosition({100, 50});
    SetField(rectangle, "Width", "400");
    SetField(rectangle, "Height", "300");
    auto action = Make<CSetZoomingRectangleAction>("Set", m_Scene);
    action->m_Rectangle = reference_ptr<CZoomingRectangle>(rectangle);
    SetField(action, "Time of action", "0");
    EXPECT_TRUE(action->Fire());
    EXPECT_EQ(m_Scene->GetViewRect(), (SViewRect{{100, 50}, {500, 350}}));

    // Over a time the view eases there; an empty reference goes back to the scene's own.
    action->m_Rectangle.Reset();
    SetField(action, "Time of action", "1");
    EXPECT_TRUE(action->Fire());
    EXPECT_TRUE(m_Scene->IsViewportAnimating());
    m_Scene->Update(1.0f);
    EXPECT_EQ(m_Scene->GetViewRect(), (SViewRect{{0, 0}, {1024, 768}}));
}

} // namespace
} // namespace Kelvo::test
