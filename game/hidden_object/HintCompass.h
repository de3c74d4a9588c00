// A panel whose arrow turns to the target of the last hint at a set speed,
// stands still for a while, then trembles until the next hint. Angles are
// radians, clockwise on screen, from the upward direction.
#pragma once

#include <memory>

#include "core/base/MathTypes.h"
#include "core/reflection/Reference.h"
#include "widgets/Panel.h"

namespace Kelvo {

struct SHintData;

// The clockwise angle from a to v; 0 when either has no length.
float SignedAngle(const vec2& a, const vec2& v);

class CHintCompass : public CPanel
{
    KELVO_DECLARE_CLASS(CHintCompass, CPanel)

public:
    CHintCompass();
    ~CHintCompass() override;

    virtual void PointAt(const vec2& globalPosition);
    // Kinds without a target leave the arrow as it is.
    virtual void PointAtHint(const std::shared_ptr<SHintData>& step);
    void Update(float seconds) override;

    float GetTurnDuration() const { return m_Duration; }
    float GetTurnAngle() const { return m_Turn; }

private:
    reference_ptr<CPanel> m_Arrow;
    float m_Speed = 0.2f;
    float m_StandStill = 1.0f;
    float m_ClockwiseTremble = 1.0f;
    float m_CounterTremble = 1.0f;
    // Where the arrow is in its turn and stand-still, kept in saves.
    float m_Start = 0.0f;
    float m_Turn = 0.0f;
    float m_Elapsed = 0.0f;
    float m_Duration = 0.0f;
    float m_StandTimer = 0.0f;
};

} // namespace Kelvo
