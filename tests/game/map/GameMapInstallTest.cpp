#include "game/map/GameMapInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "tests/support/StartUpClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Test {
namespace {

TEST(GameMapInstall, TheMapsSceneObjectsJoinTheStartUpListOnceInItsOrder)
{
    ASSERT_TRUE(CollectTypes());
    InstallGameMap();
    InstallGameMap();
    std::vector<std::string> names;
    for (TypeRecordAccessor accessor : GetEngineClassList())
        names.push_back(accessor()->GetName());
    const std::pair<const char*, const char*> listed[] = {
        {"CClipWindow", "CPanel"},          {"CEyeObject", "CPanel"},
        {"CGrabbedItemIcon", "CWidget"},    {"CSuddenZoom", "CHierarchyObject"},
        {"CSubtitle", "CLabel"},            {"CWaver", "CHierarchyObject"},
        {"CWaverElement", "CHierarchyObject"}, {"CHierarchyPointer", "CHierarchyObject"},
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

TEST(GameMapInstall, TheListHeldWaverAndTheProgressControllersAreRegisteredOutsideTheList)
{
    InstallGameMap();
    const std::pair<const char*, const char*> registered[] = {
        {"CWaver2", "CHierarchyObject"},
        {"CProgressControler", "CHierarchyObject"},
        {"CScenarioProgressControler", "CProgressControler"},
        {"CColorProgressControler", "CProgressControler"},
        {"CHierarchySwitchController", "CProgressControler"},
    };
    for (const auto& [name, base] : registered) {
        SCOPED_TRACE(name);
        EXPECT_EQ(BaseClassName(name), base);
        EXPECT_EQ(CountInStartUpList(name), 0);
    }
}

} // namespace
} // namespace Kelvo::Test
