#include "widgets/EditBoxInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "widgets/EditBox.h"

namespace Kelvo {

void InstallEditBox()
{
    AddEngineClasses({&CEditBox::GetStaticTypeInfo});
}

} // namespace Kelvo
