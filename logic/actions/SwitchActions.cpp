#include "logic/actions/SwitchActions.h"

#include "core/base/Log.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "logic/actions/SwitcherTargets.h"
#include "logic/actions/ZoomTargets.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CSwitchAction, 0)
KELVO_REGISTER_CLASS(CSetSwitchTargetAction, 0)

namespace {

const char* const kSwitcherClass = "CHierarchySwitcher";
const char* const kZoomSwitcherClass = "CZoomSwitcher";
const char* const kMapNodeClass = "CProject_Hierarchy";

} // namespace

bool CSwitchAction::DeclareClass(CClassDeclaration<CSwitchAction>& c)
{
    c.Field<&CSwitchAction::m_Target>("Target");
    c.Field<&CSwitchAction::m_AllowSwitchOnSave>("Allow Switch On Save");
    return true;
}

bool CSwitchAction::Execute()
{
    std::shared_ptr<CHierarchyObject> target = m_Target.Get();
    if (auto switcher = TargetAs<ISwitchStarter>(target, kSwitcherClass)) {
        switcher->SwitchToTarget();
        if (m_AllowSwitchOnSave)
            switcher->MarkActiveSwitch();
        return true;
    }
    if (auto opener = TargetAs<IZoomContentOpener>(target, kZoomSwitcherClass)) {
        opener->OpenZoomContent();
        return true;
    }
    return false;
}

bool CSwitchAction::ProbeConditions()
{
    return m_Target.Get() != nullptr;
}

bool CSetSwitchTargetAction::DeclareClass(CClassDeclaration<CSetSwitchTargetAction>& c)
{
    c.Field<&CSetSwitchTargetAction::m_Switcher>("Switcher");
    c.Field<&CSetSwitchTargetAction::m_NewTarget>("New Target");
    return true;
}

bool CSetSwitchTargetAction::Execute()
{
    std::shared_ptr<CHierarchyObject> switcher = ResolveOfClass(m_Switcher, kSwitcherClass);
    std::shared_ptr<CHierarchyObject> target = ResolveOfClass(m_NewTarget, kMapNodeClass);
    if (!switcher || !target)
        return false;
    std::shared_ptr<IProperty> property = switcher->FindProperty("Target", "");
    if (!property) {
        Log("CSetSwitchTargetAction '%s': switcher '%s' has no \"Target\"", GetName().c_str(),
            switcher->GetName().c_str());
        return false;
    }
    property->SetId(target->GetGUID());
    return true;
}

} // namespace Kelvo
