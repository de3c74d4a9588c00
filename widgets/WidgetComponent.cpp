#include "widgets/WidgetComponent.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CWidgetComponent, CLASS_FLAG_ABSTRACT)

bool CWidgetComponent::DeclareClass(CClassDeclaration<CWidgetComponent>&)
{
    return true;
}

} // namespace Kelvo
