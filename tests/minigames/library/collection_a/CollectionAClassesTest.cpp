// Collection A's classes as the class system holds them: each built class is
// created by its name with its own record, links to its base and carries its
// class flags. Classes whose families are not built yet are skipped here
// (the library's list test holds them pending).
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/FunctionDef.h"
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

TEST(CollectionAClasses, TheClassesTakeTheirTypeNumbersInTableOrder)
{
    Kelvo::Test::ExpectTypeNumbersInTableOrder(kCollectionAClasses);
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

// The functions each class adds to its base's, in declaration order, with
// their declared argument counts (the call record is no argument; a text,
// a point or a gesture record is one).
struct SOwnFunctions
{
    const char* className;
    std::vector<std::string> functions;
};

const std::vector<SOwnFunctions> kCollectionAFunctions = {
    {"CPicrossMinigame", {"TilePressed/1"}},
    {"CTelescopeMinigame",
     {"OnMovePanelTap/1", "SwitchToCloseView/0", "SwitchToMiddleView/0", "SwitchToFarView/0", "StartStopMove/0",
      "StartMove/0", "StopMove/0", "RemoveTelescopeBorder/0", "SkipToCtrlPoint1/0", "SkipToCtrlPoint2/0",
      "SkipToCtrlPoint3/0", "SkipToCtrlPoint4/0", "SkipToCtrlPoint5/0", "SkipToCtrlPoint6/0", "PauseGame/0",
      "ResumeGame/0", "ViewDragStart/0", "ViewDragEnd/0"}},
    {"CTableWareMinigame",
     {"CutleryPressed/0", "PlatePressed/0", "PlatePilePressed/0", "BowlPilePressed/0", "BowlPressed/0"}},
    {"CSymbolsMinigame",
     {"ButtonLetterPressed/0", "ButtonNumberPressed/0", "LooseKeyPressed/0", "Letter3Inserted/0", "Letter7Inserted/0",
      "LeverPushed/0", "OnMGOGrabStart/1", "OnMGOGrabEnd/1", "OnMGOGrabCancel/1", "OnMGOGrabUpdate/1",
      "OnMGODragStart/1", "OnMGODragEnd/1", "OnMGODragUpdate/1", "OnMGGetExpectedGestures/0"}},
    {"CPadlockMinigame", {"PadlockButtonPressed/0"}},
    {"CTrapDoorMinigame", {"SicklePressed/0", "SickleCheckFocus/1", "SickleLostFocus/0"}},
    {"CPathpoint", {"Block/0", "Unblock/0"}},
    {"CRingsMinigame", {"OnRingClick/0", "DropHoldObject/0"}},
    {"CRollingBallsMinigame", {"ResetBoard/0"}},
    {"CUntangleMinigame", {"KnotDragStart/1", "KnotDragUpdate/1", "KnotDragEnd/1"}},
    {"CSequenceObject", {"OnSymbolPressed/0", "SetCanShowHint/0", "ResetSequence/0"}},
    {"CSequenceObject2", {"OnSymbolPressed/0", "SetCanShowHint/0"}},
    {"CVendingMachineShelf", {"ReceiveCustomValue/1"}},
    {"CVendingMachineMinigame", {"ReceiveCustomValue/1"}},
    {"CPicklockMinigame",
     {"LockOrPicklockClicked/0", "LockWasOpened/0", "TakePicklockInHand/0", "PL1Inserted/0", "PL2Inserted/0",
      "PL3Inserted/0"}},
    {"CPortalMinigame", {"ReceiveCustomValue/1"}},
    {"CSequenceMinigame", {"OnClickObject/0", "PlayNext/0", "PlayReversed/0", "ShowSequence/0"}},
    {"CRiddleMinigame", {"OnLabelClicked/0"}},
    {"CMemoMinigame", {"ObjectSelected/0", "CheckSelected/0", "DoCollectEffect/0"}},
    {"CMemoGateMinigame", {"ReceiveCustomValue/1"}},
    {"CPositionsMinigame", {"PerformCheck/0"}},
    {"CMeterSlider", {"SlideLeft/0", "SlideRight/0"}},
    {"CSwitchableMosaicMinigame", {"ReceiveCustomValue/1"}},
    {"CSeparateMinigame", {"ScenarioFinished/0"}},
    {"CSeparateMGFloatingObject", {"Separated/0"}},
};

std::vector<std::string> OwnFunctions(const CClassTypeInfo& type)
{
    const std::shared_ptr<CClassTypeInfo> base = type.GetBaseType();
    std::vector<std::string> own;
    for (int i = 0; i < type.GetFunctionCount(); ++i) {
        const std::shared_ptr<CFunctionDef> function = type.GetFunctionAt(i);
        bool inherited = false;
        for (int j = 0; base && j < base->GetFunctionCount(); ++j)
            inherited = inherited || base->GetFunctionAt(j) == function;
        if (!inherited)
            own.push_back(function->GetName() + "/" + std::to_string(function->GetArgumentCount()));
    }
    return own;
}

TEST(CollectionAClasses, EachClassAddsItsFunctionsInOrderAndTheOthersAddNone)
{
    ASSERT_TRUE(CollectTypes());
    for (const auto& entry : kCollectionAClasses) {
        SCOPED_TRACE(entry.name);
        const std::shared_ptr<CClassTypeInfo> type = FindClassByName(entry.name);
        ASSERT_TRUE(type);
        std::vector<std::string> expected;
        for (const SOwnFunctions& listed : kCollectionAFunctions)
            if (std::string(listed.className) == entry.name)
                expected = listed.functions;
        EXPECT_EQ(OwnFunctions(*type), expected);
    }
}

} // namespace
} // namespace Kelvo
