// A graphic scene that accepts every call and keeps nothing; doubles derive
// from it and override the calls they record.
#pragma once

#include "graphics/interface/IGfxScene.h"

namespace Kelvo {

class CGfxSceneStub : public virtual IGfxScene
{
public:
    bool AddObject(std::shared_ptr<IGfxObject>) override { return true; }
    bool RemoveObject(std::shared_ptr<IGfxObject>) override { return true; }
    bool ClearObjects() override { return true; }
    bool AddScene(std::shared_ptr<IGfxScene>) override { return true; }
    bool RemoveScene(std::shared_ptr<IGfxScene>) override { return true; }
    bool ClearScenes() override { return true; }
    bool CollectScenes(std::vector<std::shared_ptr<IGfxScene>>&) override { return true; }
    bool PurgeObjects() override { return true; }
};

} // namespace Kelvo
