#include "effects/physics/PhysicsBody2D.h"

#include "effects/physics/PhysicsObject2D.h"
#include "effects/physics/PointMotion.h"
#include "effects/physics/SpringJoint2D.h"

#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CPhysicsBody2D, 0)

bool CPhysicsBody2D::DeclareClass(CClassDeclaration<CPhysicsBody2D>&)
{
    return true;
}

void CPhysicsBody2D::Integrate(float, float, float) {}

void CPhysicsBody2D::AddJoint(const std::shared_ptr<CSpringJoint2D>& joint)
{
    m_Joints.push_back(joint);
}

void CPhysicsBody2D::MarkDirty()
{
    m_Awake = true;
}

void CPhysicsBody2D::AddForce(const vec2& force)
{
    m_Forces.push_back(force);
    MarkDirty();
}

void CPhysicsBody2D::AddImpulse(const vec2& impulse)
{
    m_Impulses.push_back(impulse);
    MarkDirty();
}

void CPhysicsBody2D::OnLoad()
{
    CHierarchyObject::OnLoad();
    const std::shared_ptr<CHierarchyObject> parent = GetParent();
    std::shared_ptr<CHierarchyObject2D> owner;
    if (parent)
        if (const std::shared_ptr<CHierarchyObject> grandparent = parent->GetParent())
            owner = std::dynamic_pointer_cast<CHierarchyObject2D>(grandparent);
    // A body inside the "PhysicsBody" group moves the object above the
    // group; one directly under an object moves that object.
    if (!std::dynamic_pointer_cast<CPhysicsObject2D>(owner) && parent)
        owner = std::dynamic_pointer_cast<CHierarchyObject2D>(parent);
    m_Owner = owner;
    if (const auto object = std::dynamic_pointer_cast<CPhysicsObject2D>(owner))
        object->SetBody(SelfAs<CPhysicsBody2D>());
    const std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || !map->IsEditorHierarchy())
        MarkDirty();
}

KELVO_REGISTER_CLASS(CPhysicsBodyPoint2D, 0)

bool CPhysicsBodyPoint2D::DeclareClass(CClassDeclaration<CPhysicsBodyPoint2D>& c)
{
    using C = CPhysicsBodyPoint2D;
    c.Field<&C::m_Mass>("Mass").Describe("Mass of the object");
    c.Field<&C::m_Velocity>("Velocity").Describe("Current velocity of the object").Flags(FIELD_FLAG_MARKED);
    return true;
}

void CPhysicsBodyPoint2D::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPhysicsBody2D::OnPropertyChanged(field);
    // No mass (or a negative one) is taken as an immovable body: forces stop
    // accelerating it and springs only damp it, rather than an infinite
    // inverse mass poisoning the positions.
    if (IsField<&ThisClass::m_Mass>(field))
        m_InverseMass = m_Mass > 0.0f ? 1.0f / m_Mass : 0.0f;
}

void CPhysicsBodyPoint2D::Integrate(float step, float, float)
{
    const std::shared_ptr<CHierarchyObject2D> owner = m_Owner.lock();
    if (!m_Awake || !owner)
        return;
    vec2 velocity = m_Velocity;
    for (const std::weak_ptr<CSpringJoint2D>& entry : m_Joints) {
        const std::shared_ptr<CSpringJoint2D> joint = entry.lock();
        if (!joint)
            continue;
        vec2 direction = UnitVector(joint->GetSpringVector());
        const float speed = DotProduct(direction, velocity);
        const float force = joint->ComputeForce(m_InverseMass, speed);
        // Seen from the B end the spring points the other way.
        if (const std::shared_ptr<CHierarchyObject2D> nodeB = joint->GetNodeB())
            if (nodeB->GetGUID() == owner->GetGUID())
                direction = direction * -1.0f;
        owner->SetGlobalPosition(owner->GetGlobalPosition() + direction * (speed * step));
        velocity = velocity + direction * (force * step);
    }
    vec2 sum;
    for (const vec2& force : m_Forces)
        sum = sum + force;
    for (const vec2& impulse : m_Impulses)
        sum = sum + impulse;
    // Without anything pushing, only the springs move the owner.
    if (!m_Forces.empty() || !m_Impulses.empty()) {
        vec2 position = owner->GetGlobalPosition();
        EulerStep(sum * m_InverseMass, step, position, velocity);
        owner->SetGlobalPosition(position);
    }
    m_Forces.clear();
    m_Velocity = velocity;
    if (LengthSquared(velocity) < 0.000001f)
        m_Awake = false;
}

} // namespace Kelvo
