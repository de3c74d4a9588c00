// An action for event lists that counts how often it was fired.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/UpperClassHooks.h"

namespace Kelvo::test {

class CCountingAction : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CCountingAction, CHierarchyObject)

public:
    bool Fire() override
    {
        ++m_Fired;
        return true;
    }
    int m_Fired = 0;
};

// Puts a counting action into the owner's event list of that name.
std::shared_ptr<CCountingAction> AddCountingAction(const std::shared_ptr<CHierarchyObject>& owner,
                                                   const std::string& listName);

} // namespace Kelvo::test
