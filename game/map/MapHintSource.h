// What the game map and the location-group indicator need of the hint
// system: whether a loaded map still holds something for the player to do,
// and the flag that tells the map not to count itself as a hint while a
// location is being tested. The hint system sets itself here; while it is
// absent no location has anything to do.
#pragma once

#include <memory>

namespace Kelvo {

class CHierarchyObject;
class IHierarchy;

class IMapHintSource
{
public:
    virtual ~IMapHintSource() = default;
    // Whether the map holds a hint; never loads anything.
    virtual bool MapHoldsHint(const std::shared_ptr<IHierarchy>& map) = 0;
    // The program-wide flag: true while no location's action test runs.
    virtual bool IsActionTestIdle() = 0;
    virtual void SetActionTestIdle(bool idle) = 0;
};

// The hint context a hint search hands the map: it shows the hint on the
// objects it is given.
class IMapHintContext
{
public:
    virtual ~IMapHintContext() = default;
    // The hint points at this one object.
    virtual void SetHintTarget(const std::shared_ptr<CHierarchyObject>& object) = 0;
};

void SetMapHintSource(const std::weak_ptr<IMapHintSource>& source);
std::shared_ptr<IMapHintSource> GetMapHintSource();

} // namespace Kelvo
