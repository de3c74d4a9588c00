#include "game/items/ItemsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"
#include "tests/support/StartUpClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Test {
namespace {

TEST(ItemsInstall, TheBarTheInventoryItsSlotsItsInputWidgetsTheItemsTheBoxesAndTheLevelObjectsJoinTheStartUpListOnceInItsOrder)
{
    ASSERT_TRUE(CollectTypes());
    InstallItems();
    InstallItems();
    std::vector<std::string> names;
    for (TypeRecordAccessor accessor : GetEngineClassList())
        names.push_back(accessor()->GetName());
    const std::pair<const char*, const char*> listed[] = {
        {"CNoInputButton", "CWidget"},     {"CInventorySlideArea", "CNoInputButton"},
        {"CInventory", "CInventoryBase"},  {"CInventorySlot", "CSlotBase"},
        {"CItem", "CGameObject"},          {"CLevelActions", "CHierarchyObject"},
        {"CItemBox", "CGameObject"},       {"CMovablePanel", "CPanel"},       {"CSlotBase", "CMovablePanel"},
        {"CInventoryBase", "CLogicObject"}, {"CItemLogicSettings", "CHierarchyObject"},
        {"CItemObject", "CGameObject"},
    };
    std::vector<ptrdiff_t> places;
    for (const auto& [name, base] : listed) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CountInStartUpList(name), 1);
        places.push_back(std::find(names.begin(), names.end(), name) - names.begin());
        EXPECT_EQ(BaseClassName(name), base);
    }
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
}

TEST(ItemsInstall, TheOpenBehavioursAndTheGrabHandleAreRegisteredOutsideTheList)
{
    InstallItems();
    const std::pair<const char*, const char*> registered[] = {
        {"CInvOpenBehavior", "CHierarchyObject"},        {"CInvOpenBehaviorScenario", "CInvOpenBehavior"},
        {"CInvOpenBehaviorColor", "CInvOpenBehavior"},   {"CInvOpenBehaviorMove", "CInvOpenBehavior"},
        {"CInvOpenBehaviorItemsBlock", "CInvOpenBehavior"}, {"CInventoryGrabWidget", "CWidget"},
    };
    for (const auto& [name, base] : registered) {
        SCOPED_TRACE(name);
        EXPECT_EQ(BaseClassName(name), base);
        EXPECT_EQ(CountInStartUpList(name), 0);
    }
}

} // namespace
} // namespace Kelvo::Test
