// The base of every condition: a scene object that answers one yes-or-no
// question about the game when its owner asks, and never acts on its own.
// Owners ask Check, which applies "Reverse"; a condition class adds only its
// own test (Evaluate) and, where it makes an action count in a dry run, its
// probe answer (MatchesProbe).
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/UpperClassHooks.h"

#include <cstdint>

namespace Kelvo {

enum EConditionObjectFlags : uint32_t
{
    // Set: the condition's answer is inverted.
    CONDITION_FLAG_REVERSE = 0x800000,
};

class CCondition : public CHierarchyObject, public IConditionHook
{
    KELVO_DECLARE_CLASS(CCondition, CHierarchyObject)

public:
    // The answer owners use: Evaluate, inverted when reversed. The same for
    // every class, so that reversal means one thing everywhere.
    bool Check() final;
    // Whether the condition alone makes its action a hit in a dry run; the
    // base never does.
    bool MatchesProbe() override;

    bool IsReversed() const { return (GetObjectFlags() & CONDITION_FLAG_REVERSE) != 0; }

protected:
    // The class's own test, before reversal; asked by Check only. The base
    // cannot decide and fails both ways, so a plain condition in a map never
    // holds.
    virtual bool Evaluate();
    // Evaluate's answer when the test cannot be made (a target that does not
    // resolve, a missing service) and the condition must fail reversed or
    // not. Classes whose missing target means a plain false return false
    // instead, which reversal turns into a hold.
    bool FailsBothWays() const { return IsReversed(); }
};

} // namespace Kelvo
