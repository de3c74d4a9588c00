// A script condition: the gem on the target tile belongs to a match group
// of at least three plain gems.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/conditions/Condition.h"

namespace Kelvo {

class CMMTile;

class CMMIsTileInGroupCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CMMIsTileInGroupCondition, CCondition)

public:
    CMMIsTileInGroupCondition();
    ~CMMIsTileInGroupCondition() override;

    bool Evaluate() override;

private:
    reference_ptr<CMMTile> m_TargetTile;
};

} // namespace Kelvo
