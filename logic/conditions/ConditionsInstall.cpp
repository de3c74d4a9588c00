#include "logic/conditions/ConditionsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "logic/conditions/Condition.h"
#include "logic/conditions/GameConditions.h"
#include "logic/conditions/ItemConditions.h"
#include "logic/conditions/ObjectConditions.h"
#include "logic/conditions/ProgressConditions.h"

namespace Kelvo {

// CIsItemPickedV2Condition, CIsCheckboxCheckedCondition and the two
// difficulty comparisons are registered but have no place in the start-up
// list.
void InstallConditions()
{
    AddEngineClasses({
        &CCondition::GetStaticTypeInfo,
        &CHOPassedCondition::GetStaticTypeInfo,
        &CIsActiveCondition::GetStaticTypeInfo,
        &CItemInInvCondition::GetStaticTypeInfo,
        &CItemOnMapCondition::GetStaticTypeInfo,
        &CItemPickedCondition::GetStaticTypeInfo,
        &CMinigamePassedCondition::GetStaticTypeInfo,
        &CZoomFinishedCondition::GetStaticTypeInfo,
        &CZoomCurrentlyOpenCondition::GetStaticTypeInfo,
        &CSaveExistsCondition::GetStaticTypeInfo,
        &CItemUsedUpCondition::GetStaticTypeInfo,
        &CIsAEInStateCondition::GetStaticTypeInfo,
        &CItemIsCompletedCondition::GetStaticTypeInfo,
        &CObjectiveStateCondition::GetStaticTypeInfo,
        &CIsLocationVisitedCondition::GetStaticTypeInfo,
        &CCompareStatesCondition::GetStaticTypeInfo,
        &CGameProgressCondition::GetStaticTypeInfo,
        &CCEContentEnabledCondition::GetStaticTypeInfo,
        &CExtrasEnabledCondition::GetStaticTypeInfo,
        &CFirstRunCondition::GetStaticTypeInfo,
        &CIsExpertModeOn::GetStaticTypeInfo,
        &CIsCECondition::GetStaticTypeInfo,
        &CIsTutorialFinishedCondition::GetStaticTypeInfo,
        &CIsTutorialActiveCondition::GetStaticTypeInfo,
        &CIsToggledCondition::GetStaticTypeInfo,
        &CIsInMainMenuCondition::GetStaticTypeInfo,
        &CIsOpenedFromMainMenuCondition::GetStaticTypeInfo,
        &CItemInBoxCondition::GetStaticTypeInfo,
        &CSliderPositionCondition::GetStaticTypeInfo,
        &CCutscenePlayedCondition::GetStaticTypeInfo,
        &CZoomShownCondition::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
