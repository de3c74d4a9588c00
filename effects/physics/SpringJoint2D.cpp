#include "effects/physics/SpringJoint2D.h"

#include "effects/physics/PhysicsObject2D.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CSpringJoint2D, 0)

bool CSpringJoint2D::DeclareClass(CClassDeclaration<CSpringJoint2D>& c)
{
    using C = CSpringJoint2D;
    c.Field<&C::m_K>("k").Describe("Spring constant");
    c.Field<&C::m_B>("b").Describe("Spring dumping factor");
    c.Field<&C::m_RestLength>("x0").Describe("Spring resting length");
    c.Field<&C::m_InitRestFromPosition>("Init rest from position")
        .Describe("Tells to init spring rest distance from initial positions");
    c.Field<&C::m_NodeA>("Node A").Describe("Object at the one end of the spring");
    c.Field<&C::m_NodeB>("Node B").Describe("Object at the secont end of the spring");
    c.Field<&C::m_Initialized>("initialized").Flags(FIELD_FLAG_MARKED);
    return true;
}

vec2 CSpringJoint2D::EndPosition(const reference_ptr<CHierarchyObject2D>& node)
{
    if (const std::shared_ptr<CHierarchyObject2D> object = node.Get())
        return object->GetGlobalPosition();
    return GetGlobalPosition();
}

vec2 CSpringJoint2D::GetSpringVector()
{
    if (!m_NodeA.Get() && !m_NodeB.Get())
        return {};
    return EndPosition(m_NodeB) - EndPosition(m_NodeA);
}

float CSpringJoint2D::ComputeForce(float inverseMass, float speed)
{
    const float length = GetSpringVector().Length();
    return (length - m_RestLength) * (m_K * -inverseMass) - m_B * speed;
}

void CSpringJoint2D::OnLoad()
{
    CHierarchyObject2D::OnLoad();
    const std::shared_ptr<IHierarchy> map = GetHierarchy();
    const bool forTools = map && map->IsEditorHierarchy();
    if (!forTools && !m_Initialized) {
        const bool anyEnd = m_NodeA.Get() || m_NodeB.Get();
        if (m_InitRestFromPosition && anyEnd)
            m_RestLength = vec2::Distance(EndPosition(m_NodeA), EndPosition(m_NodeB));
        // Through the property, so the change is told like an edit; a joint
        // loaded again keeps its stored rest length. A joint with no end to
        // measure took nothing and stays free to take it at a later load (a
        // copy of it then equals its source).
        if (!m_InitRestFromPosition || anyEnd)
            if (const std::shared_ptr<IProperty> initialized = FindProperty("initialized", ""))
                initialized->SetBool(true);
    }
    for (const reference_ptr<CHierarchyObject2D>* node : {&m_NodeA, &m_NodeB})
        if (const auto object = std::dynamic_pointer_cast<CPhysicsObject2D>(node->Get()))
            object->AddJoint(SelfAs<CSpringJoint2D>());
}

} // namespace Kelvo
