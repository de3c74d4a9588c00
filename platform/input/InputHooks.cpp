#include "platform/input/InputHooks.h"

namespace Kelvo {

SInputHooks& InputHooks()
{
    static SInputHooks s_Hooks;
    return s_Hooks;
}

} // namespace Kelvo
