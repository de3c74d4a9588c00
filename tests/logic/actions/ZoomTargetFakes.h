// A recording stand-in for the sudden zooms of a higher floor that the zoom
// actions reach by class name: what it is asked goes to the action tests'
// journal as "Name:what". The close-ups and their switchers are the real ones.
#pragma once

#include "logic/actions/ZoomTargets.h"
#include "tests/logic/actions/ActionTestSupport.h"

namespace Kelvo::Test {

// "CSuddenZoom": starts once.
class CSuddenZoomStandIn : public CHierarchyObject, public ISuddenZoomStarter
{
    KELVO_DECLARE_CLASS(CSuddenZoomStandIn, CHierarchyObject)

public:
    bool Start() override;

    bool m_Running = false;
};

// Registers the stand-ins whose names no class of the program bears.
void EnsureZoomTargetClasses();

} // namespace Kelvo::Test
