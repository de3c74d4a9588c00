#include "effects/particles/ParticlesInstall.h"

#include "effects/particles/EffectManager.h"
#include "effects/particles/Emitter2D.h"
#include "effects/particles/Particle2D.h"
#include "effects/particles/ParticleEffect2D.h"
#include "effects/particles/ParticleSystem.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/engine/interface/EngineHooks.h"

namespace Kelvo {

void InstallParticles()
{
    AddEngineClasses({&CParticleEffect2D::GetStaticTypeInfo, &CParticleSystem::GetStaticTypeInfo,
                      &CEmitter2D::GetStaticTypeInfo, &CParticle2D::GetStaticTypeInfo});
    EngineHooks().m_CreateEffectManager = &CEffectManager::Create;
}

} // namespace Kelvo
