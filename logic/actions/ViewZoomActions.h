// Actions that steer a 2D scene's camera from a map: lock and unlock the
// scene against the player's zooming and scrolling, zoom it to a point or
// back out. The scene does the zooming; an action whose "Target" does not
// resolve answers false and changes nothing.
#pragma once

#include "logic/actions/ActionLogic.h"
#include "scenario/BaseScene2D.h"

namespace Kelvo {

class CBlockZoomingAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CBlockZoomingAction, CActionLogic)

public:
    bool Execute() override;

    reference_ptr<CBaseScene2D> m_Target;
};

class CUnblockZoomingAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CUnblockZoomingAction, CActionLogic)

public:
    bool Execute() override;

    reference_ptr<CBaseScene2D> m_Target;
};

// Back to the zoom rectangle at zoom 1 over "Time".
class CUnzoomAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CUnzoomAction, CActionLogic)

public:
    // "Block zooming" locks the scene at once, while the view still moves.
    bool Execute() override;

    reference_ptr<CBaseScene2D> m_Target;
    float m_Time = 1.0f;
    bool m_BlockZooming = false;
};

// Centres "Position" at the scene's maximum zoom, kept inside its zoom rectangle.
class CZoomToPointAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CZoomToPointAction, CActionLogic)

public:
    // "Block zooming" locks the scene at once, while the view still moves.
    bool Execute() override;

    reference_ptr<CBaseScene2D> m_Target;
    vec2 m_Position{0.0f, 0.0f};
    float m_Time = 1.0f;
    bool m_BlockZooming = false;
};

} // namespace Kelvo
