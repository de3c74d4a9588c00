#include "tests/logic/conditions/ConditionTestSupport.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"
#include "logic/conditions/ConditionsInstall.h"
#include "tests/support/ListedClasses.h"

#include <algorithm>

namespace Kelvo::Test {
namespace {

const char* const kStartUpConditions[] = {
    "CHOPassedCondition",          "CIsActiveCondition",          "CItemInInvCondition",
    "CItemOnMapCondition",         "CItemPickedCondition",        "CMinigamePassedCondition",
    "CZoomFinishedCondition",      "CZoomCurrentlyOpenCondition", "CSaveExistsCondition",
    "CItemUsedUpCondition",        "CIsAEInStateCondition",       "CItemIsCompletedCondition",
    "CObjectiveStateCondition",    "CIsLocationVisitedCondition", "CCompareStatesCondition",
    "CGameProgressCondition",      "CCEContentEnabledCondition",  "CExtrasEnabledCondition",
    "CFirstRunCondition",          "CIsExpertModeOn",             "CIsCECondition",
    "CIsTutorialFinishedCondition", "CIsTutorialActiveCondition", "CIsToggledCondition",
    "CIsInMainMenuCondition",      "CIsOpenedFromMainMenuCondition", "CItemInBoxCondition",
    "CSliderPositionCondition",    "CCutscenePlayedCondition",    "CZoomShownCondition",
};

const char* const kListlessConditions[] = {
    "CIsItemPickedV2Condition",
    "CIsCheckboxCheckedCondition",
    "CIsDifficultyAboveCondition",
    "CIsDifficultyBelowCondition",
};

TEST_F(ConditionTest, EveryConditionClassRegistersOnTheBaseAndStartsUpInItsPlace)
{
    InstallConditions();
    const std::vector<std::string>& order = GetEngineClassOrder();
    std::vector<std::string> listed;
    for (TypeRecordAccessor accessor : GetEngineClassList())
        listed.push_back(accessor()->GetName());

    for (const char* name : kStartUpConditions) {
        SCOPED_TRACE(name);
        std::shared_ptr<CClassTypeInfo> type = FindClassByName(name);
        ASSERT_TRUE(type);
        ASSERT_TRUE(type->GetBaseType());
        EXPECT_EQ(type->GetBaseType()->GetName(), "CCondition");
        EXPECT_EQ(type->GetClassFlags(), 0u);
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end());
    }
    for (const char* name : kListlessConditions) {
        SCOPED_TRACE(name);
        std::shared_ptr<CClassTypeInfo> type = FindClassByName(name);
        ASSERT_TRUE(type);
        EXPECT_EQ(type->GetBaseType()->GetName(), "CCondition");
        EXPECT_EQ(std::find(order.begin(), order.end(), name), order.end());
        EXPECT_EQ(std::find(listed.begin(), listed.end(), name), listed.end());
    }
}

// The condition classes' registration table: the base stands second.
TEST(ConditionClasses, TheClassesTakeTheirTypeNumbersInTableOrder)
{
    ExpectTypeNumbersInTableOrder({
        "CIsItemPickedV2Condition", "CCondition", "CIsActiveCondition", "CItemInInvCondition",
        "CItemPickedCondition", "CItemUsedUpCondition", "CMinigamePassedCondition", "CHOPassedCondition",
        "CCutscenePlayedCondition", "CZoomFinishedCondition", "CZoomShownCondition", "CZoomCurrentlyOpenCondition",
        "CIsAEInStateCondition", "CItemOnMapCondition", "CItemIsCompletedCondition", "CObjectiveStateCondition",
        "CIsLocationVisitedCondition", "CIsExpertModeOn", "CCompareStatesCondition", "CGameProgressCondition",
        "CCEContentEnabledCondition", "CExtrasEnabledCondition", "CFirstRunCondition", "CSaveExistsCondition",
        "CIsCECondition", "CIsTutorialActiveCondition", "CIsTutorialFinishedCondition", "CIsToggledCondition",
        "CIsCheckboxCheckedCondition", "CIsInMainMenuCondition", "CIsOpenedFromMainMenuCondition",
        "CItemInBoxCondition", "CSliderPositionCondition", "CIsDifficultyAboveCondition",
        "CIsDifficultyBelowCondition",
    });
}

} // namespace
} // namespace Kelvo::Test
