// Do-nothing answers to the scene-tree operations, so that classes further
// down override only what they use.
#pragma once

#include "core/reflection/ObjectInterfaces.h"

namespace Kelvo {

// One empty string for every name operation that has none to give.
const std::string& GetSharedEmptyString();

class CNullImplClass : public IHierarchyObject
{
public:
    std::string GetFullName() const override { return {}; }
    const std::string& GetAuxName() const override { return GetSharedEmptyString(); }
    const std::string& GetEmptyName() const override { return GetSharedEmptyString(); }
};

} // namespace Kelvo
