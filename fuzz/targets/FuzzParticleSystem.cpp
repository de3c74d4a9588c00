#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/CurveManager.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/IHierarchy.h"
#include "effects/particles/EffectManager.h"

#include <utility>

namespace Kelvo::Fuzz {

// An effect's editor form (".mesk_effect") read through the engine core into
// a particle system, its curves and records, then written again as the
// editor would. Each input gets its own curve and effect managers, so that
// nothing one input made stays for the next; the previous ones come back.
int FuzzParticleSystem(const uint8_t* data, size_t size)
{
    StartEngine();
    std::shared_ptr<ICurveManager> savedCurves =
        std::exchange(MeskServices().m_CurveManager, std::make_shared<CCurveManager>());
    std::shared_ptr<IEffectManager> savedEffects = std::exchange(EffectManagerInstance(), CEffectManager::Create());
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IHierarchy> map =
        core->LoadParticleSystemFromStream(BytesStream(data, size, "fuzz.mesk_effect"), 0, false);
    if (map) {
        std::vector<uint8_t> saved;
        core->SaveParticleSystemToStream(map, std::make_shared<CMemoryStreamWriter>(&saved));
        map->Clear();
    }
    EffectManagerInstance() = std::move(savedEffects);
    MeskServices().m_CurveManager = std::move(savedCurves);
    return 0;
}

} // namespace Kelvo::Fuzz
