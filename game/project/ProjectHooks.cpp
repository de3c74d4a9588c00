#include "game/project/ProjectHooks.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/engine/interface/MeskServices.h"
#include "game/project/Project.h"
#include "game/project/ResourceGroupNodes.h"
#include "game/project/ResourceNodes.h"

namespace Kelvo {

void InstallProjectHooks()
{
    AddEngineClasses({
        &CProject_ResourcesRoot::GetStaticTypeInfo,
        &CProject_Resources::GetStaticTypeInfo,
        &CProject_TextureResources::GetStaticTypeInfo,
        &CProject_TextureResourcesUsed::GetStaticTypeInfo,
        &CProject_TextureResourcesUnused::GetStaticTypeInfo,
        &CProject_Resource::GetStaticTypeInfo,
        &CProject_TextureResource::GetStaticTypeInfo,
        &CProject_FontResource::GetStaticTypeInfo,
        &CProject_SoundResource::GetStaticTypeInfo,
        &CProject_VideoResource::GetStaticTypeInfo,
    });
    MeskFactories().m_SetProjectOption = [](CHierarchyObject& object, bool layer) {
        if (auto* project = dynamic_cast<CProject*>(&object))
            project->SetLoadOption(layer);
    };
}

} // namespace Kelvo
