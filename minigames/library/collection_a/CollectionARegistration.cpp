// Collection A's classes take their type numbers in this order.
#include "core/reflection/RegistrationTable.h"

namespace Kelvo {

namespace {

const CRegistrationTable kCollectionATable({
    "CPicrossMinigame", "CTelescopeMinigame", "CTableWareMinigame", "CSymbolsMinigame", "CPadlockObject", "CPadlockMinigame", "CPadlockPiece", "CPadlockButton", "CTrapDoorMinigame", "CPathpoint", "CRingsMinigame", "CRBObject", "CRBObstacle", "CRBBall", "CRBFinishPoint", "CRBMoveButton", "CRollingBallsMinigame", "CUntangledKnot", "CUntangledThread", "CUntangleMinigame", "CSequenceObject", "CSequenceObject2", "CReliefMinigame", "CVendingMachineShelf", "CVendingMachineMinigame", "CPicklockMinigame", "CPortalPiece", "CPortalMinigame", "CSequenceList", "CSequenceMinigame", "CRiddleLetter", "CWordRiddle", "CRiddleMinigame", "CRotatingIcon", "CRotateButton", "CRotationStopPoint", "CRotatingIconsMinigame", "CMemoMinigame", "CMemoGem", "CMemoGateMinigame", "CPositionMGCheckStateAction", "CPositionsMinigameElement", "CPositionsMinigame", "CMeter", "CMeterSlider", "CMeterMinigame", "CMosaicMGPiece", "CSwitchableMosaicMinigame", "CPlaceAndToggleMinigameElement", "CPlaceAndToggleMinigameElContainer", "CPlaceAndToggleMinigame", "CSwapSimilarMGElement", "CSwapSimilarMinigame", "CSwapNeighboursMGElement", "CSwapNeighboursMinigame", "CSeparateMinigame", "CSeparateMGFloatingObject", "CSeparateMGGameArea", "CSeparateMGGroupingObject", "CStatueObjectSlot", "CStatueObject", "CStatueMinigame", 
});

} // namespace

} // namespace Kelvo
