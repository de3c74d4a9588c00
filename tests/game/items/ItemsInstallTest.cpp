#include "game/items/ItemsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"
#include "tests/support/StartUpClasses.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

TEST(ItemsInstall, TheBarTheInventoryItsSlotsItsInputWidgetsTheItemsTheBoxesAndTheLevelObjectsJoinTheStartUpListOnceInItsOrder)
{
    ASSERT_TRUE(CollectTypes());
    InstallItems();
    InstallItems();
    ExpectInStartUpListInOrder({
        {"CNoInputButton", "CWidget"},     {"CInventorySlideArea", "CNoInputButton"},
        {"CInventory", "CInventoryBase"},  {"CInventorySlot", "CSlotBase"},
        {"CItem", "CGameObject"},          {"CLevelActions", "CHierarchyObject"},
        {"CItemBox", "CGameObject"},       {"CMovablePanel", "CPanel"},       {"CSlotBase", "CMovablePanel"},
        {"CInventoryBase", "CLogicObject"}, {"CItemLogicSettings", "CHierarchyObject"},
        {"CItemObject", "CGameObject"},
    });
}

TEST(ItemsInstall, TheOpenBehavioursAndTheGrabHandleAreRegisteredOutsideTheList)
{
    InstallItems();
    ExpectRegisteredOutsideStartUpList({
        {"CInvOpenBehavior", "CHierarchyObject"},        {"CInvOpenBehaviorScenario", "CInvOpenBehavior"},
        {"CInvOpenBehaviorColor", "CInvOpenBehavior"},   {"CInvOpenBehaviorMove", "CInvOpenBehavior"},
        {"CInvOpenBehaviorItemsBlock", "CInvOpenBehavior"}, {"CInventoryGrabWidget", "CWidget"},
    });
}

} // namespace
} // namespace Kelvo::Test
