// A scenario the project plays as a screen transition: it takes the
// project's slot of its "Direction" and "Type" when its map loads it.
#pragma once

#include "scenario/Scenario.h"

#include <cstdint>

namespace Kelvo {

class CFaderScenario : public CScenario
{
    KELVO_DECLARE_CLASS(CFaderScenario, CScenario)

public:
    virtual int GetType() const { return m_Type; }
    virtual int GetDirection() const { return m_Direction; }

    // Registers with the project the map gives; nothing without one.
    void RegisterWithProject();

    void OnLoad() override;
    // Types 1 and 2 take their slot back on every activation of their map.
    void OnHierarchyActivated() override;
    void Destroy() override;

private:
    int32_t m_Direction = 0;
    int32_t m_Type = 0;
};

} // namespace Kelvo
