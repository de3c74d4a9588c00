#include "tests/logic/actions/EffectTargetFakes.h"

#include "core/engine/creation/EngineClasses.h"
#include "effects/physics/PhysicsBody2D.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "tests/support/StandInClass.h"

#include <utility>

namespace Kelvo::Test {

KELVO_PLAIN_STAND_IN(CWaverStandIn, "CWaverStandIn")
KELVO_PLAIN_STAND_IN(CGlimmeringObjectStandIn, "CGlimmeringObjectStandIn")

namespace {

std::string Flag(bool value)
{
    return value ? "true" : "false";
}

void EnsureEffectTargetClasses()
{
    const std::pair<const char*, TypeRecordAccessor> standIns[] = {
        {"CWaverStandIn", &CWaverStandIn::GetStaticTypeInfo},
        {"CGlimmeringObjectStandIn", &CGlimmeringObjectStandIn::GetStaticTypeInfo},
    };
    for (const auto& [name, accessor] : standIns)
        if (!FindClassByName(name))
            accessor();
    CollectTypes();
}

} // namespace

void CWaverStandIn::SetActive(bool active)
{
    Journal().push_back(GetName() + ":active(" + Flag(active) + ")");
    m_Active = active;
}

void CWaverStandIn::ClearChanges()
{
    Journal().push_back(GetName() + ":clear");
    m_Changes.clear();
}

void CWaverStandIn::AddChange(const SWaverChange& change)
{
    Journal().push_back(GetName() + ":add(" + std::to_string(change.m_Mask) + ")");
    m_Changes.push_back(change);
}

void CGlimmeringObjectStandIn::SetGlimmeringEnabled(bool enabled)
{
    Journal().push_back(GetName() + ":glimmer(" + Flag(enabled) + ")");
    m_Glimmering = enabled;
}

bool CExchangeInventory::InsertItem(const std::shared_ptr<CHierarchyObject>& item)
{
    Journal().push_back("inventory:insert(" + (item ? item->GetName() : std::string("none")) + ")");
    return m_InsertResult;
}

std::shared_ptr<CPhysicsObject2D> EffectActionTest::MakePhysicsObject(const std::string& name)
{
    auto object = Make<CPhysicsObject2D>(name);
    Make<CPhysicsBodyPoint2D>("PhysicsBody_point", object)->OnLoad();
    object->OnLoad();
    return object;
}

std::vector<vec2> EffectActionTest::ForcesOn(const std::shared_ptr<CPhysicsObject2D>& object)
{
    const std::shared_ptr<CPhysicsBody2D> body = object ? object->GetBody() : nullptr;
    return body ? body->GetForces() : std::vector<vec2>{};
}

void EffectActionTest::SetUp()
{
    GameActionTest::SetUp();
    EnsureEffectTargetClasses();
    SetPlayerInventory(m_Exchange);
}

} // namespace Kelvo::Test
