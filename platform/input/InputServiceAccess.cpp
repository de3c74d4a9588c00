#include "platform/input/InputServiceAccess.h"

namespace Kelvo {

float GetInputSourceDpi()
{
    return 96.0f;
}

void EndWidgetPointer(int32_t)
{
}

void SetCoreApplicationActive(bool)
{
}

void ReattachInputService()
{
}

} // namespace Kelvo
