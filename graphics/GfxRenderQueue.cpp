#include "graphics/GfxRenderQueue.h"

#include "graphics/GfxObject.h"

#include <algorithm>

namespace Kelvo {

bool CGfxRenderQueue::Admits(CGfxObject& object) const
{
    return object.IsRenderable() && object.GetRenderKey() >= m_MinimumKey;
}

bool CGfxRenderQueue::Offer(const std::shared_ptr<CGfxObject>& object)
{
    if (!object || !Admits(*object))
        return false;
    m_Objects.push_back(object);
    return true;
}

void CGfxRenderQueue::Sort()
{
    std::sort(m_Objects.begin(), m_Objects.end(),
              [](const std::shared_ptr<CGfxObject>& a, const std::shared_ptr<CGfxObject>& b) {
                  return a->GetRenderKey() < b->GetRenderKey();
              });
}

void CGfxRenderQueue::Prepare(const std::shared_ptr<IRenderer>& renderer)
{
    for (const std::shared_ptr<CGfxObject>& object : m_Objects)
        object->PrepareRender(renderer);
}

void CGfxRenderQueue::Draw(const std::shared_ptr<IRenderer>& renderer)
{
    for (const std::shared_ptr<CGfxObject>& object : m_Objects)
        object->Render(renderer);
}

} // namespace Kelvo
