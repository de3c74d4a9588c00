#include "effects/particles/ParticlesInstall.h"

#include "effects/particles/EffectManager.h"
#include "effects/particles/ParticleEffect2D.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/engine/interface/EngineHooks.h"

namespace Kelvo {

void InstallParticles()
{
    AddEngineClasses({&CParticleEffect2D::GetStaticTypeInfo});
    EngineHooks().m_CreateEffectManager = &CEffectManager::Create;
}

} // namespace Kelvo
