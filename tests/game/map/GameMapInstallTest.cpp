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
        {"CLocationGroupResolvedIndicator", "CPanel"},
        {"CHierarchyPointer", "CHierarchyObject"},
        {"CGameMapLocation", "CPanel"},
        {"CGameMap", "CHierarchyObject"},
        {"CRefreshMapAction", "CActionLogic"},
    });
}

TEST(GameMapInstall, TheListHeldWaverTheProgressControllersAndTheMapsHelpersAreRegisteredOutsideTheList)
{
    InstallGameMap();
    ExpectRegisteredOutsideStartUpList({
        {"CWaver2", "CHierarchyObject"},
        {"CProgressControler", "CHierarchyObject"},
        {"CScenarioProgressControler", "CProgressControler"},
        {"CColorProgressControler", "CProgressControler"},
        {"CHierarchySwitchController", "CProgressControler"},
        {"CGameMapPointer", "CHierarchyObject"},
        {"CGameMapConnector", "CPanel"},
        {"CControlMapAction", "CActionLogic"},
        {"CForceCurrentMapLocationAction", "CActionLogic"},
        {"CLockMapElementsAction", "CActionLogic"},
        {"CMarkAsVisitedAction", "CActionLogic"},
    });
}

} // namespace
} // namespace Kelvo::Test
