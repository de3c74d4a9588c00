#include "game/project/ProjectHooks.h"

#include "core/engine/interface/MeskServices.h"
#include "game/project/Project.h"

namespace Kelvo {

void InstallProjectHooks()
{
    MeskFactories().m_SetProjectOption = [](CHierarchyObject& object, bool layer) {
        if (auto* project = dynamic_cast<CProject*>(&object))
            project->SetLoadOption(layer);
    };
}

} // namespace Kelvo
