#include "effects/cloth/ClothInstall.h"

#include "effects/cloth/Cloth2D.h"
#include "effects/cloth/SimpleCloth.h"

#include "core/engine/creation/EngineClasses.h"

namespace Kelvo {

void InstallCloth()
{
    AddEngineClasses({&CSimpleCloth::GetStaticTypeInfo, &CCloth2D::GetStaticTypeInfo});
}

} // namespace Kelvo
