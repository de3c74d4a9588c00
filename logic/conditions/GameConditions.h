// Conditions on the game as a whole: the active player profile (difficulty,
// progress, editions, saved games), the profile list's first run, the
// build's edition and where the game stands in its flow.
#pragma once

#include "logic/conditions/Condition.h"

#include <cstdint>

namespace Kelvo {

// Difficulties 2 and 3 are expert.
class CIsExpertModeOn : public CCondition
{
    KELVO_DECLARE_CLASS(CIsExpertModeOn, CCondition)

protected:
    bool Evaluate() override;
};

class CIsDifficultyAboveCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsDifficultyAboveCondition, CCondition)

public:
    int32_t m_DifficultyLevel = 0;

protected:
    bool Evaluate() override;
};

class CIsDifficultyBelowCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsDifficultyBelowCondition, CCondition)

public:
    int32_t m_DifficultyLevel = 0;

protected:
    bool Evaluate() override;
};

enum ECompareMethod : int32_t
{
    COMPARE_LESS = 0,
    COMPARE_LESS_OR_EQUAL = 1,
    COMPARE_EQUAL = 2,
    COMPARE_GREATER_OR_EQUAL = 3,
    COMPARE_GREATER = 4,
};

// The profile's progress of one edition against "Reference Value"; an
// unknown "Compare Method" is false.
class CGameProgressCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CGameProgressCondition, CCondition)

public:
    int32_t m_CompareMethod = COMPARE_LESS;
    int32_t m_ContentType = 0;
    int32_t m_ReferenceValue = 0;

protected:
    bool Evaluate() override;
};

class CCEContentEnabledCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CCEContentEnabledCondition, CCondition)

protected:
    bool Evaluate() override;
};

class CExtrasEnabledCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CExtrasEnabledCondition, CCondition)

protected:
    bool Evaluate() override;
};

// A sound saved game of the kind exists for the active profile: the save,
// else its "_bak" backup. Opens files: for menus, not every frame.
class CSaveExistsCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CSaveExistsCondition, CCondition)

public:
    int32_t m_ContentType = 0;

protected:
    bool Evaluate() override;
};

// Holds before the profile manager exists.
class CFirstRunCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CFirstRunCondition, CCondition)

protected:
    bool Evaluate() override;
};

// The project's build flag "is_ce".
class CIsCECondition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsCECondition, CCondition)

protected:
    bool Evaluate() override;
};

// The project shows a main-menu map now. Elsewhere (or without a project)
// the answer is a plain false, so the reversed form means "not in the menu".
class CIsInMainMenuCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsInMainMenuCondition, CCondition)

protected:
    bool Evaluate() override;
};

// The map shown before the last switch was a main menu; a plain false
// otherwise, so the reversed form holds after any other switch.
class CIsOpenedFromMainMenuCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsOpenedFromMainMenuCondition, CCondition)

protected:
    bool Evaluate() override;
};

} // namespace Kelvo
