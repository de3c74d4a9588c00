#include "scenario/NonWideScene2D.h"
#include "scenario/ZoomingRectangle.h"
#include "tests/support/Scene2DDoubles.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

class ZoomingRectangleTest : public Scene2DTest
{
protected:
    std::shared_ptr<CZoomingRectangle> MakeRectangle(const std::shared_ptr<CHierarchyObject>& parent,
                                                     const vec2& position, const vec2& size)
    {
        auto rectangle = Make<CZoomingRectangle>("Rectangle", parent);
        rectangle->SetPosition(position);
        SetField(rectangle, "Width", std::to_string(size.x));
        SetField(rectangle, "Height", std::to_string(size.y));
        rectangle->OnLoad();
        return rectangle;
    }
};

TEST_F(ZoomingRectangleTest, TheRecordFollowsThePlaceAndSize)
{
    auto scene = Make<CNonWideScene2D>("Scene");
    auto rectangle = MakeRectangle(scene, {100, 50}, {400, 300});
    const SZoomRectangle& record = rectangle->GetZoomRect();
    EXPECT_EQ(record.GetRect(), (SViewRect{{100, 50}, {500, 350}}));
    EXPECT_FALSE(record.m_AllowDeformation);
    EXPECT_FALSE(record.m_AllowUserZooming);
    EXPECT_TRUE(record.m_AllowUserDragging);
    EXPECT_EQ(record.m_MaxZoom, 0);
    // Moves and size changes reach the record.
    rectangle->SetPosition({200, 100});
    rectangle->GetWorldMatrix();
    EXPECT_EQ(rectangle->GetZoomRect().GetRect(), (SViewRect{{200, 100}, {600, 400}}));
    SetField(rectangle, "Width", "100");
    EXPECT_EQ(rectangle->GetZoomRect().GetRect(), (SViewRect{{200, 100}, {300, 400}}));
    SetField(rectangle, "Allow deformation", "true");
    EXPECT_TRUE(rectangle->GetZoomRect().m_AllowDeformation);
}

TEST_F(ZoomingRectangleTest, AZoomedSceneGivesCornersInSceneUnits)
{
    auto scene = Make<CNonWideScene2D>("Scene");
    scene->SetViewportOffset({256, 192});
    scene->SetViewportSize({512, 384});
    auto rectangle = MakeRectangle(scene, {100, 50}, {400, 300});
    EXPECT_EQ(rectangle->GetZoomRect().GetRect(), (SViewRect{{100, 50}, {500, 350}}));
    // Outside any scene the global position is taken as it is.
    auto loose = MakeRectangle(nullptr, {10, 20}, {30, 40});
    EXPECT_EQ(loose->GetZoomRect().GetRect(), (SViewRect{{10, 20}, {40, 60}}));
}

TEST_F(ZoomingRectangleTest, ItStaysUnrotated)
{
    auto rectangle = MakeRectangle(Make<CNonWideScene2D>("Scene"), {100, 50}, {400, 300});
    SetField(rectangle, "Rotation", "0.5");
    EXPECT_FLOAT_EQ(rectangle->GetGlobalRotation(), 0.0f);
    EXPECT_FLOAT_EQ(rectangle->GetRotation(), 0.0f);
}

TEST_F(ZoomingRectangleTest, TheProjectsDeformationOverrideGivesItTheScenesShape)
{
    m_Project->m_DeformationOverridden = true;
    auto rectangle = MakeRectangle(Make<CNonWideScene2D>("Scene"), {100, 100}, {800, 300});
    EXPECT_EQ(rectangle->GetZoomRect().GetRect(), (SViewRect{{300, 100}, {700, 400}}));
}

TEST_F(ZoomingRectangleTest, ASceneTakesTheRectangleAsItsZoomRectangle)
{
    auto scene = Make<CNonWideScene2D>("Scene");
    auto rectangle = MakeRectangle(scene, {100, 50}, {400, 300});
    scene->SetZoomingRectangle(rectangle, 0.0f);
    EXPECT_EQ(&scene->ResolveZoomRect(), &rectangle->GetZoomRect());
    EXPECT_EQ(scene->GetViewRect(), (SViewRect{{100, 50}, {500, 350}}));
    // Clamping and zooming now keep to it.
    scene->ZoomTo({0, 0}, 0.0f, {0.5f, 0.5f}, true);
    EXPECT_EQ(scene->GetViewRect(), (SViewRect{{100, 50}, {500, 350}}));
    // A removed rectangle no longer resolves: the scene's own rectangle is back.
    m_Map->RemoveObject(rectangle);
    EXPECT_EQ(&scene->ResolveZoomRect(), &scene->GetDefaultZoomRect());
    scene->SetZoomingRectangle(nullptr, 0.0f);
    EXPECT_EQ(scene->GetViewRect(), (SViewRect{{0, 0}, {1024, 768}}));
}

} // namespace
} // namespace Kelvo::test
