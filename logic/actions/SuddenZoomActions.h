// Sudden zooms: one action animates the scale of a 2D object itself, the
// other starts a sudden-zoom object (a higher floor's "CSuddenZoom").
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

// Scales "Zoom target" linearly from "Start scale" to "End scale" over "Zoom
// time", one step per frame from the frame after the firing; the last step
// sets exactly "End scale". Firing it while it runs starts it over.
class CSuddenZoomAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSuddenZoomAction, CActionLogic)

public:
    static constexpr float kShortestZoomTime = 0.01f;

    // False without a target. Raises "Zoom time" to the shortest one in the
    // field itself, so the scale never divides by zero.
    bool Execute() override;
    void Update(float seconds) override;

    bool IsRunning() const { return m_Running; }
    float GetElapsed() const { return m_Elapsed; }

    reference_ptr<CHierarchyObject2D> m_ZoomTarget;
    vec2 m_StartScale{1.0f, 1.0f};
    vec2 m_EndScale{2.0f, 2.0f};
    float m_ZoomTime = 0.3f;

private:
    bool m_Running = false;
    float m_Elapsed = 0.0f;
};

class CStartSuddenZoomAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CStartSuddenZoomAction, CActionLogic)

public:
    // The sudden zoom's own answer: false when it runs already or cannot start.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Target;
};

} // namespace Kelvo
