#include "fuzz/FuzzEngine.h"

#include "core/engine/XMLNodeEx.h"
#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/MapLoadResult.h"
#include "core/reflection/RTTISystem.h"
#include "fuzz/FuzzStreams.h"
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

std::shared_ptr<CHierarchy> LoadFuzzSourceMap(const uint8_t* data, size_t size)
{
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto document = std::make_shared<CXMLNodeEx>();
    document->Load(BytesStream(data, size, "fuzz.meskmap"), 0);
    SMapLoadResult result;
    map->LoadSource(document, nullptr, &result);
    return map;
}

} // namespace Kelvo::Fuzz
