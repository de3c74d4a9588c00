#include "widgets/PanelsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "widgets/Fader.h"
#include "widgets/Panel.h"
#include "widgets/UVPanel.h"
#include "widgets/WidePanel.h"

namespace Kelvo {

void InstallPanels()
{
    AddEngineClasses({
        &CPanel::GetStaticTypeInfo,
        &CUVPanel::GetStaticTypeInfo,
        &CWidePanel::GetStaticTypeInfo,
        &CFader::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
