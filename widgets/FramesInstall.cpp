#include "widgets/FramesInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "widgets/DragWidget.h"
#include "widgets/Frame.h"
#include "widgets/FrameDecorator.h"
#include "widgets/ToolBox.h"

namespace Kelvo {

void InstallFramesAndToolBoxes()
{
    AddEngineClasses({
        &CFrame::GetStaticTypeInfo,
        &CFrameDecorator::GetStaticTypeInfo,
        &CDragWidget::GetStaticTypeInfo,
        &CToolBox::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
