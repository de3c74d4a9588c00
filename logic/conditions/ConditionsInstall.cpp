#include "logic/conditions/ConditionsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "logic/conditions/Condition.h"

namespace Kelvo {

void InstallConditions()
{
    AddEngineClasses({
        &CCondition::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
