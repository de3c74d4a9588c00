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
        {"CHighLight", "CLogicObject"},
        {"CClipWindow", "CPanel"},
        {"CHighLightEx", "CLogicObject"},
        {"CHighLightSpot", "CHierarchyObject"},
        {"CTutorialObject", "CWidget"},
        {"CGestureTutorialObject", "CTutorialObject"},
        {"CLocationSwitcherTutorialObject", "CTutorialObject"},
        {"CEyeObject", "CPanel"},
        {"CGrabbedItemIcon", "CWidget"},
        {"CSuddenZoom", "CHierarchyObject"},
        {"CSubtitle", "CLabel"},
        {"CWaver", "CHierarchyObject"},
        {"CWaverElement", "CHierarchyObject"},
        {"CHierarchyPointer", "CHierarchyObject"},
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
