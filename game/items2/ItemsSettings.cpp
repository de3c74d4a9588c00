#include "game/items2/ItemsSettings.h"

#include "core/reflection/ClassDeclaration.h"
#include "widgets/Widget.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemsSettings, CLASS_FLAG_PROJECT_NODE)

bool CItemsSettings::DeclareClass(CClassDeclaration<CItemsSettings>& c)
{
    using C = CItemsSettings;
    c.Field<&C::m_ContextTemplate>("Context Template");
    return true;
}

CItemsSettings::CItemsSettings() = default;

CItemsSettings::~CItemsSettings() = default;

} // namespace Kelvo
