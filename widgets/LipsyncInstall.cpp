#include "widgets/LipsyncInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "widgets/Lipsync.h"
#include "widgets/LipsyncData.h"

namespace Kelvo {

void InstallLipsync()
{
    AddEngineClasses({&CLipsync::GetStaticTypeInfo});
    LipsyncFiles() = std::make_shared<CLipsyncFiles>();
}

} // namespace Kelvo
