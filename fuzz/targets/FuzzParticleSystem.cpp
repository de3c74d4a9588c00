#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/CurveManager.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/IHierarchy.h"
#include "effects/particles/EffectManager.h"

namespace Kelvo::Fuzz {

// An effect's editor form (".mesk_effect") read through the engine core into
// a particle system, its curves and records, then written again as the
// editor would. Each input gets its own curve and effect managers, so that
// nothing one input made stays for the next.
int FuzzParticleSystem(const uint8_t* data, size_t size)
{
    StartEngine();
    MeskServices().m_CurveManager = std::make_shared<CCurveManager>();
    EffectManagerInstance() = CEffectManager::Create();
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IHierarchy> map =
        core->LoadParticleSystemFromStream(BytesStream(data, size, "fuzz.mesk_effect"), 0, false);
    if (map) {
        std::vector<uint8_t> saved;
        core->SaveParticleSystemToStream(map, std::make_shared<CMemoryStreamWriter>(&saved));
        map->Clear();
    }
    EffectManagerInstance().reset();
    MeskServices().m_CurveManager.reset();
    return 0;
}

} // namespace Kelvo::Fuzz
