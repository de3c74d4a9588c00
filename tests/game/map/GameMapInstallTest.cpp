#include "game/map/GameMapInstall.h"

#include "tests/support/StartUpClasses.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

TEST(GameMapInstall, TheMapsSceneObjectsJoinTheStartUpListOnceInItsOrder)
{
    ASSERT_TRUE(CollectTypes());
    InstallGameMap();
    InstallGameMap();
    ExpectInStartUpListInOrder({
        {"CClipWindow", "CPanel"},
        {"CEyeObject", "CPanel"},
        {"CGrabbedItemIcon", "CWidget"},
        {"CSuddenZoom", "CHierarchyObject"},
        {"CSubtitle", "CLabel"},
        {"CWaver", "CHierarchyObject"},
        {"CWaverElement", "CHierarchyObject"},
        {"CHierarchyPointer", "CHierarchyObject"},
        {"CHighLight", "CLogicObject"},
        {"CHighLightSpot", "CHierarchyObject"},
        {"CHighLightEx", "CLogicObject"},
        {"CTutorialObject", "CWidget"},
        {"CLocationSwitcherTutorialObject", "CTutorialObject"},
        {"CGestureTutorialObject", "CTutorialObject"},
    });
}

TEST(GameMapInstall, TheListHeldWaverAndTheProgressControllersAreRegisteredOutsideTheList)
{
    InstallGameMap();
    ExpectRegisteredOutsideStartUpList({
        {"CWaver2", "CHierarchyObject"},
        {"CProgressControler", "CHierarchyObject"},
        {"CScenarioProgressControler", "CProgressControler"},
        {"CColorProgressControler", "CProgressControler"},
        {"CHierarchySwitchController", "CProgressControler"},
    });
}

} // namespace
} // namespace Kelvo::Test
