#include "effects/physics/PhysicsObject2D.h"

#include "effects/physics/PhysicsBody2D.h"

#include "core/base/Log.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

namespace {

std::shared_ptr<CDropDownList> PhysicsBodyChoices()
{
    return ClassNameChoices("CPhysicsBody2D");
}

} // namespace

KELVO_REGISTER_CLASS(CPhysicsObject2D, 0)

bool CPhysicsObject2D::DeclareClass(CClassDeclaration<CPhysicsObject2D>& c)
{
    DeclareListField(c.Type(), "PhysicsBody", reinterpret_cast<uintptr_t>(&PhysicsBodyChoices));
    return true;
}

void CPhysicsObject2D::SetBody(const std::shared_ptr<CPhysicsBody2D>& body)
{
    m_Body = body;
}

void CPhysicsObject2D::AddJoint(const std::shared_ptr<CSpringJoint2D>& joint)
{
    if (const std::shared_ptr<CPhysicsBody2D> body = m_Body.lock())
        body->AddJoint(joint);
}

void CPhysicsObject2D::AddForce(const vec2& force)
{
    if (const std::shared_ptr<CPhysicsBody2D> body = m_Body.lock())
        body->AddForce(force);
}

void CPhysicsObject2D::AddImpulse(const vec2& impulse)
{
    if (const std::shared_ptr<CPhysicsBody2D> body = m_Body.lock())
        body->AddImpulse(impulse);
}

void CPhysicsObject2D::Update(float seconds)
{
    // A NaN time counts as no time.
    if (seconds > 0.0f)
        if (const std::shared_ptr<CPhysicsBody2D> body = m_Body.lock()) {
            const std::shared_ptr<IHierarchy> map = GetHierarchy();
            body->Integrate(kStep, kRate, map ? map->GetTime() : 0.0f);
        }
    CPanel::Update(seconds);
}

void CPhysicsObject2D::OnLoad()
{
    CPanel::OnLoad();
    FindPhysicsBody();
}

void CPhysicsObject2D::FindPhysicsBody()
{
    const std::shared_ptr<CHierarchyObjectCollection> found =
        FindObjectsByNamePrefix(GetSelf(), GetTypeInfo()->FindField("PhysicsBody", ""));
    const std::vector<std::shared_ptr<CHierarchyObject>> bodies =
        found ? found->GetObjects() : std::vector<std::shared_ptr<CHierarchyObject>>{};
    if (bodies.size() > 1)
        Log("Object %s has more than one physics body! Using first one!", GetFullName().c_str());
    m_Body.reset();
    if (!bodies.empty())
        m_Body = std::dynamic_pointer_cast<CPhysicsBody2D>(bodies.front());
}

void CPhysicsObject2D::HandleDragEnd(SDragGestureEventInfo&)
{
    if (const std::shared_ptr<CPhysicsBody2D> body = m_Body.lock())
        body->MarkDirty();
}

} // namespace Kelvo
