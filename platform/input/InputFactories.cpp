#include "platform/input/InputFactories.h"

#include "core/engine/MeskServices.h"
#include "platform/input/Cursor.h"
#include "platform/input/NewInput.h"

namespace Kelvo {

void InstallInputFactories()
{
    SMeskFactories& factories = MeskFactories();
    factories.m_CreateInput = [] { return CNewInput::Create(); };
    factories.m_CreateCursor = []() -> std::shared_ptr<ICursor> { return std::make_shared<CCursor>(); };
}

} // namespace Kelvo
