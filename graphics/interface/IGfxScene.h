// A graphic scene: the draw list a render pass names, and its child scenes.
// Shared pointers given to it are only inspected; it keeps weak references.
#pragma once

#include <memory>
#include <vector>

namespace Kelvo {

class IGfxObject;

class IGfxScene
{
public:
    virtual ~IGfxScene() = default;
    // An object added twice is listed, and drawn, twice. False for an empty
    // pointer or an object the graphics layer did not make.
    virtual bool AddObject(std::shared_ptr<IGfxObject> object) = 0;
    // Removes the first entry of the object; false when it is not listed.
    virtual bool RemoveObject(std::shared_ptr<IGfxObject> object) = 0;
    virtual bool ClearObjects() = 0;
    // False when the scene is already a child, is not a graphics-layer scene,
    // or would become its own descendant.
    virtual bool AddScene(std::shared_ptr<IGfxScene> scene) = 0;
    virtual bool RemoveScene(std::shared_ptr<IGfxScene> scene) = 0;
    virtual bool ClearScenes() = 0;
    // Appends the living descendants, depth first, each before its children.
    virtual bool CollectScenes(std::vector<std::shared_ptr<IGfxScene>>& scenes) = 0;
    // Forgets the objects that died.
    virtual bool PurgeObjects() = 0;
};

} // namespace Kelvo
