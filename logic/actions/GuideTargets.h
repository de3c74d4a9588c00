// What the hint, tutorial, map and achievement actions need of highlights,
// tutorials, the game map and achievements. Those subsystems implement these
// interfaces on their classes; the actions find the classes by their
// registered names (given at each interface) and call through them.
#pragma once

#include <memory>

namespace Kelvo {

class CHierarchyObject;

// "CHighLight" and "CHighLightEx"
class IHighlight
{
public:
    virtual ~IHighlight() = default;
    // Starts it; what a start while it runs does is the highlight's own
    // (the single-spot one starts over unless it is fading in).
    virtual void Invoke() = 0;
    virtual void Close() = 0;
};

// "CTutorialObject"
class ITutorialDisplay
{
public:
    virtual ~ITutorialDisplay() = default;
    virtual void Show() = 0;
    // With finish the tutorial is marked finished too.
    virtual void Hide(bool finish) = 0;
};

// "CGameMap"
class IMapElements
{
public:
    virtual ~IMapElements() = default;
    // Locations and connectors of the object (or below it); nothing for an
    // empty object.
    virtual void SetElementsEnabled(bool enable, const std::shared_ptr<CHierarchyObject>& object,
                                    bool markVisited) = 0;
};

// "CEventAchievement"
class ICollectableAchievement
{
public:
    virtual ~ICollectableAchievement() = default;
    // Nothing when it is completed already.
    virtual void Collect() = 0;
};

} // namespace Kelvo
