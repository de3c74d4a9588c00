// A list of graphic objects a render pass draws, and a list of child scenes.
// The scene owns neither: scene objects own their drawables, and the scene
// forgets those that died.
#pragma once

#include "graphics/interface/IGfxScene.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CGfxObject;

class CGfxScene : public virtual IGfxScene
{
public:
    // Adding past this many entries purges dead ones and raises it by this step.
    static constexpr uint32_t kInitialPurgeThreshold = 2048;
    static constexpr uint32_t kPurgeThresholdStep = 1024;

    bool AddObject(std::shared_ptr<IGfxObject> object) override { return AddObjectImpl(std::move(object)); }
    bool RemoveObject(std::shared_ptr<IGfxObject> object) override { return RemoveObjectImpl(std::move(object)); }
    bool ClearObjects() override { return ClearObjectsImpl(); }
    bool AddScene(std::shared_ptr<IGfxScene> scene) override;
    bool RemoveScene(std::shared_ptr<IGfxScene> scene) override;
    bool ClearScenes() override;
    // Expired children are skipped and stay listed.
    bool CollectScenes(std::vector<std::shared_ptr<IGfxScene>>& scenes) override;
    bool PurgeObjects() override;

    // Entries, dead ones and repeats included.
    std::size_t GetObjectCount() const { return m_Objects.size(); }
    std::size_t GetSceneCount() const { return m_Scenes.size(); }
    uint32_t GetPurgeThreshold() const { return m_PurgeThreshold; }

protected:
    virtual bool AddObjectImpl(std::shared_ptr<IGfxObject> object);
    virtual bool RemoveObjectImpl(std::shared_ptr<IGfxObject> object);
    virtual bool ClearObjectsImpl();

    std::vector<std::weak_ptr<CGfxObject>> m_Objects;
    std::vector<std::weak_ptr<CGfxScene>> m_Scenes;

private:
    // True when the scene is this one or lies below it.
    bool Reaches(const CGfxScene& scene);

    uint32_t m_PurgeThreshold = kInitialPurgeThreshold;
};

} // namespace Kelvo
