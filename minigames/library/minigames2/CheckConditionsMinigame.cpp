#include "minigames/library/minigames2/CheckConditionsMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCheckConditionsMinigame, 0)

bool CCheckConditionsMinigame::DeclareClass(CClassDeclaration<CCheckConditionsMinigame>& c)
{
    using C = CCheckConditionsMinigame;
    c.Flag<&C::m_ObjectFlags, CHECK_CONDITIONS_FLAG_ALL>("All conditions must be true")
        .Describe("Indicates that all of the conditions must be true to finish the Minigame.");
    SetFieldDescription(DeclareListField(c.Type(), "Conditions", ConditionListTag()),
                        "When those Conditions are fulfilled, the minigame is solved.");
    return true;
}

bool CCheckConditionsMinigame::IsAnimating(float&)
{
    return false;
}

void CCheckConditionsMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (!IsActive() || IsFinished())
        return;
    if (CheckConditionList("Conditions", AllConditionsMustHold()))
        FinishMinigame();
}

bool CCheckConditionsMinigame::IsBusy(float& key)
{
    if (IsAnimating(key))
        return true;
    return CBaseMinigame::IsBusy(key);
}

void CCheckConditionsMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    float key = 0.0f;
    IsAnimating(key);
}

void CCheckConditionsMinigame::FinishMinigame()
{
    if (IsActive())
        CBaseMinigame::FinishMinigame();
}

} // namespace Kelvo
