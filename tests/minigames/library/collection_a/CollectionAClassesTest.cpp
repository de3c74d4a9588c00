// Collection A's classes as the class system holds them: each built class is
// created by its name with its own record, links to its base and carries its
// class flags. Classes whose families are not built yet are skipped here
// (the library's list test holds them pending).
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/RttiClass.h"
#include "tests/support/ListedClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

// The collection in registration order.
const std::vector<Kelvo::Test::SCollectionClass> kCollectionAClasses = {
    {"CPicrossMinigame", "CBaseMinigame", 0},
    {"CTelescopeMinigame", "CBaseMinigame", 0},
    {"CTableWareMinigame", "CBaseMinigame", 0},
    {"CSymbolsMinigame", "CBaseMinigame", 0},
    {"CPadlockObject", "CPanel", 0},
    {"CPadlockMinigame", "CBaseMinigame", 0},
    {"CPadlockPiece", "CPanel", 0},
    {"CPadlockButton", "CButton", 0},
    {"CTrapDoorMinigame", "CBaseMinigame", 0},
    {"CPathpoint", "CPanel", 0},
    {"CRingsMinigame", "CBaseMinigame", 0},
    {"CRBObject", "CPanel", 0},
    {"CRBObstacle", "CRBObject", 0},
    {"CRBBall", "CRBObject", 0},
    {"CRBFinishPoint", "CRBObject", 0},
    {"CRBMoveButton", "CRBObject", 0},
    {"CRollingBallsMinigame", "CBaseMinigame", 0},
    {"CUntangledKnot", "CMinigameObject", 0},
    {"CUntangledThread", "CPanel", 0},
    {"CUntangleMinigame", "CBaseMinigame", 0},
    {"CSequenceObject", "CGameObject", 0},
    {"CSequenceObject2", "CGameObject", 0},
    {"CReliefMinigame", "CBaseMinigame", 0},
    {"CVendingMachineShelf", "CGameObject", 0},
    {"CVendingMachineMinigame", "CBaseMinigame", 0},
    {"CPicklockMinigame", "CBaseMinigame", 0},
    {"CPortalPiece", "CPanel", CLASS_FLAG_COMPONENT},
    {"CPortalMinigame", "CBaseMinigame", 0},
    {"CSequenceList", "CHierarchyObject", CLASS_FLAG_COMPONENT},
    {"CSequenceMinigame", "CBaseMinigame", 0},
    {"CRiddleLetter", "CLabel", 0},
    {"CWordRiddle", "CHierarchyObject", CLASS_FLAG_COMPONENT},
    {"CRiddleMinigame", "CBaseMinigame", 0},
    {"CRotatingIcon", "CPanel", 0},
    {"CRotateButton", "CButton", 0},
    {"CRotationStopPoint", "CPathpoint", 0},
    {"CRotatingIconsMinigame", "CBaseMinigame", 0},
    {"CMemoMinigame", "CBaseMinigame", 0},
    {"CMemoGem", "CPanel", 0},
    {"CMemoGateMinigame", "CBaseMinigame", 0},
    {"CPositionMGCheckStateAction", "CActionLogic", 0},
    {"CPositionsMinigameElement", "CPanel", 0},
    {"CPositionsMinigame", "CBaseMinigame", 0},
    {"CMeter", "CUVPanel", 0},
    {"CMeterSlider", "CPanel", 0},
    {"CMeterMinigame", "CBaseMinigame", 0},
    {"CMosaicMGPiece", "CPanel", CLASS_FLAG_COMPONENT},
    {"CSwitchableMosaicMinigame", "CBaseMinigame", 0},
    {"CPlaceAndToggleMinigameElement", "CPanel", 0},
    {"CPlaceAndToggleMinigameElContainer", "CPanel", 0},
    {"CPlaceAndToggleMinigame", "CBaseMinigame", 0},
    {"CSwapSimilarMGElement", "CPanel", 0},
    {"CSwapSimilarMinigame", "CBaseMinigame", 0},
    {"CSwapNeighboursMGElement", "CPanel", 0},
    {"CSwapNeighboursMinigame", "CBaseMinigame", 0},
    {"CSeparateMinigame", "CBaseMinigame", 0},
    {"CSeparateMGFloatingObject", "CPanel", 0},
    {"CSeparateMGGameArea", "CPanel", 0},
    {"CSeparateMGGroupingObject", "CPanel", 0},
    {"CStatueObjectSlot", "CWidget", 0},
    {"CStatueObject", "CPanel", 0},
    {"CStatueMinigame", "CBaseMinigame", 0},
};

// Classes that declare nothing of their own: they show exactly their base's fields.
const std::vector<const char*> kCollectionAWithoutMembers = {"CRBObstacle", "CRotatingIconsMinigame", "CMeterMinigame",
                                                             "CStatueMinigame"};

TEST(CollectionAClasses, EveryBuiltClassIsCreatedByNameWithItsRecordBaseAndFlags)
{
    Kelvo::Test::ExpectBuiltCollectionClasses(kCollectionAClasses);
}

TEST(CollectionAClasses, ClassesWithoutMembersShowTheirBasesFields)
{
    Kelvo::Test::ExpectClassesShowTheirBasesMembers(kCollectionAWithoutMembers);
}

TEST(CollectionAClasses, AStopPointIsAPathpoint)
{
    ASSERT_TRUE(CollectTypes());
    const std::string name = "CRotationStopPoint";
    std::shared_ptr<CClassTypeInfo> record = FindClassByName(name);
    ASSERT_TRUE(record);
    const MESK_GUID id{};
    std::shared_ptr<CRttiClass> object = record->CreateInstance(&id, &name);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->IsKindOfType(FindClassByName("CPathpoint")));
}

} // namespace
} // namespace Kelvo
