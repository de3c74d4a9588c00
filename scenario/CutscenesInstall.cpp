#include "scenario/CutscenesInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "scenario/CutsceneInvoker.h"

namespace Kelvo {

void InstallCutscenes()
{
    AddEngineClasses({&CCutsceneInvoker::GetStaticTypeInfo, &CCutsceneInvokerLooped::GetStaticTypeInfo});
}

} // namespace Kelvo
