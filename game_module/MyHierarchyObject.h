// The smallest class a module can add: a plain scene object that declares
// nothing of its own. Maps may place it by class name.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

namespace Kelvo {

class CMyHierarchyObject : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CMyHierarchyObject, CHierarchyObject)

public:
    CMyHierarchyObject() = default;
    ~CMyHierarchyObject() override = default;
};

} // namespace Kelvo
