// What 2D scenes ask of the game parts above them: whether a close-up is
// open, the inventory holds a dragged item, the hidden-object scene refuses
// the player's zooming and dragging, or the diary is shown. Each part installs
// its answer when it comes up; while none is installed nothing stands in the
// way.
#pragma once

#include <memory>

namespace Kelvo {

class ISceneCloseUps
{
public:
    virtual ~ISceneCloseUps() = default;
    virtual bool IsZoomOpen() = 0;
};

class ISceneInventory
{
public:
    virtual ~ISceneInventory() = default;
    // A grab then carries no object of its own to scroll the scene with.
    virtual bool IsHoldingDraggedItem() = 0;
};

class ISceneHiddenObjects
{
public:
    virtual ~ISceneHiddenObjects() = default;
    virtual bool RefusesSceneGestures() = 0;
};

class ISceneDiary
{
public:
    virtual ~ISceneDiary() = default;
    virtual bool IsShown() = 0;
};

// Registered with a scene while shown; a shown highlight stops drag scrolling.
class ISceneHighlight
{
public:
    virtual ~ISceneHighlight() = default;
    virtual bool IsHighlightShown() = 0;
};

// One slot per interface, held weakly.
template <class Hook>
std::weak_ptr<Hook>& SceneGameHook()
{
    static std::weak_ptr<Hook> s_Hook;
    return s_Hook;
}

template <class Hook>
std::shared_ptr<Hook> FindSceneGameHook()
{
    return SceneGameHook<Hook>().lock();
}

} // namespace Kelvo
