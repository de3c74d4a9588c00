#include "logic/conditions/ItemConditions.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/ItemTargets.h"
#include "logic/conditions/ConditionTargets.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemInInvCondition, 0)
KELVO_REGISTER_CLASS(CItemUsedUpCondition, 0)
KELVO_REGISTER_CLASS(CItemOnMapCondition, 0)
KELVO_REGISTER_CLASS(CItemPickedCondition, 0)
KELVO_REGISTER_CLASS(CItemIsCompletedCondition, 0)
KELVO_REGISTER_CLASS(CItemInBoxCondition, 0)
KELVO_REGISTER_CLASS(CIsItemPickedV2Condition, 0)

namespace {

const char* const kItemClass = "CItem";
const char* const kItemDescription = "An Item object to be checked by this condition.";

enum EItemObjectState : int32_t
{
    ITEM_ON_MAP = 0,
    ITEM_IN_INVENTORY = 1,
    ITEM_HELD = 2,
    ITEM_USED_UP = -1,
};

std::shared_ptr<IPickableItem> AsItem(const std::shared_ptr<CHierarchyObject>& object)
{
    return TargetAs<IPickableItem>(object, kItemClass);
}

// The item's "Object state" put to the test; the reversal flag (fails both
// ways) without the item.
template <class Test>
bool TestItemState(const CCondition& condition, const reference_ptr<CHierarchyObject>& item, Test test)
{
    std::shared_ptr<IPickableItem> resolved = AsItem(item.Get());
    if (!resolved)
        return condition.IsReversed();
    return test(resolved->GetObjectState());
}

} // namespace

bool CItemInInvCondition::DeclareClass(CClassDeclaration<CItemInInvCondition>& c)
{
    c.Field<&CItemInInvCondition::m_Item>("Item").Describe(kItemDescription);
    return true;
}

bool CItemInInvCondition::Evaluate()
{
    return TestItemState(*this, m_Item,
                         [](int32_t state) { return state == ITEM_IN_INVENTORY || state == ITEM_HELD; });
}

bool CItemUsedUpCondition::DeclareClass(CClassDeclaration<CItemUsedUpCondition>& c)
{
    c.Field<&CItemUsedUpCondition::m_Item>("Item").Describe(kItemDescription);
    return true;
}

bool CItemUsedUpCondition::Evaluate()
{
    return TestItemState(*this, m_Item, [](int32_t state) { return state == ITEM_USED_UP; });
}

bool CItemOnMapCondition::DeclareClass(CClassDeclaration<CItemOnMapCondition>& c)
{
    c.Field<&CItemOnMapCondition::m_Item>("Item").Describe(kItemDescription);
    return true;
}

bool CItemOnMapCondition::Evaluate()
{
    return TestItemState(*this, m_Item, [](int32_t state) { return state == ITEM_ON_MAP; });
}

bool CItemPickedCondition::DeclareClass(CClassDeclaration<CItemPickedCondition>& c)
{
    using C = CItemPickedCondition;
    c.Field<&C::m_Item>("Item").Describe(kItemDescription);
    c.Field<&C::m_IsBadItemCondition>("Is bad Item condition")
        .Describe("When selected, the action to which this condition is attached will not be treated as a GPA.");
    return true;
}

bool CItemPickedCondition::Evaluate()
{
    std::shared_ptr<CHierarchyObject> item = ResolveOfClass(m_Item, kItemClass);
    std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory();
    if (!item || !inventory)
        return FailsBothWays();
    return inventory->GetSelectedItem() == item;
}

bool CItemPickedCondition::MatchesProbe()
{
    return !IsReversed() && !m_IsBadItemCondition && ResolveOfClass(m_Item, kItemClass);
}

bool CItemIsCompletedCondition::DeclareClass(CClassDeclaration<CItemIsCompletedCondition>& c)
{
    c.Field<&CItemIsCompletedCondition::m_Target>("Target");
    return true;
}

bool CItemIsCompletedCondition::Evaluate()
{
    std::shared_ptr<IPickableItem> item = AsItem(m_Target.Get());
    if (!item)
        item = AsItem(GetHeldItem());
    if (!item)
        return FailsBothWays();
    return item->IsComplete();
}

bool CItemInBoxCondition::DeclareClass(CClassDeclaration<CItemInBoxCondition>& c)
{
    c.Field<&CItemInBoxCondition::m_ItemBox>("ItemBox");
    c.Field<&CItemInBoxCondition::m_Item>("Item");
    return true;
}

bool CItemInBoxCondition::Evaluate()
{
    auto box = TargetAs<IItemBoxSlot>(m_ItemBox.Get(), "CItemBox");
    if (!box)
        return false;
    if (std::shared_ptr<CHierarchyObject> item = ResolveOfClass(m_Item, kItemClass))
        return box->GetInsertedItem() == item;
    return box->HoldsGoodItem();
}

bool CIsItemPickedV2Condition::DeclareClass(CClassDeclaration<CIsItemPickedV2Condition>& c)
{
    using C = CIsItemPickedV2Condition;
    c.Field<&C::m_ItemDefinition>("Item Definition");
    c.Field<&C::m_NotGPA>("Not GPA");
    return true;
}

bool CIsItemPickedV2Condition::Evaluate()
{
    std::shared_ptr<CHierarchyObject> definition = ResolveOfClass(m_ItemDefinition, "CItemV2Def");
    if (!definition)
        return FailsBothWays();
    auto held = TargetAs<IItemV2InstanceDefinition>(GetHeldItemV2Instance(), "CItemV2Instance");
    if (!held)
        return FailsBothWays();
    return held->GetDefinition() == definition;
}

bool CIsItemPickedV2Condition::MatchesProbe()
{
    return !IsReversed() && !m_NotGPA && ResolveOfClass(m_ItemDefinition, "CItemV2Def");
}

} // namespace Kelvo
