// The condition classes take their type numbers in this order.
#include "core/reflection/RegistrationTable.h"

namespace Kelvo {

namespace {

const CRegistrationTable kConditionsTable({
    "CIsItemPickedV2Condition", "CCondition", "CIsActiveCondition", "CItemInInvCondition", "CItemPickedCondition", "CItemUsedUpCondition", "CMinigamePassedCondition", "CHOPassedCondition", "CCutscenePlayedCondition", "CZoomFinishedCondition", "CZoomShownCondition", "CZoomCurrentlyOpenCondition", "CIsAEInStateCondition", "CItemOnMapCondition", "CItemIsCompletedCondition", "CObjectiveStateCondition", "CIsLocationVisitedCondition", "CIsExpertModeOn", "CCompareStatesCondition", "CGameProgressCondition", "CCEContentEnabledCondition", "CExtrasEnabledCondition", "CFirstRunCondition", "CSaveExistsCondition", "CIsCECondition", "CIsTutorialActiveCondition", "CIsTutorialFinishedCondition", "CIsToggledCondition", "CIsCheckboxCheckedCondition", "CIsInMainMenuCondition", "CIsOpenedFromMainMenuCondition", "CItemInBoxCondition", "CSliderPositionCondition", "CIsDifficultyAboveCondition", "CIsDifficultyBelowCondition", 
});

} // namespace

} // namespace Kelvo
