#include "game/items2/ItemsV2Install.h"

#include "core/reflection/RTTISystem.h"
#include "game/items2/ItemV2Instance.h"
#include "game/objects/GameObjectServices.h"
#include "logic/actions/ItemTargets.h"
#include "tests/support/StartUpClasses.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

TEST(ItemsV2Install, OwnersInstancesDefinitionsWidgetsAppearancesAnimationsAndSettingsJoinTheStartUpListInItsOrder)
{
    ASSERT_TRUE(CollectTypes());
    InstallItemsV2();
    InstallItemsV2();
    ExpectInStartUpListInOrder({
        {"CItemV2Owner", "CWidget"},          {"CItemV2Instance", "CHierarchyObject"},
        {"CItemV2Def", "CHierarchyObject"},   {"CItemV2Widget", "CWidget"},
        {"CItemV2Appearance", "CWidget"},     {"CItemV2Animation", "CHierarchyObject"},
        {"CItemsSettings", "CHierarchyObject"},
    });
    SetItemInUse({});
    SetItemV2Instances(nullptr);
}

TEST(ItemsV2Install, TheSlotTheSimpleAppearanceThePresetsAndTheFlightsAreRegisteredOutsideTheList)
{
    InstallItemsV2();
    ExpectRegisteredOutsideStartUpList({
        {"CItemV2Slot", "CItemV2Owner"},
        {"CItemV2SimpleAppearance", "CItemV2Appearance"},
        {"CItemAppearancePreset", "CHierarchyObject"},
        {"CItemV2Flight", "CItemV2Animation"},
        {"CItemV2CurveFlight", "CItemV2Flight"},
    });
    SetItemInUse({});
    SetItemV2Instances(nullptr);
}

TEST(ItemsV2Install, GameObjectsAndTheItemActionsReachTheInstancesThroughTheInstalledAnswerer)
{
    InstallItemsV2();
    ASSERT_TRUE(GetItemInUse());
    ASSERT_TRUE(GetItemV2Instances());

    GetItemInUse()->MakeCurrent(std::make_shared<CHierarchyObject>());
    EXPECT_FALSE(GetItemV2Instances()->GetCurrentItemV2Instance()) << "not an instance";
    GetItemInUse()->ClearCurrent();
    EXPECT_FALSE(GetItemV2Instances()->GetCurrentItemV2Instance());
    // Destroying what is no instance, or nothing, is harmless.
    GetItemV2Instances()->DestroyItemV2Instance(std::make_shared<CHierarchyObject>());
    GetItemV2Instances()->DestroyItemV2Instance(nullptr);
    SetItemInUse({});
    SetItemV2Instances(nullptr);
}

} // namespace
} // namespace Kelvo::Test
