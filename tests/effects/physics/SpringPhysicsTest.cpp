// The spring simulation: one fixed step per update, kicks that act once,
// lasting forces, damped springs read from both ends, sleeping bodies, and
// how bodies, objects and joints find each other when a map loads.
#include "effects/physics/PhysicsBody2D.h"
#include "effects/physics/PhysicsObject2D.h"
#include "effects/physics/SpringJoint2D.h"

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace Kelvo::Test {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class SpringPhysicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
    }
    void TearDown() override
    {
        m_Map->Clear();
        SetMeskInstance(nullptr);
    }

    // A physics object at the position with a point body named after the
    // field, both loaded as a map loads them: the body first.
    std::shared_ptr<CPhysicsObject2D> MakeObject(const std::string& name, const vec2& position)
    {
        auto object = std::dynamic_pointer_cast<CPhysicsObject2D>(
            m_Map->CreateObject(name, CPhysicsObject2D::GetStaticTypeInfo(), nullptr));
        object->SetPosition(position);
        auto body = std::dynamic_pointer_cast<CPhysicsBodyPoint2D>(
            m_Map->CreateObject("PhysicsBody_point", CPhysicsBodyPoint2D::GetStaticTypeInfo(), object));
        body->OnLoad();
        object->OnLoad();
        return object;
    }
    static std::shared_ptr<CPhysicsBodyPoint2D> BodyOf(const std::shared_ptr<CPhysicsObject2D>& object)
    {
        return std::dynamic_pointer_cast<CPhysicsBodyPoint2D>(object->GetBody());
    }
    std::shared_ptr<CSpringJoint2D> MakeJoint(const std::shared_ptr<CHierarchyObject>& a,
                                              const std::shared_ptr<CHierarchyObject>& b, float k, float damping)
    {
        auto joint = std::dynamic_pointer_cast<CSpringJoint2D>(
            m_Map->CreateObject("Spring", CSpringJoint2D::GetStaticTypeInfo(), nullptr));
        if (a)
            joint->FindProperty("Node A", "")->SetId(a->GetGUID());
        if (b)
            joint->FindProperty("Node B", "")->SetId(b->GetGUID());
        joint->FindProperty("k", "")->SetFloat(k);
        joint->FindProperty("b", "")->SetFloat(damping);
        joint->OnLoad();
        return joint;
    }
    // The way a map file sets a field: without telling the object.
    static void LoadField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                          const std::string& text)
    {
        ASSERT_TRUE(object->GetTypeInfo()->FindField(name, "")->LoadFromText(object.get(), text, 0)) << name;
    }

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

TEST_F(SpringPhysicsTest, AnUpdateStepsOnceOnlyWhenTimePassed)
{
    auto object = MakeObject("Piece", {10.0f, 20.0f});
    auto body = BodyOf(object);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetOwner(), object);
    object->AddForce({60.0f, 0.0f});
    for (const float none : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        object->Update(none);
    EXPECT_EQ(body->GetVelocity(), vec2(0.0f, 0.0f));
    EXPECT_EQ(body->GetForces().size(), 1u);
    // Half a second still advances 1/60 s.
    object->Update(0.5f);
    EXPECT_NEAR(body->GetVelocity().x, 1.0f, 1e-5f);
    EXPECT_TRUE(body->GetForces().empty());
}

TEST_F(SpringPhysicsTest, AVelocityWithNothingActingMovesNothingAndStaysAwake)
{
    auto object = MakeObject("Piece", {10.0f, 20.0f});
    auto body = BodyOf(object);
    body->FindProperty("Velocity", "")->SetVec2({30.0f, 0.0f});
    for (int i = 0; i < 3; ++i)
        object->Update(kStep);
    EXPECT_EQ(object->GetGlobalPosition(), vec2(10.0f, 20.0f));
    EXPECT_EQ(body->GetVelocity(), vec2(30.0f, 0.0f));
    EXPECT_TRUE(body->IsAwake());
}

TEST_F(SpringPhysicsTest, AKickActsInItsStepOnlyAndMovesByTheVelocityBeforeIt)
{
    auto object = MakeObject("Piece", {10.0f, 20.0f});
    auto body = BodyOf(object);
    object->AddForce({60.0f, 0.0f});
    object->Update(kStep);
    EXPECT_NEAR(body->GetVelocity().x, 1.0f, 1e-5f);
    EXPECT_EQ(object->GetGlobalPosition(), vec2(10.0f, 20.0f));
    // Nothing pushes any more: the body coasts nowhere but keeps its speed.
    for (int i = 0; i < 3; ++i)
        object->Update(kStep);
    EXPECT_EQ(object->GetGlobalPosition(), vec2(10.0f, 20.0f));
    EXPECT_NEAR(body->GetVelocity().x, 1.0f, 1e-5f);
    EXPECT_TRUE(body->IsAwake());
}

