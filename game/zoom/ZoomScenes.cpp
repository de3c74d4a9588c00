#include "game/zoom/ZoomScenes.h"

#include "game/zoom/ZoomContent.h"
#include "game/zoom/ZoomScene.h"

#include <vector>

namespace Kelvo {

namespace {

// Entries are never removed: a scene that is gone no longer resolves.
std::vector<std::weak_ptr<CZoomScene>>& SceneList()
{
    static std::vector<std::weak_ptr<CZoomScene>> s_Scenes;
    return s_Scenes;
}

} // namespace

void RegisterZoomScene(const std::shared_ptr<CZoomScene>& scene)
{
    if (scene)
        SceneList().push_back(scene);
}

std::shared_ptr<CZoomScene> GetVisibleZoomScene()
{
    for (const auto& entry : SceneList()) {
        std::shared_ptr<CZoomScene> scene = entry.lock();
        if (scene && scene->IsVisibleInTree())
            return scene;
    }
    return {};
}

std::shared_ptr<CZoomContent> GetOpenZoomContent()
{
    std::shared_ptr<CZoomScene> scene = GetVisibleZoomScene();
    std::shared_ptr<CZoomContent> content = scene ? scene->GetShownContent() : nullptr;
    return content && content->IsActive() ? content : nullptr;
}

bool IsZoomOpen()
{
    return GetOpenZoomContent() != nullptr;
}

} // namespace Kelvo
