#include "graphics/GfxScene.h"

#include "graphics/GfxObject.h"

#include <algorithm>

namespace Kelvo {
namespace {

// The first entry that still locks to the target.
template <class T>
auto FindLocking(std::vector<std::weak_ptr<T>>& entries, const std::shared_ptr<T>& target)
{
    return std::find_if(entries.begin(), entries.end(),
                        [&](const std::weak_ptr<T>& entry) { return entry.lock() == target; });
}

} // namespace

bool CGfxScene::AddObjectImpl(std::shared_ptr<IGfxObject> object)
{
    const std::shared_ptr<CGfxObject> gfxObject = std::dynamic_pointer_cast<CGfxObject>(object);
    if (!gfxObject)
        return false;
    // No test for repeats: an object added twice is drawn twice.
    m_Objects.push_back(gfxObject);
    if (m_Objects.size() > m_PurgeThreshold) {
        m_PurgeThreshold += kPurgeThresholdStep;
        PurgeObjects();
    }
    return true;
}

bool CGfxScene::RemoveObjectImpl(std::shared_ptr<IGfxObject> object)
{
    const std::shared_ptr<CGfxObject> gfxObject = std::dynamic_pointer_cast<CGfxObject>(object);
    if (!gfxObject)
        return false;
    const auto found = FindLocking(m_Objects, gfxObject);
    if (found == m_Objects.end())
        return false;
    m_Objects.erase(found);
    return true;
}

bool CGfxScene::ClearObjectsImpl()
{
    m_Objects.clear();
    return true;
}

bool CGfxScene::PurgeObjects()
{
    std::erase_if(m_Objects, [](const std::weak_ptr<CGfxObject>& entry) { return entry.expired(); });
    return true;
}

bool CGfxScene::Reaches(const CGfxScene& scene)
{
    if (&scene == this)
        return true;
    for (const std::weak_ptr<CGfxScene>& entry : m_Scenes)
        if (const std::shared_ptr<CGfxScene> child = entry.lock(); child && child->Reaches(scene))
            return true;
    return false;
}

bool CGfxScene::AddScene(std::shared_ptr<IGfxScene> scene)
{
    const std::shared_ptr<CGfxScene> child = std::dynamic_pointer_cast<CGfxScene>(scene);
    if (!child)
        return false;
    if (FindLocking(m_Scenes, child) != m_Scenes.end())
        return false;
    // The collecting walks recurse without a guard: the scenes must stay a tree.
    if (child->Reaches(*this))
        return false;
    m_Scenes.push_back(child);
    return true;
}

bool CGfxScene::RemoveScene(std::shared_ptr<IGfxScene> scene)
{
    const std::shared_ptr<CGfxScene> child = std::dynamic_pointer_cast<CGfxScene>(scene);
    if (!child)
        return false;
    const auto found = FindLocking(m_Scenes, child);
    if (found == m_Scenes.end())
        return false;
    m_Scenes.erase(found);
    return true;
}

bool CGfxScene::ClearScenes()
{
    m_Scenes.clear();
    return true;
}

bool CGfxScene::CollectScenes(std::vector<std::shared_ptr<IGfxScene>>& scenes)
{
    for (const std::weak_ptr<CGfxScene>& entry : m_Scenes) {
        if (const std::shared_ptr<CGfxScene> child = entry.lock()) {
            scenes.push_back(child);
            child->CollectScenes(scenes);
        }
    }
    return true;
}

} // namespace Kelvo
