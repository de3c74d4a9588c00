#include "tests/logic/actions/ZoomTargetFakes.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "logic/conditions/ConditionTargets.h"
#include "tests/support/StandInClass.h"

#include <utility>

namespace Kelvo::Test {

KELVO_STAND_IN_RECORD(CZoomContentStandIn, "CZoomContent")
KELVO_STAND_IN_RECORD(CZoomSwitcherStandIn, "CZoomSwitcher")
KELVO_STAND_IN_RECORD(CSuddenZoomStandIn, "CSuddenZoomStandIn")

bool CZoomContentStandIn::DeclareClass(CClassDeclaration<CZoomContentStandIn>& c)
{
    c.Flag<&CZoomContentStandIn::m_ObjectFlags, ZOOM_CONTENT_FLAG_SHOWN>("Shown");
    c.EventField("OnExpired");
    return true;
}

bool CZoomSwitcherStandIn::DeclareClass(CClassDeclaration<CZoomSwitcherStandIn>&)
{
    return true;
}

bool CSuddenZoomStandIn::DeclareClass(CClassDeclaration<CSuddenZoomStandIn>&)
{
    return true;
}

void EnsureZoomTargetClasses()
{
    const std::pair<const char*, TypeRecordAccessor> standIns[] = {
        {"CZoomContent", &CZoomContentStandIn::GetStaticTypeInfo},
        {"CZoomSwitcher", &CZoomSwitcherStandIn::GetStaticTypeInfo},
        {"CSuddenZoomStandIn", &CSuddenZoomStandIn::GetStaticTypeInfo},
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

void CZoomContentStandIn::DecExpiredCounter()
{
    Record(*this, "dec");
    if (m_Counter > 0 && --m_Counter == 0)
        FireActionList("OnExpired");
}

void CZoomContentStandIn::FireExpiredIfLast()
{
    Record(*this, "fire-if-last");
    if (m_Counter == 1)
        FireActionList("OnExpired");
}

void CZoomSwitcherStandIn::OpenZoomContent()
{
    Record(*this, "open");
}

bool CSuddenZoomStandIn::Start()
{
    Record(*this, "start");
    return !std::exchange(m_Started, true);
}

} // namespace Kelvo::Test
