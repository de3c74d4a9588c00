#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "effects/particles/EffectInstance2D.h"

namespace Kelvo::Fuzz {

// A compiled effect file read into a definition, then every record's texture
// asked for as the engine core asks when it lists an effect's resources.
int FuzzKelvoEffect(const uint8_t* data, size_t size)
{
    const std::shared_ptr<IStreamReader> stream = BytesStream(data, size, "fuzz.kelvoeffect");
    CEffectInstance2D definition;
    definition.Read(*stream);
    for (int i = 0; i < definition.GetEmitterCount(); ++i)
        definition.GetEmitterFileName(i);
    return 0;
}

} // namespace Kelvo::Fuzz
