// What the switch and cut-scene actions need of a hierarchy switcher. The
// switcher lives on a higher floor ("CHierarchySwitcher") and implements this;
// the actions find it by its registered name and call through the interface.
#pragma once

namespace Kelvo {

// "CHierarchySwitcher"
class ISwitchStarter
{
public:
    virtual ~ISwitchStarter() = default;
    // Starts the switch: nothing when the target is the switcher's own map or
    // its conditions fail.
    virtual void SwitchToTarget() = 0;
    // Marks a switch that became due at once ("Active" already set) so the
    // project records it with its background save.
    virtual void MarkActiveSwitch() = 0;
};

} // namespace Kelvo
