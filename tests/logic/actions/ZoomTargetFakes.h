// A recording subclass of the sudden zoom that the zoom actions reach by
// class name: its starts go to the action tests' journal as "Name:start".
// The close-ups and their switchers are the real ones.
#pragma once

#include "game/map/SuddenZoom.h"
#include "logic/actions/ZoomTargets.h"
#include "tests/logic/actions/ActionTestSupport.h"

namespace Kelvo::Test {

// The real sudden zoom, journalling its starts; it starts once, without a scene.
class CSuddenZoomStandIn : public CSuddenZoom
{
    KELVO_DECLARE_CLASS(CSuddenZoomStandIn, CSuddenZoom)

public:
    bool Start() override;

    bool m_Started = false;
};

// Registers the recording class.
void EnsureZoomTargetClasses();

} // namespace Kelvo::Test
