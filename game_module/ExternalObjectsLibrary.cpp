#include "game_module/ExternalObjectsLibrary.h"

#include "core/engine/interface/IMesk.h"

namespace Kelvo {

const std::vector<std::string>& ExternalObjectsLibrary::GetClassNames()
{
    static const std::vector<std::string> s_Names = {
        "CLockPiece", "CLockMinigame", "CCycleSlot", "CCycleMinigame", "CCyclePath", "CCycleScenario",
        "CWreckAngelObject", "CWreckAngelNotifier", "CWreckAngelMinigame", "CRotatingGears_Gear",
        "CRotatingGearsMinigame", "CVXCircuitConnector", "CVXCircuitFragment", "CVXCircuitMinigame",
        "CVXCollectMoneyMinigame",
    };
    return s_Names;
}

void RegisterExternalObjectsLibrary(IMesk* core)
{
    if (core)
        core->RegisterObjectLibrary(ExternalObjectsLibrary::Create(core));
}

} // namespace Kelvo
