#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"

#include "core/base/Random.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/hidden_object/HOEffects.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOItem.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMMHOPickItem, 0)

CMMHOPickItem::CMMHOPickItem() = default;
CMMHOPickItem::~CMMHOPickItem() = default;

bool CMMHOPickItem::DeclareClass(CClassDeclaration<CMMHOPickItem>& c)
{
    using C = CMMHOPickItem;
    c.Field<&C::m_TimeBetweenBarricades>("Time between barricades");
    c.Field<&C::m_BarricadeEffect>("Barricade particle effect");
    c.Field<&C::m_PickUpScenario>("PickUp scenario");
    return true;
}

void CMMHOPickItem::Wait()
{
    // 1 to 1.2 times the base wait.
    m_BarricadeTimer = m_TimeBetweenBarricades + m_TimeBetweenBarricades * 0.2f * RandomUnit();
}

void CMMHOPickItem::BuildBarricadesAndWait()
{
    if (std::shared_ptr<CMatchManyMinigame> board = GetMinigame())
        board->BuildBarricades(GetTile());
    Wait();
}

// The wait is not stored: a pick item read from a save waits a whole one,
// where walls in its first frame would change the board the save kept. A
// copy made in play has no template yet when it loads, and walls at once.
void CMMHOPickItem::OnLoad()
{
    CMMObject::OnLoad();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && !map->IsEditorHierarchy() && GetTemplateObject() && GetTile())
        Wait();
}

void CMMHOPickItem::StartBarricades()
{
    BuildBarricadesAndWait();
}

void CMMHOPickItem::Update(float seconds)
{
    std::shared_ptr<CMatchManyMinigame> board = GetMinigame();
    if (board && board->IsGameActive() && !board->QueryHoState() && GetTemplateObject()) {
        m_BarricadeTimer -= seconds;
        if (m_BarricadeTimer < 0.0f) {
            BuildBarricadesAndWait();
            if (std::shared_ptr<CParticleEffect2D> effect = m_BarricadeEffect.Get()) {
                effect->SetGlobalPosition(GetGlobalPosition());
                effect->Play();
            }
        }
    }
    CMMObject::Update(seconds);
}

int32_t CMMHOPickItem::StartDestruction(float delay)
{
    const int32_t state = CMMObject::StartDestruction(delay);
    std::shared_ptr<CHOInstance> scene = CMatchManyMinigame::GetActiveHOScene();
    // A random item not found yet (the scene's own choice for a found item).
    std::shared_ptr<CHOItemBase> item = scene ? scene->PickRandomItemForHint(false) : nullptr;
    if (!item)
        return state;
    if (std::shared_ptr<CScenario> scenario = m_PickUpScenario.Get()) {
        CHOEffects::SetScenarioPosition(scenario, GetGlobalPosition(), true);
        CHOEffects::SetScenarioPosition(scenario, item->GetHintPosition(), false);
        scenario->Play();
    }
    if (std::shared_ptr<CMatchManyMinigame> board = GetMinigame()) {
        board->SetLastPickedHOItem(item);
        board->SetLastPickedHOTile(std::dynamic_pointer_cast<CMMTile>(GetParent()));
    }
    // Found as by a click, last: without a flight to the list the scene
    // counts it at once, and a winning count plays the board's win scenario
    // only when the board knows the picked item.
    item->PickItem();
    return state;
}

} // namespace Kelvo
