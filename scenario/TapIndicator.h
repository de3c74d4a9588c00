// A short-lived marker of a tap: whatever lies under it draws the marker, it
// runs its "OnPlay" actions when played, and it takes itself and everything
// below it out of its map in the update after the object it watches ends.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/Reference.h"

namespace Kelvo {

class CTapIndicator : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CTapIndicator, CHierarchyObject2D)

public:
    CTapIndicator();
    ~CTapIndicator() override;

    // Runs the actions listed under "OnPlay".
    void Play();
    // The watched object has ended: the indicator goes at its next update.
    void OnTargetEnd();
    bool IsFinished() const { return m_Finished; }
    // Connects the source's "OnEnd", else its "OnStop", to "OnTargetEnd";
    // with neither, or no source, the indicator is finished at once. Maps
    // opened by the tools bind nothing.
    void BindEndEvent();

    void OnLoad() override;
    void Update(float seconds) override;

private:
    reference_ptr<IHierarchyObject> m_EndEventSource;
    bool m_Finished = false;
};

} // namespace Kelvo
