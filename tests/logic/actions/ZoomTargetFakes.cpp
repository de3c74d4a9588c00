#include "tests/logic/actions/ZoomTargetFakes.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "tests/support/StandInClass.h"

#include <utility>

namespace Kelvo::Test {

KELVO_STAND_IN_RECORD(CSuddenZoomStandIn, "CSuddenZoom")

bool CSuddenZoomStandIn::DeclareClass(CClassDeclaration<CSuddenZoomStandIn>&)
{
    return true;
}

void EnsureZoomTargetClasses()
{
    const std::pair<const char*, TypeRecordAccessor> standIns[] = {
        {"CSuddenZoom", &CSuddenZoomStandIn::GetStaticTypeInfo},
    };
    for (const auto& [name, accessor] : standIns)
        if (!FindClassByName(name))
            accessor();
    // Declares the records made just now.
    CollectTypes();
}

namespace {

void Record(const CHierarchyObject& object, const std::string& what)
{
    Journal().push_back(object.GetName() + ":" + what);
}

} // namespace

bool CSuddenZoomStandIn::Start()
{
    Record(*this, "start");
    return !std::exchange(m_Running, true);
}

} // namespace Kelvo::Test
