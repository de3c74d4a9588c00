#include "widgets/ButtonsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "widgets/Button.h"

namespace Kelvo {

void InstallButtons()
{
    AddEngineClasses({
        &CButton::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
