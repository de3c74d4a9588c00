#include "widgets/SlidersInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "widgets/ProgressBar.h"
#include "widgets/ScrollImage.h"
#include "widgets/Slider.h"

namespace Kelvo {

void InstallSliders()
{
    AddEngineClasses({
        &CSlider::GetStaticTypeInfo,
        &CScrollImage::GetStaticTypeInfo,
        &CBaseProgressBar::GetStaticTypeInfo,
        &CProgressBar::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
