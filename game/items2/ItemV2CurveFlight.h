// An item widget's flight along a uniform Catmull-Rom curve that bulges to
// one side, kept inside the screen area by shrinking the bulge, while scale
// and rotation ease on their own curve. A set target is followed every step.
#pragma once

#include "game/items2/ItemV2Animation.h"

#include <array>

namespace Kelvo {

class CItemV2CurveFlight : public CItemV2Flight
{
    KELVO_DECLARE_CLASS(CItemV2CurveFlight, CItemV2Flight)

public:
    CItemV2CurveFlight();
    ~CItemV2CurveFlight() override;

    void ApplyProgress(float progress) override;
    // Ends where the eased scale and rotation end too.
    void FinishAnimations() override;
    bool StartToTarget(const std::shared_ptr<CItemV2Widget>& widget, float destRot, const vec2& destScale,
                       const std::shared_ptr<CHierarchyObject2D>& target) override;
    bool Start(const std::shared_ptr<CItemV2Widget>& widget, float destRot, const vec2& destScale,
               const vec2& destPos) override;
    float GetDistance() override { return m_Distance; }

    const vec2& GetDestPos() const { return m_DestPos; }
    // P0 to P3; the path runs from P1 to P2.
    const std::array<vec2, 4>& GetControlPoints() const { return m_Points; }

private:
    std::array<vec2, 4> m_Points{};
    vec2 m_StartScale{0.0f, 0.0f};
    vec2 m_DestScale{0.0f, 0.0f};
    float m_StartRot = 0.0f;
    float m_DestRot = 0.0f;
    float m_Distance = 0.0f;
    float m_SinusMultipler = 1.0f;
    vec2 m_StartPos{0.0f, 0.0f};
    vec2 m_DestPos{0.0f, 0.0f};
    reference_ptr<CHierarchyObject2D> m_DestTarget;
};

} // namespace Kelvo
