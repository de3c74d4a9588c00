#include "scenario/DockObject2D.h"

#include "scenario/NonWideScene2D.h"
#include "scenario/ZoomingRectangle.h"
#include "tests/support/Scene2DDoubles.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

class DockObject2DTest : public Scene2DTest
{
protected:
    void SetUp() override
    {
        Scene2DTest::SetUp();
        m_Scene = Make<CNonWideScene2D>("Scene");
    }
    std::shared_ptr<CDockObject2D> MakeDock(int horizontal, int vertical,
                                            const std::shared_ptr<CHierarchyObject>& parent)
    {
        auto dock = Make<CDockObject2D>("Dock", parent);
        SetField(dock, "Width", "100");
        SetField(dock, "Height", "50");
        SetField(dock, "Horizontal Align", std::to_string(horizontal));
        SetField(dock, "Vertical Align", std::to_string(vertical));
        dock->OnLoad();
        return dock;
    }
    vec2 DockPoint(const std::shared_ptr<CDockObject2D>& dock) const
    {
        vec2 point{-1.0f, -1.0f};
        EXPECT_TRUE(dock->ComputeDockPoint(point));
        return point;
    }

    std::shared_ptr<CNonWideScene2D> m_Scene;
};

TEST_F(DockObject2DTest, TheAlignmentsPickAnEdgeACornerOrTheCentreOfTheZoomRectangle)
{
    struct Case
    {
        int horizontal;
        int vertical;
        vec2 point;
    };
    // The zoom rectangle runs from (0, 0) to (1024, 768); the dock is 100 x 50.
    const Case cases[] = {
        {0, 0, {0, 0}},     {0, 1, {0, 0}},         {1, 1, {924, 0}},      {2, 1, {462, 0}},
        {0, 2, {0, 359}},   {0, 3, {0, 718}},       {1, 3, {924, 718}},    {2, 2, {462, 359}},
        {5, 1, {0, 0}},     {-1, 7, {0, 0}},        {1, 4, {924, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.horizontal) + ", " + std::to_string(c.vertical));
        auto dock = MakeDock(c.horizontal, c.vertical, m_Scene);
        EXPECT_EQ(DockPoint(dock), c.point);
        // The scene shows its whole zoom rectangle, so screen units equal scene units.
        EXPECT_EQ(dock->GetGlobalPosition(), c.point);
        m_Map->RemoveObject(dock);
    }
}

TEST_F(DockObject2DTest, TheDockPointIsConvertedToScreenUnits)
{
    m_Scene->SetViewportOffset({256, 192});
    m_Scene->SetViewportSize({512, 384});
    auto dock = MakeDock(1, 3, m_Scene);
    EXPECT_EQ(DockPoint(dock), (vec2{924, 718}));
    EXPECT_EQ(dock->GetGlobalPosition(), m_Scene->SceneToScreen({924, 718}));
    EXPECT_NE(dock->GetGlobalPosition(), (vec2{924, 718}));
}

TEST_F(DockObject2DTest, AChangedZoomMovesTheDockAtTheNextTransformUpdate)
{
    auto dock = MakeDock(1, 1, m_Scene);
    ASSERT_EQ(dock->GetGlobalPosition(), (vec2{924, 0}));
    m_Scene->SetViewportOffset({256, 192});
    m_Scene->SetViewportSize({512, 384});
    m_Map->Update(0.02f);
    EXPECT_EQ(dock->GetGlobalPosition(), m_Scene->SceneToScreen({924, 0}));
}

TEST_F(DockObject2DTest, AChangedAlignmentMovesTheDockAtOnce)
{
    auto dock = MakeDock(0, 1, m_Scene);
    SetField(dock, "Horizontal Align", "1");
    EXPECT_EQ(dock->GetGlobalPosition(), (vec2{924, 0}));
    SetField(dock, "Vertical Align", "3");
    EXPECT_EQ(dock->GetGlobalPosition(), (vec2{924, 718}));
}

TEST_F(DockObject2DTest, MovingTheDockHasNoLastingEffectAndItsChildrenFollowIt)
{
    auto dock = MakeDock(1, 3, m_Scene);
    auto child = Make<CHierarchyObject2D>("Child", dock);
    child->SetPosition({10, 20});
    SetField(dock, "Position", "5:5");
    m_Map->Update(0.02f);
    EXPECT_EQ(dock->GetGlobalPosition(), (vec2{924, 718}));
    EXPECT_EQ(child->GetGlobalPosition(), (vec2{934, 738}));
    dock->SetGlobalPosition({300, 300});
    dock->GetWorldMatrix();
    EXPECT_EQ(dock->GetGlobalPosition(), (vec2{924, 718}));
}

TEST_F(DockObject2DTest, TheZoomingRectangleInForceIsTheOneDockedTo)
{
    auto rectangle = Make<CZoomingRectangle>("Rectangle", m_Scene);
    rectangle->SetPosition({100, 50});
    SetField(rectangle, "Width", "400");
    SetField(rectangle, "Height", "300");
    rectangle->OnLoad();
    m_Scene->SetZoomingRectangle(rectangle, 0.0f);
    auto dock = MakeDock(1, 3, m_Scene);
    EXPECT_EQ(DockPoint(dock), (vec2{400, 300}));
    EXPECT_EQ(dock->GetGlobalPosition(), m_Scene->SceneToScreen({400, 300}));
}

TEST_F(DockObject2DTest, OutsideAnySceneItStaysWhereItIs)
{
    auto dock = Make<CDockObject2D>("Loose");
    dock->SetPosition({30, 40});
    SetField(dock, "Horizontal Align", "1");
    dock->OnLoad();
    m_Map->Update(0.02f);
    vec2 point;
    EXPECT_FALSE(dock->ComputeDockPoint(point));
    EXPECT_EQ(dock->GetGlobalPosition(), (vec2{30, 40}));
}

} // namespace
} // namespace Kelvo::test
