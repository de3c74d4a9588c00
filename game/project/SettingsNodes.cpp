#include "game/project/SettingsNodes.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/project/Project.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_Settings, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_TapSettings, CLASS_FLAG_PROJECT_NODE)

bool CProject_Settings::DeclareClass(CClassDeclaration<CProject_Settings>&)
{
    return true;
}

void CProject_Settings::PreloadResources(bool fromFile)
{
    CHierarchyObject::PreloadResources(fromFile);
    SetDynamic(true);
}

void CProject_Settings::OnLoad()
{
    CHierarchyObject::OnLoad();
    SetDynamic(true);
}

void CProject_TapSettings::OnLoad()
{
    CHierarchyObject::OnLoad();
    if (std::shared_ptr<CProject> project = CProject::OfNode(*this))
        project->SetTapSettings(SelfAs<CProject_TapSettings>());
}

bool CProject_TapSettings::DeclareClass(CClassDeclaration<CProject_TapSettings>& c)
{
    using C = CProject_TapSettings;
    c.Field<&C::m_TapInMenu>("Tap In Menu");
    c.Field<&C::m_TapInGame>("Tap In Game");
    c.Field<&C::m_MissTapInMenu>("Miss Tap In Menu");
    c.Field<&C::m_MissTapInGame>("Miss Tap In Game");
    c.Field<&C::m_MissTapInHO>("Miss Tap In HO");
    c.Field<&C::m_MissTapCount>("Miss Tap Count In Game");
    c.Field<&C::m_TouchEffectsOnSwitchers>("Enable Touch Effects On Switchers");
    c.Field<&C::m_MinimalHOItemSize>("Minimal HOItem size in cm");
    return true;
}

} // namespace Kelvo
