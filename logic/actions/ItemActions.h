// Actions on the player's items: give an item, use one up, drop or use the
// held item, put an item into an item box, destroy the current instance of
// the second item system. The inventory is the game-wide one; without it the
// actions that need it answer false.
#pragma once

#include "logic/actions/ActionLogic.h"

#include <string>

namespace Kelvo {

class CAddItemAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CAddItemAction, CActionLogic)

public:
    // An item object hands out its item; an item is picked up with the
    // request's flags. A non-collectable item is refused.
    bool Execute() override;
    // A hit whenever the target lives.
    bool ProbeConditions() override;
    // The item's name counts for the font of the new-object panel.
    void CollectFontTexts(FontTextList& texts) override;

    // Flags of the pick-up request for a collectable item.
    uint32_t PickUpFlags() const;

    reference_ptr<CHierarchyObject> m_Target;
    bool m_InstantCollect = false;
    bool m_CollectFromCursor = false;
    std::string m_CustomPickTexture;
};

class CDestroyItemAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CDestroyItemAction, CActionLogic)

public:
    // A set target is used up even when it does not resolve (the inventory
    // is handed nothing then); without one the held item is.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Target;
};

class CDropItemAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CDropItemAction, CActionLogic)

public:
    // Drops the held item unless the target names another one.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Target;
};

class CUseItemAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CUseItemAction, CActionLogic)

public:
    // Only with the target in the player's hand: "Action" 0 uses it up, 1
    // drops it, others keep it; then the owner may be deactivated and the
    // "Actions" list runs.
    bool Execute() override;
    // A hit when the target is held.
    bool ProbeConditions() override;
    // Probes the "Actions" list when the target is held.
    bool ExecuteProbe() override;

    reference_ptr<CHierarchyObject> m_Target;
    int32_t m_Action = 0;
    bool m_DeactivateOwner = false;

private:
    // The target when it is the held item of an existing inventory.
    std::shared_ptr<CHierarchyObject> HeldTarget() const;
};

class CInsertItemToBox : public CActionLogic
{
    KELVO_DECLARE_CLASS(CInsertItemToBox, CActionLogic)

public:
    // The box's answer; false when either does not resolve.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Item;
    reference_ptr<CHierarchyObject> m_ItemBox;
};

class CDestroyItemV2Action : public CActionLogic
{
    KELVO_DECLARE_CLASS(CDestroyItemV2Action, CActionLogic)

public:
    // False when there is no current instance.
    bool Execute() override;
};

} // namespace Kelvo
