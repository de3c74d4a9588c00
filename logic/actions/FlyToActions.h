// Actions that fly a 2D object to where another object is now: in a straight
// line or along a sine wave. The end point is read when the action runs; the
// flight does not follow the end object afterwards.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

class CObject2DFlight;

class CFlyToAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CFlyToAction, CActionLogic)

public:
    // False without a target, an end object or a flight; true otherwise, also
    // when the mode or value keeps the flight from starting.
    bool Execute() override;
    virtual std::shared_ptr<CObject2DFlight> CreateFlight();

    reference_ptr<CHierarchyObject2D> m_Target;
    reference_ptr<CHierarchyObject2D> m_EndPosition;
    // 0: "Type Value" is the duration in seconds; 1: a speed in units per second.
    int m_Type = 0;
    float m_TypeValue = 1.0f;
};

class CFlyToSinAction : public CFlyToAction
{
    KELVO_DECLARE_CLASS(CFlyToSinAction, CFlyToAction)

public:
    std::shared_ptr<CObject2DFlight> CreateFlight() override;

    float m_Amplitude = 10.0f;
    // Half-waves along the way.
    int m_Repetitions = 1;
};

} // namespace Kelvo
