#include "effects/physics/PhysicsInstall.h"

#include "effects/physics/PhysicsBody2D.h"
#include "effects/physics/PhysicsObject2D.h"
#include "effects/physics/SpringJoint2D.h"

#include "core/engine/creation/EngineClasses.h"

namespace Kelvo {

void InstallPhysics()
{
    AddEngineClasses({&CPhysicsObject2D::GetStaticTypeInfo, &CPhysicsBody2D::GetStaticTypeInfo,
                      &CPhysicsBodyPoint2D::GetStaticTypeInfo, &CSpringJoint2D::GetStaticTypeInfo});
}

} // namespace Kelvo
