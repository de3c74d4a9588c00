#include "core/base/MatrixMath.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "scenario/NonWideScene2D.h"
#include "tests/support/Scene2DDoubles.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

void ExpectNear(const vec2& actual, const vec2& expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A point through a matrix of row vectors.
vec2 ApplyMatrix(const matrix4& m, const vec2& p)
{
    return {p.x * MatrixElement(m, 0) + p.y * MatrixElement(m, 4) + MatrixElement(m, 12),
            p.x * MatrixElement(m, 1) + p.y * MatrixElement(m, 5) + MatrixElement(m, 13)};
}

class Scene2DViewTest : public Scene2DTest
{
protected:
    void SetUp() override
    {
        Scene2DTest::SetUp();
        m_Scene = Make<CNonWideScene2D>("Scene");
    }

    // Lets the scene zoom up to the factor through its own rectangle.
    void AllowZoom(float factor)
    {
        SetField(m_Scene, "Max zoom", "1");
        SetField(m_Scene, "Max zoom factor", std::to_string(factor));
    }

    void ExpectView(const vec2& topLeft, const vec2& bottomRight)
    {
        ExpectNear(m_Scene->GetViewportOffset(), topLeft);
        ExpectNear(m_Scene->GetViewportOffset() + m_Scene->GetViewportSize(), bottomRight);
    }

    std::shared_ptr<CNonWideScene2D> m_Scene;
};

TEST_F(Scene2DViewTest, ANewSceneShowsItsDesignRectangleOneToOne)
{
    ExpectView({0, 0}, {1024, 768});
    EXPECT_EQ(m_Scene->GetWorldMatrix(), matrix4());
    for (const vec2 point : {vec2{0, 0}, vec2{512, 384}, vec2{1000, 10}}) {
        ExpectNear(m_Scene->ScreenToScene(point), point);
        ExpectNear(m_Scene->SceneToScreen(point), point);
    }
    ExpectNear(m_Scene->GetZoomScale(), {1, 1});
}

TEST_F(Scene2DViewTest, AZoomedViewConvertsBetweenScreenAndScene)
{
    m_Scene->SetViewportOffset({256, 192});
    m_Scene->SetViewportSize({512, 384});
    ExpectNear(m_Scene->GetZoomScale(), {2, 2});
    const struct
    {
        vec2 screen;
        vec2 scene;
    } cases[] = {{{512, 384}, {512, 384}}, {{0, 0}, {256, 192}}, {{1024, 768}, {768, 576}}, {{100, 700}, {306, 542}}};
    for (const auto& c : cases) {
        ExpectNear(m_Scene->ScreenToScene(c.screen), c.scene);
        ExpectNear(m_Scene->SceneToScreen(c.scene), c.screen);
        // The matrix children inherit maps exactly as the conversion does.
        ExpectNear(ApplyMatrix(m_Scene->GetWorldMatrix(), c.scene), c.screen);
    }
    ExpectNear(m_Scene->SceneToScreenVector({10, 20}), {20, 40});
    // Sizes come back without the offset.
    ExpectNear(m_Scene->ScreenToSceneVector({20, 40}), {10, 20});
}

TEST_F(Scene2DViewTest, ChildrenPlacedInSceneUnitsLandOnScreenUnits)
{
    auto child = Make<CHierarchyObject2D>("Child", m_Scene);
    child->SetPosition({300, 200});
    ExpectNear(child->GetGlobalPosition(), {300, 200});
    // Moving the view reaches the children already placed.
    m_Scene->SetViewportOffset({256, 192});
    m_Scene->SetViewportSize({512, 384});
    ExpectNear(child->GetGlobalPosition(), {88, 16});
}

TEST_F(Scene2DViewTest, TheProjectsDisplaySizeIsTheScreenUnlessUnknown)
{
    m_Project->m_SceneSize = {2048, 1536};
    ExpectNear(m_Scene->SceneToScreen({512, 384}), {1024, 768});
    ExpectNear(m_Scene->GetZoomScale(), {2, 2});
    // A project that has not chosen a display mode yet leaves the design size.
    m_Project->m_SceneSize = {0, 0};
    ExpectNear(m_Scene->SceneToScreen({512, 384}), {512, 384});
    m_Map->SetProject(nullptr);
    ExpectNear(m_Scene->GetSceneSizeOrProject(), {1024, 768});
}

TEST_F(Scene2DViewTest, SetZoomScaleKeepsTheTopLeft)
{
    m_Scene->SetViewportOffset({100, 50});
    m_Scene->SetZoomScale({4, 2});
    ExpectNear(m_Scene->GetViewportOffset(), {100, 50});
    ExpectNear(m_Scene->GetViewportSize(), {256, 384});
}

TEST_F(Scene2DViewTest, ZoomToEasesIntoTheTargetOverTheTime)
{
    AllowZoom(2.0f);
    m_Scene->ZoomTo({512, 384}, 1.0f, {2, 2}, true);
    EXPECT_TRUE(m_Scene->IsViewportAnimating());
    m_Scene->Update(0.5f);
    // Half way along the ease the view is half way: 1024 - 512 x 0.5.
    EXPECT_NEAR(m_Scene->GetViewportSize().x, 768.0f, 0.01f);
    m_Scene->Update(0.25f);
    EXPECT_NEAR(m_Scene->GetViewportSize().x, 1024.0f - 512.0f * 0.84375f, 0.01f);
    m_Scene->Update(0.25f);
    ExpectView({256, 192}, {768, 576});
    EXPECT_FALSE(m_Scene->IsViewportAnimating());
    ExpectNear(m_Scene->SceneToScreen({256, 192}), {0, 0});
}

TEST_F(Scene2DViewTest, WithAMaximumZoomOfOneEveryClampedZoomShowsTheWholeRectangle)
{
    const struct
    {
        vec2 centre;
        vec2 zoom;
    } cases[] = {{{512, 384}, {2, 2}}, {{0, 0}, {4, 4}}, {{1000, 700}, {1.5f, 1.5f}}, {{300, 100}, {0.5f, 0.5f}}};
    for (const auto& c : cases) {
        m_Scene->ResetZoom(0.0f);
        m_Scene->ZoomTo(c.centre, 0.0f, c.zoom, true);
        ExpectView({0, 0}, {1024, 768});
        m_Scene->ZoomAround(c.centre, 0.0f, c.zoom, true);
        ExpectView({0, 0}, {1024, 768});
        m_Scene->ZoomToMax(c.centre, 0.0f);
        ExpectView({0, 0}, {1024, 768});
    }
}

TEST_F(Scene2DViewTest, ATimeOfZeroMovesAtOnceAndStopsARunningAnimation)
{
    AllowZoom(4.0f);
    m_Scene->ZoomTo({512, 384}, 2.0f, {2, 2}, true);
    m_Scene->Update(0.5f);
    m_Scene->ZoomTo({256, 192}, 0.0f, {4, 4}, true);
    EXPECT_FALSE(m_Scene->IsViewportAnimating());
    ExpectView({128, 96}, {384, 288});
    m_Scene->Update(1.0f);
    ExpectView({128, 96}, {384, 288});
}

TEST_F(Scene2DViewTest, ZoomsOfZeroOrLessAreRefused)
{
    AllowZoom(2.0f);
    m_Scene->ZoomTo({512, 384}, 0.0f, {2, 2}, true);
    const vec2 zooms[] = {{0, 0}, {0, 2}, {-1, -1}, {2, -0.5f}};
    for (const vec2& zoom : zooms) {
        m_Scene->ZoomTo({100, 100}, 0.0f, zoom, false);
        m_Scene->ZoomAround({100, 100}, 0.0f, zoom, true);
        m_Scene->SetZoomScale(zoom);
        ExpectView({256, 192}, {768, 576});
    }
}

TEST_F(Scene2DViewTest, ANewAnimationStartsFromWhereTheViewIs)
{
    AllowZoom(2.0f);
    m_Scene->ZoomTo({512, 384}, 1.0f, {2, 2}, true);
    m_Scene->Update(0.5f);
    m_Scene->ResetZoom(1.0f);
    m_Scene->Update(0.0f);
    EXPECT_NEAR(m_Scene->GetViewportSize().x, 768.0f, 0.01f);
    m_Scene->Update(1.0f);
    ExpectView({0, 0}, {1024, 768});
}

TEST_F(Scene2DViewTest, ZoomAroundKeepsThePointInPlace)
{
    AllowZoom(4.0f);
    m_Scene->ZoomAround({256, 192}, 0.0f, {2, 2}, true);
    ExpectView({128, 96}, {640, 480});
    ExpectNear(m_Scene->SceneToScreen({256, 192}), {256, 192});
}

TEST_F(Scene2DViewTest, ClampingFitsRectanglesIntoTheZoomRectangle)
{
    AllowZoom(2.0f);
    const struct
    {
        SViewRect in;
        vec2 anchor;
        SViewRect out;
    } cases[] = {
        // Too large: shrinks to the zoom rectangle and moves inside.
        {{{-100, -100}, {1948, 1436}}, {0.5f, 0.5f}, {{0, 0}, {1024, 768}}},
        // Smaller than half: grows to half around the anchor.
        {{{400, 300}, {600, 450}}, {0.5f, 0.5f}, {{244, 183}, {756, 567}}},
        {{{400, 300}, {600, 450}}, {0, 0}, {{400, 300}, {912, 684}}},
        // Outside: shifted, not resized.
        {{{800, 600}, {1312, 984}}, {0.5f, 0.5f}, {{512, 384}, {1024, 768}}},
        {{{-50, -20}, {462, 364}}, {0.5f, 0.5f}, {{0, 0}, {512, 384}}},
    };
    for (const auto& c : cases) {
        SViewRect rect = c.in;
        m_Scene->ClampVisibleRect(rect, c.anchor);
        ExpectNear(rect.topLeft, c.out.topLeft);
        ExpectNear(rect.bottomRight, c.out.bottomRight);
    }
}

TEST_F(Scene2DViewTest, WithoutDeformationTheRectangleKeepsTheScreensShape)
{
    SetField(m_Scene, "Allow deformation", "false");
    SetField(m_Scene, "Bottom right", "2048:768");
    SViewRect rect{{0, 0}, {2048, 768}};
    m_Scene->ClampVisibleRect(rect, {0.5f, 0.5f});
    ExpectNear(rect.GetSize(), {1024, 768});
    ExpectNear(rect.topLeft, {512, 0});
    // The project's override allows it whatever the rectangle says.
    m_Project->m_DeformationOverridden = true;
    EXPECT_TRUE(m_Scene->IsDeformationAllowed());
    rect = {{0, 0}, {2048, 768}};
    m_Scene->ClampVisibleRect(rect, {0.5f, 0.5f});
    ExpectNear(rect.GetSize(), {2048, 768});
}

TEST_F(Scene2DViewTest, ResetCentresOnTheStartAlignment)
{
    // A wide zoom rectangle shown at the screen's shape: the alignment picks the part.
    SetField(m_Scene, "Allow deformation", "false");
    SetField(m_Scene, "Bottom right", "2048:768");
    const struct
    {
        const char* align;
        float left;
    } cases[] = {{"0:0.5", 0}, {"0.5:0.5", 512}, {"1:0.5", 1024}};
    for (const auto& c : cases) {
        SetField(m_Scene, "Start position align", c.align);
        m_Scene->ResetZoom(0.0f);
        ExpectView({c.left, 0}, {c.left + 1024, 768});
    }
}

TEST(ViewRect, FitAspectChangesOneSideAroundItsCentre)
{
    const struct
    {
        float aspect;
        bool grow;
        SViewRect out;
    } cases[] = {
        {2.0f, true, {{-50, 0}, {350, 200}}},   // too narrow, grow: wider
        {2.0f, false, {{0, 25}, {300, 175}}},   // too narrow, shrink: lower
        {1.0f, true, {{0, -50}, {300, 250}}},   // too wide, grow: higher
        {1.0f, false, {{50, 0}, {250, 200}}},   // too wide, shrink: narrower
        {1.505f, false, {{0, 0}, {300, 200}}},  // within 0.01: unchanged
    };
    for (const auto& c : cases) {
        SViewRect rect{{0, 0}, {300, 200}};
        rect.FitAspect(c.aspect, c.grow);
        EXPECT_EQ(rect, c.out) << c.aspect << " " << c.grow;
    }
}

} // namespace
} // namespace Kelvo::test
