// The project's porting settings: which groups each target platform belongs
// to, one binding node per platform.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <string>

namespace Kelvo {

class CProject_PortingSettings : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CProject_PortingSettings, CHierarchyObject)
};

class CPlatformGroupBinding : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CPlatformGroupBinding, CHierarchyObject)

public:
    // A device's identifier name, compared exactly.
    const std::string& GetPlatform() const { return m_Platform; }
    // The device's group names, separated by commas.
    const std::string& GetGroups() const { return m_Groups; }

private:
    std::string m_Platform;
    std::string m_Groups;
};

} // namespace Kelvo
