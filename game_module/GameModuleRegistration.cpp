// The game module's classes take their type numbers in this order, before every other class.
#include "core/reflection/RegistrationTable.h"

namespace Kelvo {

namespace {

const CRegistrationTable kGameModuleTable({
    "CMyHierarchyObject", "CMyPanel", "CCycleSlot", "CCycleScenario", "CCyclePath", "CCycleMinigame", "CLockPiece", "CLockMinigame", "CRotatingGears_Gear", "CRotatingGearsMinigame", "CWreckAngelMinigame", "CWreckAngelNotifier", "CWreckAngelObject", "CVXCircuitConnector", "CVXCircuitFragment", "CVXCircuitMinigame", "CVXCollectMoneyMinigame",
});

} // namespace

} // namespace Kelvo