TEST_F(SpringPhysicsTest, ALastingForceAcceleratesEveryStepAndKeepsTheBodyAwake)
{
    auto object = MakeObject("Piece", {0.0f, 0.0f});
    auto body = BodyOf(object);
    object->AddImpulse({0.0f, 2000.0f});
    float expectedY = 0.0f;
    float expectedSpeed = 0.0f;
    for (int step = 1; step <= 4; ++step) {
        object->Update(kStep);
        expectedY += expectedSpeed * kStep;
        expectedSpeed += 2000.0f * kStep;
        EXPECT_NEAR(body->GetVelocity().y, expectedSpeed, 1e-2f) << step;
        EXPECT_NEAR(object->GetGlobalPosition().y, expectedY, 1e-2f) << step;
        EXPECT_TRUE(body->IsAwake());
    }
    EXPECT_EQ(body->GetImpulses().size(), 1u);
}

TEST_F(SpringPhysicsTest, ABodySleepsOnceItStopsAndAKickWakesIt)
{
    auto object = MakeObject("Piece", {0.0f, 0.0f});
    auto body = BodyOf(object);
    EXPECT_TRUE(body->IsAwake());
    object->Update(kStep);
    EXPECT_FALSE(body->IsAwake());
    // Asleep, even a set velocity does not move it.
    body->SetVelocity({600.0f, 0.0f});
    object->Update(kStep);
    EXPECT_EQ(object->GetGlobalPosition(), vec2(0.0f, 0.0f));
    // A lasting force of nothing wakes it, and it moves by its velocity.
    object->AddImpulse({0.0f, 0.0f});
    object->Update(kStep);
    EXPECT_NEAR(object->GetGlobalPosition().x, 10.0f, 1e-4f);
}

TEST_F(SpringPhysicsTest, ADraggedObjectWakesAtTheDropWithoutTheFinalMove)
{
    auto object = MakeObject("Piece", {5.0f, 5.0f});
    auto body = BodyOf(object);
    object->Update(kStep);
    ASSERT_FALSE(body->IsAwake());
    SDragGestureEventInfo drop;
    drop.position = {300.0f, 300.0f};
    object->HandleDragEnd(drop);
    EXPECT_TRUE(body->IsAwake());
    EXPECT_EQ(object->GetGlobalPosition(), vec2(5.0f, 5.0f));
}

TEST_F(SpringPhysicsTest, ASpringWhoseEndsCoincideMovesNothing)
{
    auto object = MakeObject("Piece", {40.0f, 40.0f});
    auto anchor = MakeObject("Anchor", {40.0f, 40.0f});
    MakeJoint(object, anchor, 2.0f, 1.0f);
    BodyOf(object)->SetVelocity({0.0f, 30.0f});
    object->Update(kStep);
    EXPECT_EQ(object->GetGlobalPosition(), vec2(40.0f, 40.0f));
}

TEST_F(SpringPhysicsTest, EachEndMovesAlongTheSpringAsSeenFromIt)
{
    // A velocity pointing from A to B; no spring force, no damping.
    const struct
    {
        bool ownerIsB;
        float expectedX;
    } cases[] = {
        {true, 100.0f - 10.0f * kStep},
        {false, 0.0f + 10.0f * kStep},
    };
    for (const auto& c : cases) {
        auto owner = MakeObject("Owner", {c.ownerIsB ? 100.0f : 0.0f, 0.0f});
        auto other = MakeObject("Other", {c.ownerIsB ? 0.0f : 100.0f, 0.0f});
        if (c.ownerIsB)
            MakeJoint(other, owner, 0.0f, 0.0f);
        else
            MakeJoint(owner, other, 0.0f, 0.0f);
        BodyOf(owner)->SetVelocity({10.0f, 0.0f});
        owner->Update(kStep);
        EXPECT_NEAR(owner->GetGlobalPosition().x, c.expectedX, 1e-4f) << c.ownerIsB;
        m_Map->Clear();
        m_Map = CHierarchy::Create(false);
    }
}

TEST_F(SpringPhysicsTest, AStretchedSpringPullsBackAndDamps)
{
    auto object = MakeObject("Piece", {0.0f, 0.0f});
    auto joint = MakeJoint(object, nullptr, 2.0f, 1.0f);
    // The anchor end sits at the joint; the rest length came from the load.
    EXPECT_TRUE(joint->IsInitialized());
    object->SetGlobalPosition({50.0f, 0.0f});
    BodyOf(object)->SetVelocity({6.0f, 0.0f});
    object->Update(kStep);
    // Spring from A (the object, at 50) to the joint at 0: direction -x,
    // speed along it -6, force (50 - 0) * (2 * -1) - 1 * -6 = -94.
    EXPECT_NEAR(object->GetGlobalPosition().x, 50.0f + 6.0f * kStep, 1e-4f);
    EXPECT_NEAR(BodyOf(object)->GetVelocity().x, 6.0f + 94.0f * kStep, 1e-3f);
}

