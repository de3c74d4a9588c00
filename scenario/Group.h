// An empty container that only gives structure to a map's tree.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

namespace Kelvo {

class CGroup : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CGroup, CHierarchyObject)

public:
    CGroup();
    ~CGroup() override;
};

} // namespace Kelvo
