#include "platform/win32/ApplicationHooks.h"

namespace Kelvo {

SApplicationHooks& ApplicationHooks()
{
    static SApplicationHooks s_Hooks;
    return s_Hooks;
}

} // namespace Kelvo
