#include "widgets/SlidersInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "widgets/Slider.h"

namespace Kelvo {

void InstallSliders()
{
    AddEngineClasses({
        &CSlider::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
