// A flight of a 2D object from a start to an end point over time. The base
// flies in a straight line; other flights bend the path.
#pragma once

#include "core/base/MathTypes.h"

#include <memory>

namespace Kelvo {

class CHierarchyObject2D;

class CObject2DFlight
{
public:
    virtual ~CObject2DFlight() = default;

    // Mode 0: value is the duration in seconds; mode 1: a speed (above 0).
    // Runs, and answers true, only for a duration above 0.
    bool Start(const std::shared_ptr<CHierarchyObject2D>& owner, const vec2& start, const vec2& end, float value,
               bool global, int mode);
    void Update(float seconds);
    // Puts the owner on the end point and tells it the flight is over.
    void Finish();
    bool IsRunning() const { return m_Running; }
    float GetDuration() const { return m_Duration; }

protected:
    // The path point for a fraction of the duration in [0, 1); false when
    // the path has none there.
    virtual bool GetPosition(float fraction, vec2& point) const;
    // The seconds the flight takes by its mode and value; false when the
    // mode or value cannot make a flight.
    virtual bool ComputeDuration(float& seconds) const;
    // The mode's rule over a way of that length.
    bool DurationForLength(float length, float& seconds) const;

    vec2 m_Start;
    vec2 m_End;
    float m_Value = 0.0f;
    int m_Mode = 0;

private:
    void MoveOwner(const vec2& point) const;

    std::weak_ptr<CHierarchyObject2D> m_Owner;
    float m_Duration = 0.0f;
    float m_Elapsed = 0.0f;
    bool m_Global = false;
    bool m_Running = false;
};

} // namespace Kelvo
