#include "platform/input/InputFactories.h"

#include "core/engine/interface/EngineHooks.h"
#include "platform/input/Cursor.h"
#include "platform/input/NewInput.h"

namespace Kelvo {

void InstallInputFactories()
{
    SEngineHooks& hooks = EngineHooks();
    hooks.m_CreateInput = [] { return CNewInput::Create(); };
    hooks.m_CreateCursor = []() -> std::shared_ptr<ICursor> { return std::make_shared<CCursor>(); };
}

} // namespace Kelvo
