#include "core/base/MatrixMath.h"
#include "scenario/NonWideScene2D.h"
#include "tests/support/Scene2DDoubles.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

// An object with no 2D ancestor moved from a scene at the origin to one whose
// viewport is offset: the second scene's matrix becomes its parent transform.
class SceneReparentingTest : public Scene2DTest
{
protected:
    void SetUp() override
    {
        Scene2DTest::SetUp();
        m_First = Make<CNonWideScene2D>("First");
        m_Second = Make<CNonWideScene2D>("Second");
        m_First->OnLoad();
        m_Second->OnLoad();
        m_Second->SetViewportOffset({300.0f, 200.0f});
        m_Moved = Make<CHierarchyObject2D>("Moved", m_First);
        m_Moved->SetWidth(40.0f);
        m_Moved->SetHeight(30.0f);
        m_Moved->SetPosition({10.0f, 10.0f});
        Frames();
    }
    void TearDown() override
    {
        m_Map->Clear();
        Scene2DTest::TearDown();
    }

    void Frames()
    {
        for (int frame = 0; frame < 2; ++frame) {
            m_Map->Update(0.02f);
            m_Map->PrepareRender();
        }
    }
    // Where the object is drawn: the translation of its world matrix.
    vec2 DrawnCorner() const
    {
        const matrix4& world = m_Moved->GetWorldMatrix();
        return {MatrixElement(world, 12), MatrixElement(world, 13)};
    }

    std::shared_ptr<CBaseScene2D> m_First;
    std::shared_ptr<CBaseScene2D> m_Second;
    std::shared_ptr<CHierarchyObject2D> m_Moved;
};

TEST_F(SceneReparentingTest, AMovedObjectTakesTheNewScenesTransform)
{
    ASSERT_EQ(DrawnCorner(), vec2(10.0f, 10.0f));
    ASSERT_TRUE(m_Map->MoveObject(m_Moved, m_Second, false));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "right after the move" : "after frames");
        EXPECT_EQ(DrawnCorner(), vec2(-290.0f, -190.0f));
        EXPECT_EQ(m_Moved->GetGlobalPosition(), vec2(-290.0f, -190.0f));
        EXPECT_EQ(m_Moved->GetPosition(), vec2(10.0f, 10.0f));
        Frames();
    }
}

TEST_F(SceneReparentingTest, KeepingTheGlobalPositionKeepsItWhereItWasDrawnAndHit)
{
    ASSERT_TRUE(m_Map->MoveObject(m_Moved, m_Second, true));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "right after the move" : "after frames");
        EXPECT_EQ(DrawnCorner(), vec2(10.0f, 10.0f));
        EXPECT_EQ(m_Moved->GetGlobalPosition(), vec2(10.0f, 10.0f));
        EXPECT_EQ(m_Moved->GetPosition(), vec2(310.0f, 210.0f));
        EXPECT_EQ(m_Moved->TestPointInside({25.0f, 20.0f}), POINT_TEST_INSIDE);
        EXPECT_EQ(m_Moved->TestPointInside({-275.0f, -180.0f}), POINT_TEST_OUTSIDE);
        Frames();
    }
}

} // namespace
} // namespace Kelvo::test
