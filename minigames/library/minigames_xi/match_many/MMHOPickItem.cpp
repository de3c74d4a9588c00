#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"

#include "core/reflection/ClassDeclaration.h"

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

} // namespace Kelvo
