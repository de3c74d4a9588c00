#include "platform/input/InputFactories.h"

#include "core/engine/interface/EngineHooks.h"
#include "platform/input/NewInput.h"

namespace Kelvo {

void InstallInputFactories()
{
    EngineHooks().m_CreateInput = [] { return CNewInput::Create(); };
}

} // namespace Kelvo
