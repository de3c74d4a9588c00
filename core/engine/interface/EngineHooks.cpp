#include "core/engine/interface/EngineHooks.h"

namespace Kelvo {

SEngineHooks& EngineHooks()
{
    static SEngineHooks s_Hooks;
    return s_Hooks;
}

} // namespace Kelvo
