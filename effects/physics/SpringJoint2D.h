// A damped spring between two 2D objects. An end without an object is
// anchored at the joint's own position. The joint has no update of its own:
// the bodies at its ends read it while they integrate.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/Reference.h"

namespace Kelvo {

class CSpringJoint2D : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CSpringJoint2D, CHierarchyObject2D)

public:
    // Takes the rest length from the positions once (remembered through
    // "initialized"), then registers with the physics objects at both ends.
    void OnLoad() override;

    // From the end at "Node A" to the end at "Node B", global.
    vec2 GetSpringVector();
    // The spring and damping force along the spring.
    float ComputeForce(float inverseMass, float speed);

    std::shared_ptr<CHierarchyObject2D> GetNodeA() const { return m_NodeA.Get(); }
    std::shared_ptr<CHierarchyObject2D> GetNodeB() const { return m_NodeB.Get(); }
    float GetRestLength() const { return m_RestLength; }
    bool IsInitialized() const { return m_Initialized; }

private:
    vec2 EndPosition(const reference_ptr<CHierarchyObject2D>& node);

    float m_K = 2.0f;
    float m_B = 1.0f;
    float m_RestLength = 0.0f;
    bool m_InitRestFromPosition = true;
    reference_ptr<CHierarchyObject2D> m_NodeA;
    reference_ptr<CHierarchyObject2D> m_NodeB;
    bool m_Initialized = false;
};

} // namespace Kelvo
