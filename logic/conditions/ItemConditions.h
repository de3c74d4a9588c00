// Conditions on the player's items: where an item is, whether it is the one
// held, whether a parts item is complete, what an item box holds, and the
// held item of the second item system. The two held-item conditions are what
// makes an action count in a dry run of item use.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/conditions/Condition.h"

namespace Kelvo {

// In the inventory or in the player's hand.
class CItemInInvCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CItemInInvCondition, CCondition)

public:
    reference_ptr<CHierarchyObject> m_Item;

protected:
    bool Evaluate() override;
};

class CItemUsedUpCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CItemUsedUpCondition, CCondition)

public:
    reference_ptr<CHierarchyObject> m_Item;

protected:
    bool Evaluate() override;
};

// In its place on the map, or returned there.
class CItemOnMapCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CItemOnMapCondition, CCondition)

public:
    reference_ptr<CHierarchyObject> m_Item;

protected:
    bool Evaluate() override;
};

// The player holds this very item (not one of the same name).
class CItemPickedCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CItemPickedCondition, CCondition)

public:
    // The action's own Check has already compared the held item.
    bool MatchesProbe() override;

    reference_ptr<CHierarchyObject> m_Item;
    // Keeps the action from counting as a good item use in a dry run.
    bool m_IsBadItemCondition = false;

protected:
    bool Evaluate() override;
};

// "Target", or without one the held item, is complete.
class CItemIsCompletedCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CItemIsCompletedCondition, CCondition)

public:
    reference_ptr<CHierarchyObject> m_Target;

protected:
    bool Evaluate() override;
};

// The box holds "Item", or without one its good item.
class CItemInBoxCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CItemInBoxCondition, CCondition)

public:
    reference_ptr<CHierarchyObject> m_ItemBox;
    reference_ptr<CHierarchyObject> m_Item;

protected:
    bool Evaluate() override;
};

// The held instance of the second item system is of this very definition.
class CIsItemPickedV2Condition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsItemPickedV2Condition, CCondition)

public:
    bool MatchesProbe() override;

    reference_ptr<CHierarchyObject> m_ItemDefinition;
    bool m_NotGPA = false;

protected:
    bool Evaluate() override;
};

} // namespace Kelvo
