// Stand-ins for the wavers and glimmering game objects that the effect
// actions reach by class name, a physics object with its body, an inventory
// that also exchanges items, and a fixture with them.
#pragma once

#include "effects/physics/PhysicsObject2D.h"
#include "game/map/Waver.h"
#include "logic/actions/EffectTargets.h"
#include "logic/actions/ImageActionTargets.h"
#include "tests/logic/actions/GameTargetFakes.h"

#include <string>
#include <vector>

namespace Kelvo::Test {

// The real waver, journalling what the actions ask of it and keeping the
// changes it is given as they came.
class CWaverStandIn : public CWaver
{
    KELVO_DECLARE_CLASS(CWaverStandIn, CWaver)

public:
    using CWaver::AddChange;
    void SetActive(bool active) override;
    void ClearChanges() override;
    void AddChange(const SWaverChange& change) override;

    bool m_Active = false;
    std::vector<SWaverChange> m_Changes;
};

// A game object that switches its glimmering.
class CGlimmeringObjectStandIn : public CGameObjectStandIn
{
    KELVO_DECLARE_CLASS(CGlimmeringObjectStandIn, CGameObjectStandIn)

public:
    void SetGlimmeringEnabled(bool enabled) override;

    bool m_Glimmering = true;
};

class CExchangeInventory : public CFakeInventory, public IInventoryExchange
{
public:
    // Journals "inventory:insert(Name)" and answers m_InsertResult.
    bool InsertItem(const std::shared_ptr<CHierarchyObject>& item) override;
    int32_t GetState() override { return m_State; }
    void SetCursorAnimationFlag(bool allowDrop) override { m_DropAllowed = allowDrop; }

    bool m_InsertResult = true;
    int32_t m_State = 1;
    bool m_DropAllowed = true;
};

// The game-action fixture with the exchanging inventory registered.
class EffectActionTest : public GameActionTest
{
protected:
    void SetUp() override;
    // A physics object with a point body under it, loaded.
    std::shared_ptr<CPhysicsObject2D> MakePhysicsObject(const std::string& name);
    // The one-step forces waiting on the object's body.
    static std::vector<vec2> ForcesOn(const std::shared_ptr<CPhysicsObject2D>& object);

    std::shared_ptr<CExchangeInventory> m_Exchange = std::make_shared<CExchangeInventory>();
};

} // namespace Kelvo::Test
