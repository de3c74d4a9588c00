// Stand-ins for the wavers, cloths, physics objects and
// glimmering game objects that the effect actions reach by class name, an
// inventory that also exchanges items, and a fixture with them.
#pragma once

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

// "CCloth2D"
class CClothStandIn : public CHierarchyObject, public IClothShape
{
    KELVO_DECLARE_CLASS(CClothStandIn, CHierarchyObject)

public:
    void SetPointsDescriptionRelative(const std::string& description) override { m_Description = description; }

    std::string m_Description = "original";
};

// "CPhysicsObject2D"
class CPhysicsObjectStandIn : public CHierarchyObject, public IForceReceiver
{
    KELVO_DECLARE_CLASS(CPhysicsObjectStandIn, CHierarchyObject)

public:
    void AddForce(const vec2& force) override { m_Forces.push_back(force); }

    std::vector<vec2> m_Forces;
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

    std::shared_ptr<CExchangeInventory> m_Exchange = std::make_shared<CExchangeInventory>();
};

} // namespace Kelvo::Test
