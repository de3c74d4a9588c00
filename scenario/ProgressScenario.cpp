#include "scenario/ProgressScenario.h"

#include "core/reflection/ClassDeclaration.h"
#include "scenario/Scenario.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProgressScenario, 0)

bool CProgressScenario::DeclareClass(CClassDeclaration<CProgressScenario>& c)
{
    c.Field<&CProgressScenario::m_Target>("Target Scenario");
    return true;
}

CProgressScenario::CProgressScenario() = default;
CProgressScenario::~CProgressScenario() = default;

void CProgressScenario::OnLoad()
{
    CBaseProgressBar::OnLoad();
    ApplyToScenario();
}

void CProgressScenario::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseProgressBar::OnPropertyChanged(field);
    if (IsField<&CProgressScenario::m_Target>(field))
        ApplyToScenario();
}

void CProgressScenario::RefreshProgress()
{
    ApplyToScenario();
}

void CProgressScenario::ApplyToScenario()
{
    std::shared_ptr<CScenario> target = m_Target.Get();
    if (!target)
        return;
    target->UpdateDuration();
    target->EvaluateAtTime(GetValue() * target->GetDuration());
}

} // namespace Kelvo
