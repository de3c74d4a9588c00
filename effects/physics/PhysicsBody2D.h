// Bodies of the spring simulation. A body lives in the map under the 2D
// object it moves (its owner) and integrates itself, alone, whenever its
// physics object is updated; there is no world and no solver.
#pragma once

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyObject.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CHierarchyObject2D;
class CSpringJoint2D;

class CPhysicsBody2D : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CPhysicsBody2D, CHierarchyObject)

public:
    // Advances the body by one step of the given length; rate and time are
    // for kinds of body that need them. Nothing in the abstract body.
    virtual void Integrate(float step, float rate, float time);
    // Neither checks for duplicates nor wakes the body.
    virtual void AddJoint(const std::shared_ptr<CSpringJoint2D>& joint);
    virtual void MarkDirty();
    // Acts during the next step only.
    virtual void AddForce(const vec2& force);
    // Acts during every later step: the list is never emptied.
    virtual void AddImpulse(const vec2& impulse);

    // The grandparent when that is a physics object, else the parent, is the
    // owner; the body then wakes unless the map is for the tools.
    void OnLoad() override;

    bool IsAwake() const { return m_Awake; }
    std::shared_ptr<CHierarchyObject2D> GetOwner() const { return m_Owner.lock(); }
    void SetOwner(const std::shared_ptr<CHierarchyObject2D>& owner) { m_Owner = owner; }
    const std::vector<vec2>& GetForces() const { return m_Forces; }
    const std::vector<vec2>& GetImpulses() const { return m_Impulses; }
    size_t GetJointCount() const { return m_Joints.size(); }

protected:
    std::weak_ptr<CHierarchyObject2D> m_Owner;
    std::vector<std::weak_ptr<CSpringJoint2D>> m_Joints;
    bool m_Awake = false;
    std::vector<vec2> m_Forces;
    std::vector<vec2> m_Impulses;
};

// A point mass with a velocity, the one concrete body.
class CPhysicsBodyPoint2D : public CPhysicsBody2D
{
    KELVO_DECLARE_CLASS(CPhysicsBodyPoint2D, CPhysicsBody2D)

public:
    // Only "Mass" set through its property changes the inverse mass; a
    // loaded "Mass" is not seen until then.
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    // Springs first, each moving the owner along itself; then the forces
    // and impulses move it freely. Sleeps once it has (almost) stopped.
    void Integrate(float step, float rate, float time) override;

    float GetMass() const { return m_Mass; }
    float GetInverseMass() const { return m_InverseMass; }
    const vec2& GetVelocity() const { return m_Velocity; }
    void SetVelocity(const vec2& velocity) { m_Velocity = velocity; }

private:
    float m_Mass = 1.0f;
    vec2 m_Velocity;
    float m_InverseMass = 1.0f;
};

} // namespace Kelvo
