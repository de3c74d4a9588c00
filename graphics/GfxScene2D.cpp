#include "graphics/GfxScene2D.h"

#include "graphics/GfxObject.h"
#include "graphics/GfxRenderQueue.h"

namespace Kelvo {

void CGfxScene2D::CollectObjects(CGfxRenderQueue& queue)
{
    queue.Reserve(queue.GetObjects().size() + m_Objects.size());
    for (const std::weak_ptr<CGfxObject>& entry : m_Objects)
        queue.Offer(entry.lock());
}

void CGfxScene2D::CollectObjectsRecursive(CGfxRenderQueue& queue)
{
    CollectObjects(queue);
    for (auto it = m_Scenes.begin(); it != m_Scenes.end();) {
        const std::shared_ptr<CGfxScene> child = it->lock();
        if (!child) {
            it = m_Scenes.erase(it);
            continue;
        }
        if (const auto child2D = std::dynamic_pointer_cast<CGfxScene2D>(child))
            child2D->CollectObjectsRecursive(queue);
        ++it;
    }
}

} // namespace Kelvo
