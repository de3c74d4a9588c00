#include "tests/logic/actions/ZoomTargetFakes.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "tests/support/StandInClass.h"

#include <utility>

namespace Kelvo::Test {

KELVO_STAND_IN_RECORD(CSuddenZoomStandIn, "CSuddenZoomStandIn")

bool CSuddenZoomStandIn::DeclareClass(CClassDeclaration<CSuddenZoomStandIn>&)
{
    return true;
}

void EnsureZoomTargetClasses()
{
    if (!FindClassByName("CSuddenZoomStandIn"))
        CSuddenZoomStandIn::GetStaticTypeInfo();
    // Declares the record made just now.
    CollectTypes();
}

bool CSuddenZoomStandIn::Start()
{
    Journal().push_back(GetName() + ":start");
    return !std::exchange(m_Started, true);
}

} // namespace Kelvo::Test
