// The root object of every map: it stands for the location, answers its name
// with the map's, and raises the location events.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

namespace Kelvo {

enum ERootFlags : uint32_t
{
    ROOT_FLAG_FIRST_ENTER = 0x1,
    ROOT_FLAG_FIRST_ENTER_PASSED = 0x2,
};

class CHierarchyRoot : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CHierarchyRoot, CHierarchyObject)

public:
    using CHierarchyObject::SetParent;

    CHierarchyRoot();

    // The map's name while it has one, else the root's own.
    const std::string& GetName() const override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;

    bool IsFirstEnterSet() const { return (m_ObjectFlags & ROOT_FLAG_FIRST_ENTER) != 0; }
    bool IsFirstEnterPassed() const { return (m_ObjectFlags & ROOT_FLAG_FIRST_ENTER_PASSED) != 0; }
};

} // namespace Kelvo
