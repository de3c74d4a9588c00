// A named placeholder pointing at an entry of the project's tree of maps,
// for objects and scripts that look it up by name.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Reference.h"

#include <memory>

namespace Kelvo {

class CHierarchyPointer : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CHierarchyPointer, CHierarchyObject)

public:
    CHierarchyPointer();
    ~CHierarchyPointer() override;

    // The resolved "Target" when it is an entry of the project's tree
    // ("CProject_Hierarchy" or derived); empty otherwise.
    std::shared_ptr<CHierarchyObject> GetTarget() const;

private:
    reference_ptr<CHierarchyObject> m_Target;
};

} // namespace Kelvo
