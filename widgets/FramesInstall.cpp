#include "widgets/FramesInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "widgets/Frame.h"
#include "widgets/FrameDecorator.h"

namespace Kelvo {

void InstallFramesAndToolBoxes()
{
    AddEngineClasses({
        &CFrame::GetStaticTypeInfo,
        &CFrameDecorator::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
