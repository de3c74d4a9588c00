// Actions that steer a 2D scene's view: one gives the scene a zooming
// rectangle as its zoom rectangle, one zooms the scene to a factor unless it
// is zoomed far enough already. Without "Target Scene" they act on the scene
// enclosing them; without a scene they answer false and change nothing.
#pragma once

#include "logic/actions/ActionLogic.h"
#include "scenario/BaseScene2D.h"
#include "scenario/ZoomingRectangle.h"

namespace Kelvo {

// The scene the actions act on.
std::shared_ptr<CBaseScene2D> ResolveTargetScene(const CHierarchyObject& action,
                                                 const reference_ptr<CBaseScene2D>& target);

class CSetZoomingRectangleAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSetZoomingRectangleAction, CActionLogic)

public:
    // A rectangle that does not resolve returns the scene to its own.
    bool Execute() override;

    reference_ptr<CBaseScene2D> m_TargetScene;
    reference_ptr<CZoomingRectangle> m_Rectangle;
    float m_Time = 1.0f;
};

class CEnsureSceneZoomAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CEnsureSceneZoomAction, CActionLogic)

public:
    // The current factor is the zoom rectangle's height over the view's.
    // Zooms around the zoom rectangle's centre when that factor is at most
    // "Zoom Factor" ("Zoom Should Be Greater" set) or above it (clear).
    bool Execute() override;

    reference_ptr<CBaseScene2D> m_TargetScene;
    float m_ZoomFactor = 1.1f;
    float m_Time = 0.25f;
    bool m_ZoomShouldBeGreater = true;
};

} // namespace Kelvo
