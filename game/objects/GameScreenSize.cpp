#include "game/objects/GameScreenSize.h"

#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObject.h"
#include "scenario/IScene2DProject.h"

namespace Kelvo {

vec2 GetGameScreenSize(const CHierarchyObject& object)
{
    std::shared_ptr<CHierarchyObject> project = object.GetOwnerProject();
    if (auto* scenes = dynamic_cast<IScene2DProject*>(project.get())) {
        const vec2 size = scenes->GetSceneSize();
        if (size.x > 0.0f && size.y > 0.0f)
            return size;
    }
    IMesk* core = GetMeskInstance();
    if (std::shared_ptr<IConfig> config = core ? core->GetConfig() : nullptr)
        return {static_cast<float>(config->GetDesignWidth()), static_cast<float>(config->GetDesignHeight())};
    return {1024.0f, 768.0f};
}

} // namespace Kelvo
