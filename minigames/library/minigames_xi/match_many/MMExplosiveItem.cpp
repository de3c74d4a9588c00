#include "minigames/library/minigames_xi/match_many/MMExplosiveItem.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/minigames_xi/match_many/MMShield.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMMExplosiveItem, 0)

CMMExplosiveItem::CMMExplosiveItem() = default;
CMMExplosiveItem::~CMMExplosiveItem() = default;

bool CMMExplosiveItem::DeclareClass(CClassDeclaration<CMMExplosiveItem>& c)
{
    using C = CMMExplosiveItem;
    c.Field<&C::m_ExplosionType>("Explosion type").Flags(FIELD_FLAG_EDITOR_HINT).Tag(0);
    c.Field<&C::m_ExplosionSize>("Explosion size");
    c.Field<&C::m_ExplosionEffect>("Explosion particle effect");
    return true;
}

int32_t CMMExplosiveItem::StartDestruction(float delay)
{
    const int32_t state = CMMObject::StartDestruction(delay);
    std::shared_ptr<CMatchManyMinigame> board = GetMinigame();
    if (!board || m_Exploded)
        return state;
    // Set before the blast: a chained item's blast reaching back skips this one.
    m_Exploded = true;
    if (std::shared_ptr<CMMTile> tile = GetTile())
        if (tile->GetCurrentShield())
            tile->DestroyShield(delay);
    board->Explode(m_ExplosionType, std::static_pointer_cast<CMMObject>(GetSelf()), m_ExplosionSize, true);
    if (std::shared_ptr<CParticleEffect2D> effect = m_ExplosionEffect.Get())
        effect->Play();
    return state;
}

} // namespace Kelvo
