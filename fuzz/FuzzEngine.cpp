#include "fuzz/FuzzEngine.h"

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/RTTISystem.h"
#include "game_module/Subsystems.h"

namespace Kelvo::Fuzz {

void StartEngine()
{
    static const bool started = [] {
        InstallSubsystems();
        CollectTypes();
        // Lives as long as the process: the maps ask it while they exist.
        static CMesk core;
        SetMeskInstance(&core);
        return true;
    }();
    (void)started;
}

std::shared_ptr<CHierarchy> NewFuzzMap()
{
    StartEngine();
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    map->SetName("Fuzz");
    return map;
}

} // namespace Kelvo::Fuzz
