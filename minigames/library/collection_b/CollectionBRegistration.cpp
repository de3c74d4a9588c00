// Collection B's classes take their type numbers in this order.
#include "core/reflection/RegistrationTable.h"

namespace Kelvo {

namespace {

const CRegistrationTable kCollectionBTable({
    "CLadderMinigame", "CBookCaseMinigame", "CChapelMinigame", "CBDControllButton", "CBDBall", "CBDBlocksRow", "CBallDropMinigame", "CBlock", "CBlocksRotator", "CBlocksMinigame", "CButtonsMinigame", "CCatchPreyBlock", "CCatchPreyMinigame", "CJigsawMinigame", "CJumpingBlock", "CJumpingBlocksBoard", "CJumpingBlocksMinigame", "CDiceObject", "CDiceLink", "CDiceMinigame", "CDoorLockMinigame", "CDoorPuzzleMinigame", "CFindPathMinigame", "CHOMinigame", "CDigitMask", "CCollectMoneyMinigame", "CBasementSafeMinigame", "CBatteryLink", "CBatteryMinigame", "CCheckSolutionMinigame", "CHarbor", "CHarborMGShip", "CHarborMinigame", "CMapMGDestination", "CMapMinigame", "CMatchMinigame", "CAutomatJoystick", "CAutomatMinigame", "CGearGAS", "CGearButtonGAS", "CStoryPartGAS", "CGearsAndStoryMinigame", "CCirclesMinigameElement", "CIntersectingCirclesMinigame", "CCrossedWiresMGElement", "CCrossedWiresMGButton", "CCrossedWiresMinigame", 
});

} // namespace

} // namespace Kelvo
