#include "widgets/ButtonsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "widgets/Button.h"
#include "widgets/RadioGroup.h"
#include "widgets/ToggleButton.h"

namespace Kelvo {

void InstallButtons()
{
    AddEngineClasses({
        &CButton::GetStaticTypeInfo,
        &CToggleButton::GetStaticTypeInfo,
        &CRadioGroup::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
