#include "tests/core/hierarchy/HierarchyTestSupport.h"

#include "core/base/MatrixMath.h"

#include <cmath>

namespace Kelvo::Test {
namespace {

constexpr float kPi = 3.14159265358979f;

void ExpectNear(const vec2& actual, const vec2& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class Object2DTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        HierarchyTest::SetUp();
        m_Map = NewMap();
        m_Object = Make<CTest2D>(m_Map, "Object");
    }

    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CTest2D> m_Object;
};

TEST_F(Object2DTest, AFreshObjectHasTheIdentityAndWhite)
{
    EXPECT_EQ(m_Object->GetWorldMatrix(), matrix4::Identity());
    EXPECT_EQ(m_Object->GetGlobalColor(), color(1, 1, 1, 1));
    EXPECT_EQ(m_Object->GetWidth(), 100.0f);
    EXPECT_EQ(m_Object->GetScale(), vec2(1, 1));
    EXPECT_EQ(m_Object->GetLayer(), 7);
}

TEST_F(Object2DTest, PivotAndPositionPlaceTheCorners)
{
    m_Object->SetPivot({50, 50});
    m_Object->SetPosition({100, 100});
    ExpectNear(m_Object->LocalToGlobal({0, 0}, true), {50, 50});
    ExpectNear(m_Object->LocalToGlobal({0, 0}, false), {100, 100});
    ExpectNear(m_Object->GetGlobalPosition(), {100, 100});
    const auto rect = m_Object->GetGlobalRect();
    ExpectNear(rect[0], {50, 50});
    ExpectNear(rect[3], {150, 150});
}

TEST_F(Object2DTest, RotationIsRadiansAndTurnsXOntoY)
{
    m_Object->SetRotation(kPi / 2);
    ExpectNear(m_Object->LocalToGlobalVector({1, 0}), {0, 1}, 1e-5f);
    EXPECT_NEAR(m_Object->GetGlobalRotation(), kPi / 2, 1e-6f);
}

TEST_F(Object2DTest, ConversionsRoundTrip)
{
    m_Object->SetPivot({10, 20});
    m_Object->SetPosition({30, -5});
    m_Object->SetScale({2, 0.5f});
    m_Object->SetRotation(0.7f);
    auto child = Make<CTest2D>(m_Map, "Child", m_Object);
    child->SetPosition({3, 4});
    child->SetRotation(-0.3f);
    for (bool corner : {true, false}) {
        for (const vec2& v : {vec2(0, 0), vec2(12.5f, -7), vec2(100, 100)}) {
            ExpectNear(child->GlobalToLocal(child->LocalToGlobal(v, corner), corner), v);
            ExpectNear(child->GlobalToParent(child->ParentToGlobal(v, corner), corner), v);
        }
    }
    ExpectNear(child->GlobalToLocalVector(child->LocalToGlobalVector({5, 1})), {5, 1});
    ExpectNear(child->GlobalToParentVector(child->ParentToGlobalVector({5, 1})), {5, 1});
}

TEST_F(Object2DTest, ASingularMatrixGivesZeroConversions)
{
    m_Object->SetScale({0, 1});
    m_Object->SetPivot({5, 5});
    EXPECT_EQ(MatrixInverse(m_Object->GetWorldMatrix()), matrix4{{{0}}});
    EXPECT_EQ(m_Object->GlobalToLocalVector({3, 4}), vec2(0, 0));
    EXPECT_EQ(m_Object->GlobalToLocal({3, 4}, true), vec2(0, 0));
    EXPECT_EQ(m_Object->GlobalToLocal({3, 4}, false), vec2(-5, -5));
    const float width = m_Object->GetWidth();
    m_Object->ResizeByHandle({10, 10}, 4);
    EXPECT_EQ(m_Object->GetWidth(), width);
}

TEST_F(Object2DTest, AChildSitsOnItsParentsPivot)
{
    m_Object->SetPivot({50, 50});
    m_Object->SetPosition({100, 100});
    auto child = Make<CTest2D>(m_Map, "Child", m_Object);
    ExpectNear(child->GetGlobalPosition(), {100, 100});
    ExpectNear(child->LocalToGlobal({0, 0}, true), {100, 100});
    m_Object->MoveBy({10, 0});
    ExpectNear(child->GetGlobalPosition(), {110, 100});
}

TEST_F(Object2DTest, TheNearest2DAncestorWinsOverAnEnclosingScene)
{
    auto scene = Make<CTestScene>(m_Map, "Scene");
    scene->SetPosition({1000, 0});
    auto inScene = Make<CTest2D>(m_Map, "InScene", scene);
    ExpectNear(inScene->GetGlobalPosition(), {1000, 0});

    auto plainParent = Make<CTestNode>(m_Map, "Plain", inScene);
    auto grand = Make<CTest2D>(m_Map, "Grand", plainParent);
    grand->SetPosition({5, 0});
    EXPECT_EQ(grand->FindParent2D(), inScene);
    ExpectNear(grand->GetGlobalPosition(), {1005, 0});
}

TEST_F(Object2DTest, EqualValuesNotifyNothing)
{
    m_Object->SetPosition({0, 0});
    m_Object->SetWidth(100);
    m_Object->SetColor(color());
    EXPECT_TRUE(m_Object->m_Changed.empty());
    m_Object->SetPosition({1, 0});
    m_Object->SetAlpha(0.5f);
    m_Object->SetForceColor(true);
    EXPECT_EQ(m_Object->m_Changed, (std::vector<std::string>{"Position", "Color", "Force Color"}));
}

TEST_F(Object2DTest, SettingAnEqualPositionStillMarksTheCaches)
{
    auto child = Make<CTest2D>(m_Map, "Child", m_Object);
    EXPECT_EQ(child->GetGlobalPosition(), vec2(0, 0));
    // Move the parent as a load would: only marking brings the child up to date.
    m_Object->LoadPosition({7, 0});
    EXPECT_EQ(child->GetGlobalPosition(), vec2(0, 0));
    m_Object->SetPosition({7, 0});
    EXPECT_TRUE(m_Object->m_Changed.empty());
    ExpectNear(child->GetGlobalPosition(), {7, 0});
}

TEST_F(Object2DTest, ColourReachesChildrenOnlyWithForceColor)
{
    auto child = Make<CTest2D>(m_Map, "Child", m_Object);
    child->SetAlpha(0.5f);
    m_Object->SetAlpha(0.5f);
    EXPECT_EQ(m_Object->GetGlobalColor().a, 0.5f);
    EXPECT_EQ(child->GetGlobalColor().a, 0.5f);
    m_Object->SetForceColor(true);
    EXPECT_EQ(child->GetGlobalColor().a, 0.25f);
    m_Object->SetForceColor(false);
    EXPECT_EQ(child->GetGlobalColor().a, 0.5f);
}

TEST_F(Object2DTest, PivotChangesMoveThePositionSoTheDrawingStays)
{
    m_Object->SetPivot({10, 0});
    EXPECT_EQ(m_Object->GetPosition(), vec2(10, 0));
    ExpectNear(m_Object->LocalToGlobal({0, 0}, true), {0, 0});

    // A loaded pivot is not compensated: later changes count from it.
    m_Object->LoadPivot({30, 0});
    m_Object->OnLoad();
    m_Object->SetPivot({40, 0});
    EXPECT_EQ(m_Object->GetPosition(), vec2(20, 0));
}

TEST_F(Object2DTest, PivotInCenterKeepsThePivotCentred)
{
    m_Object->SetPivot({50, 50});
    const vec2 before = m_Object->GetPosition();
    m_Object->SetPivotInCenter(true);
    m_Object->SetWidth(200);
    EXPECT_EQ(m_Object->GetPivot(), vec2(100, 50));
    EXPECT_EQ(m_Object->GetPosition(), before + vec2(50, 0));
    ExpectNear(m_Object->LocalToGlobal({0, 0}, true), {0, 0});

    // Setting the pivot moves the object instead; the pivot stays centred.
    m_Object->SetPivot({110, 50});
    EXPECT_EQ(m_Object->GetPivot(), vec2(100, 50));
    EXPECT_EQ(m_Object->GetPosition(), before + vec2(60, 0));
    m_Object->MovePivotByGlobal({5, 0});
    EXPECT_EQ(m_Object->GetPosition(), before + vec2(65, 0));
}

TEST_F(Object2DTest, ResizeByHandle)
{
    struct SCase
    {
        int handle;
        vec2 offset;
        vec2 size;
        vec2 moved;
    };
    const SCase cases[] = {
        {0, {10, 10}, {90, 90}, {10, 10}},
        {4, {10, 10}, {110, 110}, {0, 0}},
        {1, {10, 10}, {90, 100}, {10, 0}},
        {7, {10, -10}, {100, 110}, {0, -10}},
        {8, {10, 10}, {100, 100}, {0, 0}},
        {0, {150, 0}, {0, 100}, {150, 0}},
    };
    for (const SCase& c : cases) {
        auto object = Make<CTest2D>(m_Map, "Resized");
        object->ResizeByHandle(c.offset, c.handle);
        EXPECT_EQ(vec2(object->GetWidth(), object->GetHeight()), c.size) << "handle " << c.handle;
        ExpectNear(object->GetPosition(), c.moved);
        m_Map->RemoveObject(object);
    }
}

TEST_F(Object2DTest, MoversAndGlobalSetters)
{
    auto child = Make<CTest2D>(m_Map, "Child", m_Object);
    m_Object->SetScale({2, 2});
    m_Object->SetRotation(0.5f);
    child->SetGlobalPosition({40, 30});
    ExpectNear(child->GetGlobalPosition(), {40, 30});
    child->SetGlobalRotation(1.0f);
    EXPECT_NEAR(child->GetGlobalRotation(), 1.0f, 1e-6f);
    EXPECT_NEAR(child->GetRotation(), 0.5f, 1e-6f);
    child->RotateBy(0.25f);
    EXPECT_NEAR(child->GetGlobalRotation(), 1.25f, 1e-6f);
}

} // namespace
} // namespace Kelvo::Test
