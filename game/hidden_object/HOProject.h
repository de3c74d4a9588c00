// What the hidden-object scenes ask of the game project beyond the landed
// project interfaces: whether the current node is a hidden-object scene's,
// the touch settings and their indicator, the loading of a minigame map into
// a scene, whether the developer console is open and the names of maps. The project implements
// it; without a project, or with another one, every answer is "no".
#pragma once

#include "core/base/MathTypes.h"

#include <memory>
#include <string>

namespace Kelvo {

class CHierarchyObject;
class IHierarchy;

// The project's tap settings, as the hidden-object list and items read them.
struct SHOTapSettings
{
    bool m_TapInGame = true;
    bool m_MissTapInHO = true;
    // "Minimal HOItem size in cm": the least size a hidden-object item takes
    // under the finger.
    float m_MinimalItemSize = 1.0f;
};

class IHOProject
{
public:
    virtual ~IHOProject() = default;
    // The current map node is a hidden-object scene's node.
    virtual bool IsCurrentHOGame() = 0;
    // False when the project has no tap settings.
    virtual bool GetHOTapSettings(SHOTapSettings& settings) = 0;
    // The tap indicator made from the template of that name, at the
    // position; true when one was made.
    virtual bool ShowTapIndicator(const std::string& name, const vec2& position) = 0;
    // Asks the custom map node to load its map into the target widget and
    // raise its "OnLoad" once the map is in place; false when it cannot.
    virtual bool RequestCustomMapLoad(const std::shared_ptr<CHierarchyObject>& customMap,
                                      const std::shared_ptr<CHierarchyObject>& target) = 0;
    virtual bool IsConsoleOpen() = 0;
    // The name of the project node whose map it is; empty when no node holds it.
    virtual std::string GetMapName(const std::shared_ptr<IHierarchy>& map) = 0;
    // A save is playing out the switches due: the maps it enters now are
    // left again before it writes.
    virtual bool IsPlayingOutSaveSwitches() { return false; }
};

// The project of the object's map when it answers the interface; else empty.
std::shared_ptr<IHOProject> FindHOProject(const CHierarchyObject& object);

// The project of the object's map plays the extras (its current game
// content is of type 2).
bool IsPlayingExtras(const CHierarchyObject& object);

} // namespace Kelvo
