// A piece that, when destroyed, destroys an area of the board around it and
// plays a particle effect; it explodes at most once.
#pragma once

#include "core/reflection/Reference.h"
#include "effects/particles/ParticleEffect2D.h"
#include "minigames/library/minigames_xi/match_many/MMObject.h"

namespace Kelvo {

class CMMExplosiveItem : public CMMObject
{
    KELVO_DECLARE_CLASS(CMMExplosiveItem, CMMObject)

public:
    enum EExplosion : int32_t
    {
        EXPLOSION_SQUARE = 0,
        EXPLOSION_CROSS = 1,
        EXPLOSION_COLUMN = 2,
        EXPLOSION_ROW = 3,
    };

    CMMExplosiveItem();
    ~CMMExplosiveItem() override;

    bool HasExploded() const { return m_Exploded; }
    // The blast happens now; only the hit pieces' destruction waits.
    int32_t StartDestruction(float delay) override;

private:
    int32_t m_ExplosionType = EXPLOSION_CROSS;
    int32_t m_ExplosionSize = 1;
    reference_ptr<CParticleEffect2D> m_ExplosionEffect;
    bool m_Exploded = false;
};

} // namespace Kelvo
