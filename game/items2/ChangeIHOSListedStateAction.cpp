#include "game/items2/ChangeIHOSListedStateAction.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/items2/IHOSInventory.h"
#include "game/items2/IHOSItems.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CChangeIHOSListedStateAction, 0)

bool CChangeIHOSListedStateAction::DeclareClass(CClassDeclaration<CChangeIHOSListedStateAction>& c)
{
    using C = CChangeIHOSListedStateAction;
    c.Field<&C::m_Definition>("Definition");
    c.Field<&C::m_Listed>("Listed");
    return true;
}

CChangeIHOSListedStateAction::CChangeIHOSListedStateAction() = default;

CChangeIHOSListedStateAction::~CChangeIHOSListedStateAction() = default;

bool CChangeIHOSListedStateAction::Execute()
{
    if (std::shared_ptr<CIHOSItemDef> definition = m_Definition.Get())
        definition->SetListed(m_Listed);
    if (std::shared_ptr<CIHOSInventory> inventory = FirstIHOSInventory(GetHierarchy()))
        inventory->FillSlots();
    return true;
}

} // namespace Kelvo
