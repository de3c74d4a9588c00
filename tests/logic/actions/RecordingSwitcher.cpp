#include "tests/logic/actions/RecordingSwitcher.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "tests/support/StandInClass.h"

namespace Kelvo::Test {

KELVO_STAND_IN_RECORD(CRecordingSwitcher, "CRecordingSwitcher")

bool CRecordingSwitcher::DeclareClass(CClassDeclaration<CRecordingSwitcher>&)
{
    return true;
}

void CRecordingSwitcher::SwitchToTarget()
{
    Journal().push_back(GetName() + ":switch");
    CHierarchySwitcher::SwitchToTarget();
}

void CRecordingSwitcher::MarkActiveSwitch()
{
    Journal().push_back(GetName() + ":mark");
    CHierarchySwitcher::MarkActiveSwitch();
}

void CRecordingSwitcher::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHierarchySwitcher::OnPropertyChanged(field);
    Journal().push_back(GetName() + ":changed(" + field->GetName() + ")");
}

void EnsureRecordingSwitcherClass()
{
    CHierarchySwitcher::GetStaticTypeInfo();
    CRecordingSwitcher::GetStaticTypeInfo();
    CollectTypes();
}

} // namespace Kelvo::Test
