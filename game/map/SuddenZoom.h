// A short scripted camera move: while its scenario plays, the outermost 2D
// scene above the object is zoomed onto "Zooming Point" by "Magnification",
// widgets take no input and the cursor is hidden; when the scenario ends the
// scene's viewport is put back as it was and "OnEnd" is raised.
#pragma once

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Reference.h"
#include "logic/actions/ZoomTargets.h"
#include "scenario/Scenario.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class CBaseScene2D;

class CSuddenZoom : public CHierarchyObject, public ISuddenZoomStarter
{
    KELVO_DECLARE_CLASS(CSuddenZoom, CHierarchyObject)

public:
    // The cursor request hidden during the zoom.
    static constexpr int32_t kCursorPriority = 14;
    // The input filter entry that keeps widgets from input during the zoom.
    static constexpr int32_t kFilterKey = 8;
    // How far left a wide scene's point lies in a project that is not wide.
    static constexpr float kNarrowProjectShift = 128.0f;

    CSuddenZoom();
    ~CSuddenZoom() override;

    // False while running, without a 2D scene above or without a scenario.
    bool Start() override;
    // The scenario's end: the viewport back, input and cursor back, "OnEnd".
    void OnScenarioEnd();

    void Update(float seconds) override;

    bool IsRunning() const { return m_Running; }

private:
    std::shared_ptr<CBaseScene2D> FindOutermostScene() const;
    // The point the scene zooms onto this frame.
    vec2 ZoomPoint(const CBaseScene2D& scene) const;

    vec2 m_ZoomingPoint{0.0f, 0.0f};
    float m_Magnification = 1.0f;
    reference_ptr<CScenario> m_Scenario;

    bool m_Running = false;
    std::weak_ptr<CBaseScene2D> m_Scene;
    vec2 m_SavedOffset{0.0f, 0.0f};
    vec2 m_SavedSize{0.0f, 0.0f};
};

} // namespace Kelvo