TEST_F(SpringPhysicsTest, TheRestLengthIsTakenAtTheFirstLoadOnly)
{
    auto a = MakeObject("A", {0.0f, 0.0f});
    auto b = MakeObject("B", {30.0f, 40.0f});
    auto joint = MakeJoint(a, b, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(joint->GetRestLength(), 50.0f);
    b->SetGlobalPosition({60.0f, 80.0f});
    joint->OnLoad();
    EXPECT_FLOAT_EQ(joint->GetRestLength(), 50.0f);
    // Both ends registered with their bodies, again at each load.
    EXPECT_EQ(BodyOf(a)->GetJointCount(), 2u);
    EXPECT_EQ(BodyOf(b)->GetJointCount(), 2u);
}

TEST_F(SpringPhysicsTest, AJointWithoutEndsTakesNoRestLengthUntilItHasOne)
{
    auto joint = MakeJoint(nullptr, nullptr, 2.0f, 1.0f);
    EXPECT_FALSE(joint->IsInitialized());
    EXPECT_EQ(joint->GetSpringVector(), vec2(0.0f, 0.0f));
    auto a = MakeObject("A", {0.0f, 0.0f});
    auto b = MakeObject("B", {0.0f, 20.0f});
    joint->FindProperty("Node A", "")->SetId(a->GetGUID());
    joint->FindProperty("Node B", "")->SetId(b->GetGUID());
    joint->OnLoad();
    EXPECT_TRUE(joint->IsInitialized());
    EXPECT_FLOAT_EQ(joint->GetRestLength(), 20.0f);
}

TEST_F(SpringPhysicsTest, ALoadedMassCountsOnlyOnceSetThroughItsProperty)
{
    auto object = MakeObject("Piece", {0.0f, 0.0f});
    auto body = BodyOf(object);
    LoadField(body, "Mass", "4");
    object->AddForce({60.0f, 0.0f});
    object->Update(kStep);
    EXPECT_NEAR(body->GetVelocity().x, 1.0f, 1e-5f);

    body->FindProperty("Mass", "")->SetFloat(2.0f);
    object->AddForce({60.0f, 0.0f});
    object->Update(kStep);
    EXPECT_NEAR(body->GetVelocity().x, 1.5f, 1e-5f);
}

TEST_F(SpringPhysicsTest, NoMassMakesAnImmovableBodyInsteadOfInfinities)
{
    auto object = MakeObject("Piece", {0.0f, 0.0f});
    auto body = BodyOf(object);
    for (const float mass : {0.0f, -2.0f}) {
        body->FindProperty("Mass", "")->SetFloat(mass);
        EXPECT_EQ(body->GetInverseMass(), 0.0f);
    }
    object->AddForce({60.0f, 0.0f});
    object->Update(kStep);
    EXPECT_EQ(body->GetVelocity(), vec2(0.0f, 0.0f));
    EXPECT_TRUE(std::isfinite(object->GetGlobalPosition().x));
}

TEST_F(SpringPhysicsTest, ABodyFindsItsOwnerThroughTheGroupOrDirectly)
{
    // Under the "PhysicsBody" group child: the object above the group.
    auto grouped = std::dynamic_pointer_cast<CPhysicsObject2D>(
        m_Map->CreateObject("Grouped", CPhysicsObject2D::GetStaticTypeInfo(), nullptr));
    auto group = m_Map->CreateObject("PhysicsBody", CHierarchyObject::GetStaticTypeInfo(), grouped);
    auto first = std::dynamic_pointer_cast<CPhysicsBody2D>(
        m_Map->CreateObject("First", CPhysicsBodyPoint2D::GetStaticTypeInfo(), group));
    auto second = std::dynamic_pointer_cast<CPhysicsBody2D>(
        m_Map->CreateObject("Second", CPhysicsBodyPoint2D::GetStaticTypeInfo(), group));
    first->OnLoad();
    second->OnLoad();
    EXPECT_EQ(first->GetOwner(), grouped);
    // More than one body: the object's own search keeps the first.
    grouped->OnLoad();
    EXPECT_EQ(grouped->GetBody(), first);

    // Under a plain 2D object: that object is moved, but nothing steps it.
    auto plain = m_Map->CreateObject("Plain", CHierarchyObject2D::GetStaticTypeInfo(), nullptr);
    auto loose = std::dynamic_pointer_cast<CPhysicsBody2D>(
        m_Map->CreateObject("PhysicsBody_x", CPhysicsBodyPoint2D::GetStaticTypeInfo(), plain));
    loose->OnLoad();
    EXPECT_EQ(loose->GetOwner(), plain);
}

TEST_F(SpringPhysicsTest, BodiesInMapsForTheToolsStayAsleep)
{
    m_Map->Clear();
    m_Map = CHierarchy::Create(true);
    auto object = MakeObject("Piece", {0.0f, 0.0f});
    EXPECT_FALSE(BodyOf(object)->IsAwake());
}

} // namespace
} // namespace Kelvo::Test
